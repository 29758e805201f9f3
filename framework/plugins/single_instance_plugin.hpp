#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/plugin.hpp"
#include "framework/plugins/single_instance_folder.hpp"
#include "framework/plugins/single_instance_server.hpp"

namespace morvendel::framework::plugins {

// Keeps one running instance per user and application. The first start holds a lock and
// listens on a socket in a private folder; a later start hands its arguments and working folder
// over to it and ends with exit code 0 while the application is built, before any window. A later
// start that gets no answer says so on standard error and ends with exit code 1. With no private
// folder for the guard, setting it up fails, and so does building the application. When the guard
// cannot be set up in its folder (no lock, no socket), the start says so and runs without it.
class SingleInstancePlugin final : public Plugin {
 public:
  using Callback = SecondStartCallback;
  // Ends the second process once it has handed over. Tests put a step of their own here; if it
  // returns, the plugin's setup fails so that nothing more is built.
  using EndProcess = std::function<void(int exit_code)>;

  explicit SingleInstancePlugin(Callback on_second_instance);
  // `places` in place of the usual temporary and cache folders.
  SingleInstancePlugin(Callback on_second_instance, EndProcess end_process,
                       std::optional<InstancePlaces> places = std::nullopt);
  ~SingleInstancePlugin() override;

  std::string_view name() const override { return "single-instance"; }
  std::expected<void, std::string> setup(const AppHandle& app) override;

 private:
  enum class Guard { primary, handed_over };

  // This start's part in `folder`: the running instance, or a start that has handed over and
  // ended; an error when the guard cannot work there.
  std::expected<Guard, std::string> guard_in(const AppHandle& app, const std::filesystem::path& folder);

  Callback on_second_instance_;
  EndProcess end_process_;
  std::optional<InstancePlaces> places_;
  std::unique_ptr<HandOverServer> server_;  // while this start is the running instance
};

}  // namespace morvendel::framework::plugins
