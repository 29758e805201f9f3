#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/plugin.hpp"

namespace morvendel::framework::plugins {

// Keeps one running instance per user; a second start hands over its arguments and exits 0.
class SingleInstancePlugin final : public Plugin {
 public:
  using Callback = std::function<void(const AppHandle&, const std::vector<std::string>& arguments,
                                      const std::string& working_folder)>;
  explicit SingleInstancePlugin(Callback on_second_instance) : on_second_instance_{std::move(on_second_instance)} {}
  std::string_view name() const override { return "single-instance"; }

 private:
  Callback on_second_instance_;
};

}  // namespace morvendel::framework::plugins
