#include "updater_flow_fixture.hpp"

#include <cstdlib>
#include <thread>

#include "framework/plugins/updater/manifest.hpp"
#include "framework/plugins/updater_plugin.hpp"

namespace morvendel::framework::updater::testing {

std::expected<void, std::string> RecordingEffects::start_installer(const RunnableInstaller& installer,
                                                                   const std::vector<std::string>& arguments) {
  std::lock_guard lock{mutex_};
  launches_.push_back({installer.path, arguments, read_file(installer.path),
                       std::filesystem::status(installer.path).permissions()});
  changed_.notify_all();
  if (launch_error_) return std::unexpected{*launch_error_};
  return {};
}

void RecordingEffects::end_process(int exit_code) {
  std::lock_guard lock{mutex_};
  exit_codes_.push_back(exit_code);
  changed_.notify_all();
}

bool RecordingEffects::wait_for_exit(std::chrono::milliseconds timeout) {
  std::unique_lock lock{mutex_};
  return changed_.wait_for(lock, timeout, [this] { return !exit_codes_.empty(); });
}

std::vector<RecordingEffects::Launch> RecordingEffects::launches() const {
  std::lock_guard lock{mutex_};
  return launches_;
}

std::vector<int> RecordingEffects::exit_codes() const {
  std::lock_guard lock{mutex_};
  return exit_codes_;
}

void UpdaterFlow::SetUpTestSuite() {
  keys_folder_ = new std::filesystem::path{make_temp_folder()};
  our_key_ = new MinisignKey{generate_minisign_key(*keys_folder_, "ours")};
  other_key_ = new MinisignKey{generate_minisign_key(*keys_folder_, "other")};
}

void UpdaterFlow::TearDownTestSuite() {
  std::filesystem::remove_all(*keys_folder_);
  delete our_key_;
  delete other_key_;
  delete keys_folder_;
}

void UpdaterFlow::SetUp() {
  folder_ = make_temp_folder();
  temp_folder_ = folder_ / "tmp";
  std::filesystem::create_directory(temp_folder_);
  if (const char* tmpdir = std::getenv("TMPDIR")) saved_tmpdir_ = tmpdir;
  setenv("TMPDIR", temp_folder_.c_str(), 1);
}

void UpdaterFlow::TearDown() {
  app_.reset();
  if (saved_tmpdir_) {
    setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  std::filesystem::remove_all(folder_);
}

nlohmann::json UpdaterFlow::settings(std::vector<std::string> endpoints) const {
  return {{"updater",
           {{"endpoints", endpoints}, {"pubkey", our_key_->public_base64()}, {"windows", {{"installMode", "passive"}}}}}};
}

void UpdaterFlow::start_app(nlohmann::json plugin_settings, TransportPolicy policy,
                            std::shared_ptr<InstallEffects> effects, plugins::UpdaterLimits limits) {
  AppContext context;
  context.identifier = "example.morvendel.test";
  context.origin = {"app", "test"};
  context.version = SemanticVersion{1, 6, 19};
  WindowConfig window;
  window.title = "Morvendel";
  context.windows = {window};
  context.capability.windows = {"main"};
  for (const char* command : {"check", "download", "download_and_install", "install"}) {
    context.capability.allowed_commands.insert(std::string{"plugin:updater|"} + command);
  }
  context.plugin_settings = std::move(plugin_settings);
  Builder builder;
  builder.plugin(std::make_unique<plugins::UpdaterPlugin>(effects ? effects : effects_, policy, limits));
  auto backend = std::make_unique<headless::HeadlessBackend>();
  loop_ = backend.get();
  auto app = std::move(builder).build(std::move(context), std::move(backend));
  ASSERT_TRUE(app.has_value()) << app.error();
  app_.emplace(std::move(*app));
  ASSERT_EQ(app_->run_to_exit_code({}), headless::HeadlessBackend::still_running);
  ASSERT_NE(loop_->window("main"), nullptr);
}

void UpdaterFlow::serve_manifest(const std::string& version, const std::string& signature) {
  nlohmann::json manifest = {
      {"version", version},
      {"notes", "Faster maps"},
      {"pub_date", "2025-03-01T12:00:00Z"},
      {"platforms",
       {{std::string{update_target()}, {{"url", server_.url("/package")}, {"signature", signature}}},
        {"windows-x86_64", {{"url", server_.url("/setup.exe")}, {"signature", "unused"}}}}},
  };
  server_.route("/latest.json", {.body = manifest.dump()});
}

void UpdaterFlow::serve_package(std::string body, std::size_t chunk_size, bool send_length) {
  server_.route("/package", {.body = std::move(body), .send_length = send_length, .chunk_size = chunk_size});
}

std::string UpdaterFlow::sign(std::string_view data, SignatureForm form, const MinisignKey* key,
                              std::optional<std::string> trusted_comment) const {
  return minisign_signature(key ? *key : *our_key_, data, form, folder_, std::move(trusted_comment));
}

void UpdaterFlow::start_call(const std::string& command, nlohmann::json args) {
  answer_ = std::make_shared<Answer>();
  loop_->window("main")->invoke(command, std::move(args), [answer = answer_](CommandResult result) {
    std::lock_guard lock{answer->mutex};
    answer->result = std::move(result);
  });
}

std::optional<CommandResult> UpdaterFlow::answer() const {
  std::lock_guard lock{answer_->mutex};
  return answer_->result;
}

bool UpdaterFlow::pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    loop_->pump();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
  }
}

std::optional<CommandResult> UpdaterFlow::call(const std::string& command, nlohmann::json args,
                                               std::chrono::milliseconds timeout) {
  start_call(command, std::move(args));
  pump_until([this] { return answer().has_value(); }, timeout);
  loop_->pump();
  return answer();
}

std::vector<ChannelMessage> UpdaterFlow::channel_messages() const {
  constexpr std::string_view prefix = "window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.channel(";
  std::vector<ChannelMessage> messages;
  for (const auto& script : loop_->window("main")->evaluated_scripts()) {
    if (!script.starts_with(prefix) || !script.ends_with(")")) continue;
    auto comma = script.find(',', prefix.size());
    auto channel = std::stoull(script.substr(prefix.size(), comma - prefix.size()));
    auto message = nlohmann::json::parse(script.substr(comma + 1, script.size() - comma - 2));
    messages.push_back({channel, std::move(message)});
  }
  return messages;
}

std::vector<std::filesystem::path> UpdaterFlow::files_in_temp_folder() const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator{temp_folder_}) files.push_back(entry.path());
  return files;
}

}  // namespace morvendel::framework::updater::testing
