#pragma once
#include "framework/plugin.hpp"

namespace morvendel::framework::plugins {

// Opens http, https, mailto and tel links in the user's default application.
class OpenerPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "opener"; }
};

}  // namespace morvendel::framework::plugins
