// Plays the window manager's part for a test: finds the top-level X window with a title and
// reports its state or asks it to close, as a window's close button does; and minimises windows
// that ask for it, as a window manager does.
//   x_window state <title>   prints "viewable", "iconic", "unmapped" or "missing"; then the count of such windows
//   x_window close <title>   sends WM_DELETE_WINDOW to it
//   x_window manage          until killed: iconifies every window that asks to be (WM_CHANGE_STATE),
//                            marking it iconic in WM_STATE, and marks a mapped window normal again
//   x_window park            moves the pointer to the screen's bottom-right corner, off the windows
//                            a test places, so that it hovers over none of their controls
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

// The ICCCM's WM_STATE of a window: NormalState, IconicState, or WithdrawnState when unset.
long wm_state(Display* display, Window window) {
  Atom wm_state_atom = XInternAtom(display, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = WithdrawnState;
  if (XGetWindowProperty(display, window, wm_state_atom, 0, 2, False, wm_state_atom, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (format == 32 && count >= 1) state = reinterpret_cast<long*>(data)[0];
    XFree(data);
  }
  return state;
}

void set_wm_state(Display* display, Window window, long state) {
  Atom wm_state_atom = XInternAtom(display, "WM_STATE", False);
  long value[2] = {state, static_cast<long>(None)};
  XChangeProperty(display, window, wm_state_atom, wm_state_atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(value), 2);
}

// What a window manager does for minimising: a window asking to be iconic is unmapped and marked
// IconicState; a window that is mapped again is marked NormalState.
int manage(Display* display) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  Atom change_state = XInternAtom(display, "WM_CHANGE_STATE", False);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("managing\n");
  for (;;) {
    XEvent event{};
    XNextEvent(display, &event);
    if (event.type == ClientMessage && event.xclient.message_type == change_state &&
        event.xclient.data.l[0] == IconicState) {
      set_wm_state(display, event.xclient.window, IconicState);
      XUnmapWindow(display, event.xclient.window);
      XFlush(display);
      std::printf("iconified 0x%lx\n", event.xclient.window);
    } else if (event.type == MapNotify && event.xmap.event == root) {
      set_wm_state(display, event.xmap.window, NormalState);
      XFlush(display);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool no_title = argc == 2 && (std::string{argv[1]} == "manage" || std::string{argv[1]} == "park");
  if (argc < 2 || (argc != 3 && !no_title)) {
    std::fprintf(stderr, "usage: x_window state|close <title>, or x_window manage|park\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_window: cannot open the display\n");
    return 2;
  }
  if (std::string{argv[1]} == "manage") return manage(display);
  if (std::string{argv[1]} == "park") {
    Screen* screen = DefaultScreenOfDisplay(display);
    XWarpPointer(display, None, RootWindowOfScreen(screen), 0, 0, 0, 0, WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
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
      const char* state = attributes.map_state == IsViewable              ? "viewable"
                          : wm_state(display, window) == IconicState ? "iconic"
                                                                      : "unmapped";
      std::printf("0x%lx %s %dx%d\n", window, state, attributes.width, attributes.height);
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
