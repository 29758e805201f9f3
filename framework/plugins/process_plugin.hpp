#pragma once
#include "framework/app/plugin.hpp"

namespace morvendel::framework::plugins {

// The page's restart and exit; both are exit requests that carry a code.
class ProcessPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "process"; }
  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override;
};

}  // namespace morvendel::framework::plugins
