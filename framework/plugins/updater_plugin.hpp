#pragma once
#include <memory>

#include "framework/plugin.hpp"

namespace morvendel::framework::updater {
class InstallEffects;
enum class TransportPolicy;
}  // namespace morvendel::framework::updater

namespace morvendel::framework::plugins {

// Checks the update manifest, downloads the package, verifies its signature and installs it.
// The page calls `check`, then `download_and_install` for the update that the last check offered;
// network work runs on worker threads. Installing starts the installer and ends the process with
// code 0, so that call never answers on success.
class UpdaterPlugin final : public Plugin {
 public:
  // The real installer launch and process end; https only in a release build.
  UpdaterPlugin();
  UpdaterPlugin(std::shared_ptr<updater::InstallEffects> effects, updater::TransportPolicy policy);
  ~UpdaterPlugin() override;

  std::string_view name() const override { return "updater"; }
  std::expected<void, std::string> setup(const AppHandle& app) override;
  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override;

 private:
  // Shared with the worker threads, which may outlive the plugin.
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace morvendel::framework::plugins
