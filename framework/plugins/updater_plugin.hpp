#pragma once
#include <cstdint>
#include <memory>
#include <thread>

#include "framework/app/plugin.hpp"
#include "framework/plugins/updater/http_fetch.hpp"

namespace morvendel::framework::updater {
class InstallEffects;
enum class TransportPolicy;
}  // namespace morvendel::framework::updater

namespace morvendel::framework::plugins {

// The most the updater takes over the network: an answer past its size, or slower than its
// deadline, ends the transfer. The deadline's pace, 8 KiB a second after two minutes, is slower
// than any connection that can play the game, yet a package that trickles in a few bytes a second
// ends after some two minutes, whatever length its server announces.
struct UpdaterLimits {
  std::uint64_t manifest_bytes = 1024 * 1024;
  std::uint64_t package_bytes = 512ull * 1024 * 1024;
  updater::TransferDeadline deadline{};
};

// Checks the update manifest, downloads the package, verifies its signature and installs it.
// The page calls `check`, then `download_and_install` for the update that the last check offered;
// network work runs on worker threads. The package streams to a private file while it is hashed,
// and is made runnable only once its signature verifies and names the offered version. Installing
// starts the installer and ends the process with code 0, so that call never answers on success.
// Setting up removes, off the main thread, what earlier starts left in the temporary folder.
class UpdaterPlugin final : public Plugin {
 public:
  // The real installer launch and process end; https only in a release build.
  UpdaterPlugin();
  UpdaterPlugin(std::shared_ptr<updater::InstallEffects> effects, updater::TransportPolicy policy,
                UpdaterLimits limits = {});
  ~UpdaterPlugin() override;

  std::string_view name() const override { return "updater"; }
  std::expected<void, std::string> setup(const AppHandle& app) override;
  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override;

 private:
  // Shared with the worker threads, which may outlive the plugin.
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::jthread clean_up_;
};

}  // namespace morvendel::framework::plugins
