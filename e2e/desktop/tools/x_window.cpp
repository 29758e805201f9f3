// Plays the window manager's part for a test: finds the top-level X window with a title and
// reports its state or asks it to close, as a window's close button does.
//   x_window state <title>   prints "viewable", "unmapped" or "missing"; then the count of such windows
//   x_window close <title>   sends WM_DELETE_WINDOW to it
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<Window> windows_titled(Display* display, const std::string& title) {
  std::vector<Window> found;
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) == 0) return found;
  for (unsigned int i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (title == name) found.push_back(children[i]);
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x_window state|close <title>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_window: cannot open the display\n");
    return 2;
  }
  auto found = windows_titled(display, argv[2]);
  std::string command = argv[1];
  if (command == "state") {
    if (found.empty()) {
      std::printf("missing 0\n");
      return 0;
    }
    for (Window window : found) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display, window, &attributes);
      std::printf("0x%lx %s %dx%d\n", window, attributes.map_state == IsViewable ? "viewable" : "unmapped", attributes.width, attributes.height);
    }
    return 0;
  }
  if (command == "close") {
    if (found.empty()) {
      std::fprintf(stderr, "x_window: no window titled %s\n", argv[2]);
      return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = found.front();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, found.front(), False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
  }
  std::fprintf(stderr, "x_window: unknown command %s\n", argv[1]);
  return 2;
}
