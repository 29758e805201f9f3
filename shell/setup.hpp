#pragma once
#include <expected>
#include <string>

#include "framework/app/app.hpp"

namespace morvendel::shell {

// Runs once in the event loop's first turn, right after the main window exists.
std::expected<void, std::string> setup_app(const framework::AppHandle& app);

}  // namespace morvendel::shell
