// Watches the screen for the first pixels a program paints: takes a picture of the screen as it
// is, prints "ready", then grabs the screen through shared memory every 2 ms until a pixel
// differs both from that picture and from the window's background colour, and prints the
// CLOCK_MONOTONIC time of that grab in nanoseconds. Usage: first_pixels <background rrggbb> <timeout s>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

static uint64_t now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: first_pixels <background rrggbb> <timeout s>\n");
    return 2;
  }
  const uint32_t background = (uint32_t)strtoul(argv[1], NULL, 16) & 0xffffffu;
  const uint64_t deadline = now_ns() + (uint64_t)(atof(argv[2]) * 1e9);
  Display* display = XOpenDisplay(NULL);
  if (!display || !XShmQueryExtension(display)) {
    fprintf(stderr, "first_pixels: no X display with the shared-memory extension\n");
    return 2;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
  XShmSegmentInfo segment;
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                  NULL, &segment, width, height);
  if (!image || image->bits_per_pixel != 32) {
    fprintf(stderr, "first_pixels: a 24-bit screen is needed\n");
    return 2;
  }
  const size_t bytes = (size_t)image->bytes_per_line * height;
  segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  segment.shmaddr = image->data = shmat(segment.shmid, NULL, 0);
  segment.readOnly = False;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, NULL);  // gone once both sides detach

  uint32_t* before = malloc(bytes);
  XShmGetImage(display, root, image, 0, 0, AllPlanes);
  memcpy(before, image->data, bytes);
  printf("ready\n");
  fflush(stdout);

  const size_t stride = (size_t)image->bytes_per_line / 4;
  int status = 1;
  while (now_ns() < deadline) {
    const uint64_t grabbed = now_ns();
    XShmGetImage(display, root, image, 0, 0, AllPlanes);
    const uint32_t* pixels = (const uint32_t*)image->data;
    for (int y = 0; y < height && status; ++y) {
      for (size_t x = 0; x < (size_t)width; ++x) {
        const uint32_t pixel = pixels[y * stride + x] & 0xffffffu;
        if (pixel != (before[y * stride + x] & 0xffffffu) && pixel != background) {
          printf("first-pixels %llu\n", (unsigned long long)grabbed);
          status = 0;
          break;
        }
      }
    }
    if (status == 0) break;
    struct timespec pause = {0, 2000000};
    nanosleep(&pause, NULL);
  }
  if (status) printf("timeout\n");
  fflush(stdout);
  XShmDetach(display, &segment);
  shmdt(segment.shmaddr);
  XCloseDisplay(display);
  free(before);
  return status;
}
