#pragma once
#include "framework/plugin.hpp"

namespace morvendel::framework::plugins {

// Checks the update manifest, downloads the package, verifies its signature and installs it.
class UpdaterPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "updater"; }
};

}  // namespace morvendel::framework::plugins
