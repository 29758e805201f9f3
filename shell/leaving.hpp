#pragma once
#include <chrono>
#include <string_view>

#include "framework/app/app.hpp"

namespace morvendel::shell {

inline constexpr std::string_view leaving_event = "morvendel-leaving";
inline constexpr std::chrono::nanoseconds leaving_wait = std::chrono::seconds{1} + std::chrono::nanoseconds{500'000'000};

// Tells the page once that the program is leaving; the exit follows its answer or the waiter.
void start_leaving(const framework::AppHandle& app);
// Asks once for the exit with code 0.
void finish_leaving(const framework::AppHandle& app);
// Exit requests without a code go through the leaving handshake unless the exit is under way.
void on_run_event(const framework::AppHandle& app, framework::RunEvent& event);

}  // namespace morvendel::shell
