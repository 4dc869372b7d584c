// Preloaded into a program, ends it the moment it asks the X server to map its first window: the
// start-up's own work, and nothing after it, for instruction counts and profiles that do not
// depend on how busy the machine is.
//
//   LD_PRELOAD=build-bench/bin/libstop_at_map.so valgrind --tool=callgrind bin/tulie
#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern "C" xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window) {
  using MapWindow = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t);
  const auto real = reinterpret_cast<MapWindow>(dlsym(RTLD_NEXT, "xcb_map_window"));
  const xcb_void_cookie_t cookie = real(connection, window);
  xcb_flush(connection);  // the request leaves, as it would have; the rest of the run does not
  _exit(0);
  return cookie;
}
