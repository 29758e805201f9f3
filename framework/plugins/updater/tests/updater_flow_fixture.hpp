#pragma once
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/app.hpp"
#include "framework/headless/headless_backend.hpp"
#include "framework/plugins/updater/install_effects.hpp"
#include "framework/plugins/updater/transport_policy.hpp"
#include "framework/plugins/updater_plugin.hpp"
#include "loopback_http_server.hpp"
#include "minisign_cli.hpp"

namespace morvendel::framework::updater::testing {

// Install effects that record instead of acting, so the test process survives an install.
class RecordingEffects final : public InstallEffects {
 public:
  struct Launch {
    std::filesystem::path installer;
    std::vector<std::string> arguments;
    std::string content;  // read when the launch was asked for
    std::filesystem::perms permissions;
  };

  std::expected<void, std::string> start_installer(const RunnableInstaller& installer,
                                                   const std::vector<std::string>& arguments) override;
  void end_process(int exit_code) override;

  void fail_launches(std::string error) { launch_error_ = std::move(error); }
  bool wait_for_exit(std::chrono::milliseconds timeout);
  std::vector<Launch> launches() const;
  std::vector<int> exit_codes() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> launch_error_;
  std::vector<Launch> launches_;
  std::vector<int> exit_codes_;
};

struct ChannelMessage {
  std::uint64_t channel;
  nlohmann::json message;
};

// An application on the headless backend with only the updater plugin, a loopback server for
// the manifest and the package, real minisign keys, and TMPDIR pointed at a fresh folder.
class UpdaterFlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  nlohmann::json settings(std::vector<std::string> endpoints) const;
  void start_app(nlohmann::json plugin_settings, TransportPolicy policy = TransportPolicy::http_allowed,
                 std::shared_ptr<InstallEffects> effects = nullptr, plugins::UpdaterLimits limits = {});
  void start_app() { start_app(settings({server_.url("/latest.json")})); }

  // Serves a manifest for `version` whose entry for this build names `/package` with `signature`.
  void serve_manifest(const std::string& version, const std::string& signature);
  void serve_package(std::string body, std::size_t chunk_size = 0, bool send_length = true);
  // Signs as a release of 1.6.20 is signed, unless another trusted comment is given.
  std::string sign(std::string_view data, SignatureForm form = SignatureForm::prehashed,
                   const MinisignKey* key = nullptr,
                   std::optional<std::string> trusted_comment = "version:1.6.20 file:package") const;

  // Calls a command as the page would and waits (pumping the loop) for its answer.
  std::optional<CommandResult> call(const std::string& command, nlohmann::json args = nlohmann::json::object(),
                                    std::chrono::milliseconds timeout = std::chrono::seconds{10});
  // Starts a call without waiting; `answer` is filled from the worker thread.
  void start_call(const std::string& command, nlohmann::json args);
  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  std::optional<CommandResult> answer() const;

  std::vector<ChannelMessage> channel_messages() const;
  std::vector<std::filesystem::path> files_in_temp_folder() const;

  static inline std::filesystem::path* keys_folder_ = nullptr;
  static inline MinisignKey* our_key_ = nullptr;
  static inline MinisignKey* other_key_ = nullptr;

  LoopbackHttpServer server_;
  std::filesystem::path folder_;
  std::filesystem::path temp_folder_;
  std::optional<std::string> saved_tmpdir_;
  std::shared_ptr<RecordingEffects> effects_ = std::make_shared<RecordingEffects>();
  std::optional<App> app_;
  headless::HeadlessBackend* loop_ = nullptr;

 private:
  struct Answer {
    std::mutex mutex;
    std::optional<CommandResult> result;
  };
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
};

}  // namespace morvendel::framework::updater::testing
