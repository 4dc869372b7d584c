// Reads the pointer the X server shows right now: its size, hot spot and position, and optionally
// its picture.
//   cursor_probe [picture.pam]
// prints "width height xhot yhot x y alpha": size and hot spot of the pointer's picture, where
// the pointer is on the X screen, and the opacity (0..255) of the picture at its hot spot. Given
// a path, it also writes the picture there as an RGBA PAM file, so a screenshot can show it.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

namespace {

// XFixes hands out premultiplied ARGB, one pixel per unsigned long.
bool WritePam(const char* path, const XFixesCursorImage& image) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
               image.width, image.height);
  for (int i = 0; i < image.width * image.height; ++i) {
    const unsigned long argb = image.pixels[i];
    const unsigned a = (argb >> 24) & 0xff;
    unsigned char pixel[4] = {0, 0, 0, static_cast<unsigned char>(a)};
    for (int c = 0; c < 3 && a > 0; ++c) {
      const unsigned premultiplied = (argb >> (16 - 8 * c)) & 0xff;
      pixel[c] = static_cast<unsigned char>(premultiplied * 255 / a);
    }
    std::fwrite(pixel, 1, 4, out);
  }
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cursor_probe: cannot open the display\n");
    return 2;
  }
  int event = 0;
  int error = 0;
  if (!XFixesQueryExtension(display, &event, &error)) {
    std::fprintf(stderr, "cursor_probe: the X server has no XFixes extension\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) {
    std::fprintf(stderr, "cursor_probe: the X server did not give the pointer's picture\n");
    return 2;
  }
  const bool hotInside = image->xhot < image->width && image->yhot < image->height;
  const unsigned long hot = hotInside ? image->pixels[image->yhot * image->width + image->xhot] : 0;
  std::printf("%d %d %d %d %d %d %lu\n", image->width, image->height, image->xhot, image->yhot,
              image->x, image->y, (hot >> 24) & 0xff);
  const bool written = argc < 2 || WritePam(argv[1], *image);
  if (!written) std::fprintf(stderr, "cursor_probe: cannot write %s\n", argv[1]);
  XFree(image);
  XCloseDisplay(display);
  return written ? 0 : 2;
}
