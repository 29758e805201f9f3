#pragma once
#include <string>
#include <vector>

#include "framework/app/app.hpp"

namespace morvendel::shell {

inline constexpr std::string_view main_window_label = "main";

// Brings the main window forward; every failing step is ignored.
void show_main_window(const framework::AppHandle& app);
// A second start of the program handed over: its arguments mean nothing to us.
void on_second_instance(const framework::AppHandle& app, const std::vector<std::string>& arguments,
                        const std::string& working_folder);
// Closing hides the window in keep-playing mode (minimises it while no tray could bring it back),
// or leaves the realm; destroying it ends the program.
void on_main_window_event(const framework::AppHandle& app, framework::Window& window, framework::WindowEvent& event);

}  // namespace morvendel::shell
