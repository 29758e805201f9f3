#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/plugin.hpp"

namespace morvendel::framework::plugins {

// Keeps one running instance per user and application. The first start holds a lock and
// listens on a socket in a private folder; a later start hands its arguments and working folder
// over to it and ends with exit code 0 while the application is built, before any window. A later
// start that gets no answer says so on standard error and ends with exit code 1.
class SingleInstancePlugin final : public Plugin {
 public:
  using Callback = std::function<void(const AppHandle&, const std::vector<std::string>& arguments,
                                      const std::string& working_folder)>;
  // Ends the second process once it has handed over. Tests put a step of their own here; if it
  // returns, the plugin's setup fails so that nothing more is built.
  using EndProcess = std::function<void(int exit_code)>;

  explicit SingleInstancePlugin(Callback on_second_instance);
  SingleInstancePlugin(Callback on_second_instance, EndProcess end_process);
  ~SingleInstancePlugin() override;

  std::string_view name() const override { return "single-instance"; }
  std::expected<void, std::string> setup(const AppHandle& app) override;

 private:
  class Primary;

  Callback on_second_instance_;
  EndProcess end_process_;
  std::unique_ptr<Primary> primary_;
};

}  // namespace morvendel::framework::plugins
