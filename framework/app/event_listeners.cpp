/*
 * Keeps page subscriptions in a map keyed by ids from a counter, so ids ascend in the order
 * listeners were added, and windows_listening walks them in that order.
 */
#include "framework/app/event_listeners.hpp"

#include <algorithm>

namespace morvendel::framework {

std::uint32_t EventListeners::add(std::string window_label, std::string event) {
  auto id = next_id_++;
  listeners_.emplace(id, Listener{std::move(window_label), std::move(event)});
  return id;
}

void EventListeners::remove(std::string_view window_label, std::string_view event, std::uint32_t id) {
  auto found = listeners_.find(id);
  if (found == listeners_.end()) return;
  // A page may remove only its own listener of the named event; an id held by another window or
  // event leaves the map untouched.
  if (found->second.window_label != window_label || found->second.event != event) return;
  listeners_.erase(found);
}

std::vector<std::string> EventListeners::windows_listening(std::string_view event) const {
  std::vector<std::string> windows;
  for (const auto& [_, listener] : listeners_) {
    // The linear search keeps each label once, in first-seen order. For example, listeners (1,
    // main, x), (2, side, x) and (3, main, x) give [main, side].
    if (listener.event == event && std::ranges::find(windows, listener.window_label) == windows.end()) {
      windows.push_back(listener.window_label);
    }
  }
  return windows;
}

}  // namespace morvendel::framework
