// Starts a program, prints how long it took from exec to its first top-level window being mapped
// on the X display, and once the program has ended, its peak resident size and CPU time.
//
//   map_wait [--timeout SECONDS] PROGRAM [ARGS...]
//   prints, as soon as the window is mapped:  "<milliseconds to map> <pid>"
//   and when the program has ended (ended by whoever drives it, e.g. `kill <pid>`):
//                                              "<peak resident kB> <user s> <system s>"
//   exit 1 and a line on stderr when no window comes.
//
// The clock starts just before the child calls execve (the child takes the time itself and sends
// it through a pipe), so fork and the parent's bookkeeping are not counted. The clock stops when
// the X server reports the first MapNotify of a top-level, not override-redirect window: under a
// reparenting window manager that is the frame, mapped once the manager has taken the client's
// own map request. The watch on the root window is in place before the fork, so no map is missed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "map_wait: %s\n", why.c_str());
  return 1;
}

// Waits for the program to end and prints what the kernel counted for it.
int ReportEnd(pid_t child) {
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return Fail("lost the program");
  }
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  std::printf("%ld %.3f %.3f\n", usage.ru_maxrss, seconds(usage.ru_utime), seconds(usage.ru_stime));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double timeoutSeconds = 20;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
    timeoutSeconds = std::atof(argv[2]);
    first = 3;
  }
  if (first >= argc) return Fail("usage: map_wait [--timeout SECONDS] PROGRAM [ARGS...]");

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) return Fail("cannot open the X display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t watched =
      xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask);
  if (xcb_generic_error_t* error = xcb_request_check(x, watched)) {
    std::free(error);
    return Fail("cannot watch the root window");
  }

  int clockPipe[2];
  if (pipe2(clockPipe, O_CLOEXEC) != 0) return Fail("pipe failed");
  const pid_t child = fork();
  if (child < 0) return Fail("fork failed");
  if (child == 0) {
    close(xcb_get_file_descriptor(x));
    const double start = Now();
    if (write(clockPipe[1], &start, sizeof start) != sizeof start) _exit(127);
    execvp(argv[first], argv + first);
    std::fprintf(stderr, "map_wait: cannot run %s: %s\n", argv[first], std::strerror(errno));
    _exit(127);
  }
  close(clockPipe[1]);
  double start = 0;
  if (read(clockPipe[0], &start, sizeof start) != sizeof start) return Fail("the child died early");
  close(clockPipe[0]);

  const double deadline = start + timeoutSeconds * 1e3;
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      const double at = Now();
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                          !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
      std::free(event);
      if (mapped) {
        std::printf("%.3f %d\n", at - start, static_cast<int>(child));
        std::fflush(stdout);
        xcb_disconnect(x);
        return ReportEnd(child);
      }
    }
    if (xcb_connection_has_error(x)) return Fail("lost the X display");
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return Fail("the program ended before mapping a window");
    const double left = deadline - Now();
    if (left <= 0) {
      kill(child, SIGKILL);
      return Fail("no window within the time allowed");
    }
    poll(&fd, 1, left < 100 ? static_cast<int>(left) + 1 : 100);
  }
}
