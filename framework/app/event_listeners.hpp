#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvendel::framework {

// Which windows' pages listen to which events: an event reaches a page only after the page
// subscribed to it through the permission-checked listen command. Main thread only.
class EventListeners {
 public:
  // Returns the listener's id, which the page gives back to unsubscribe.
  std::uint32_t add(std::string window_label, std::string event);
  // Removes the listener if it is this window's listener of this event; any other id is ignored.
  void remove(std::string_view window_label, std::string_view event, std::uint32_t id);
  // The windows with at least one listener of `event`, each once.
  std::vector<std::string> windows_listening(std::string_view event) const;

 private:
  struct Listener {
    std::string window_label;
    std::string event;
  };
  std::map<std::uint32_t, Listener> listeners_;
  std::uint32_t next_id_ = 1;
};

}  // namespace morvendel::framework
