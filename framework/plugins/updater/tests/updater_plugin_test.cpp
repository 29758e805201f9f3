#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

#include "framework/plugins/updater/manifest.hpp"
#include "updater_flow_fixture.hpp"

namespace morvendel::framework::updater::testing {
namespace {

const std::string check = "plugin:updater|check";
const std::string install = "plugin:updater|download_and_install";
const nlohmann::json on_channel_7 = {{"onEvent", 7}};

// A package big enough for libcurl to hand it over in several pieces.
std::string large_package() {
  std::string package = "#!/bin/sh\nexit 0\n";
  for (int i = 0; package.size() < 300 * 1024; ++i) package += "# filler line " + std::to_string(i) + "\n";
  return package;
}

std::string error_of(const std::optional<CommandResult>& answer) {
  if (!answer) return "<no answer>";
  if (answer->has_value()) return "<success: " + answer->value().dump() + ">";
  return answer->error();
}

TEST_F(UpdaterFlow, CheckDescribesANewerVersion) {
  start_app();
  serve_manifest("1.6.20", sign("anything"));
  auto answer = call(check);
  ASSERT_TRUE(answer && answer->has_value()) << error_of(answer);
  EXPECT_EQ(answer->value(), (nlohmann::json{{"version", "1.6.20"},
                                             {"currentVersion", "1.6.19"},
                                             {"date", "2025-03-01T12:00:00Z"},
                                             {"body", "Faster maps"}}));
  EXPECT_EQ(server_.requested_paths(), std::vector<std::string>{"/latest.json"});  // nothing downloaded yet
}

TEST_F(UpdaterFlow, CheckAnswersNullUnlessTheVersionIsNewer) {
  start_app();
  serve_package("#!/bin/sh\n");
  for (const char* version : {"1.6.19", "1.6.18", "1.6.19-rc.1", "1.6.19+build.2", "0.9.99"}) {
    serve_manifest(version, sign("#!/bin/sh\n"));
    auto answer = call(check);
    ASSERT_TRUE(answer && answer->has_value()) << version << ": " << error_of(answer);
    EXPECT_TRUE(answer->value().is_null()) << version;
  }
  // Nothing was offered, so there is nothing to install.
  auto answer = call(install, on_channel_7);
  EXPECT_EQ(error_of(answer), "no update has been offered");
  for (const auto& path : server_.requested_paths()) EXPECT_EQ(path, "/latest.json");
  EXPECT_TRUE(effects_->launches().empty());
}

TEST_F(UpdaterFlow, CheckFailuresAnswerAnErrorAndOfferNothing) {
  start_app();
  struct Case {
    const char* name;
    std::function<void()> serve;
    const char* error;
  };
  const Case cases[] = {
      {"manifest missing", [&] { server_.route("/latest.json", {.status = 404, .body = ""}); }, "could not fetch"},
      {"not JSON", [&] { server_.route("/latest.json", {.body = "<html>"}); }, "the update manifest is invalid"},
      {"no version", [&] { server_.route("/latest.json", {.body = R"({"platforms": {}})"}); },
       "the update manifest is invalid"},
      {"newer, but nothing for this platform",
       [&] { server_.route("/latest.json", {.body = R"({"version": "9.0.0", "platforms": {"plan9-mips": {"url": "u", "signature": "s"}}})"}); },
       "offers no package for"},
      {"newer, package not over http(s)",
       [&] {
         nlohmann::json manifest = {{"version", "9.0.0"},
                                    {"platforms", {{std::string{update_target()}, {{"url", "file:///bin/sh"}, {"signature", "s"}}}}}};
         server_.route("/latest.json", {.body = manifest.dump()});
       },
       "the updater only fetches over"},
  };
  for (const auto& c : cases) {
    c.serve();
    auto answer = call(check);
    EXPECT_NE(error_of(answer).find(c.error), std::string::npos) << c.name << ": " << error_of(answer);
  }
  EXPECT_EQ(error_of(call(install, on_channel_7)), "no update has been offered");
  EXPECT_TRUE(effects_->launches().empty());
}

TEST_F(UpdaterFlow, LaterEndpointServesWhenAnEarlierOneFails) {
  start_app(settings({server_.url("/missing.json"), server_.url("/latest.json")}));
  serve_manifest("1.7.0", sign("x"));
  auto answer = call(check);
  ASSERT_TRUE(answer && answer->has_value()) << error_of(answer);
  EXPECT_EQ(answer->value()["version"], "1.7.0");
  EXPECT_EQ(server_.requested_paths(), (std::vector<std::string>{"/missing.json", "/latest.json"}));
}

class VerifiedInstall : public UpdaterFlow, public ::testing::WithParamInterface<SignatureForm> {};

TEST_P(VerifiedInstall, StreamsProgressThenStartsTheInstallerAndEndsWithCodeZero) {
  start_app();
  auto package = large_package();
  serve_manifest("1.6.20", sign(package, GetParam()));
  serve_package(package, 8192);
  ASSERT_TRUE(call(check)->has_value());

  start_call(install, on_channel_7);
  ASSERT_TRUE(effects_->wait_for_exit(std::chrono::seconds{10})) << error_of(answer());
  loop_->pump();

  auto messages = channel_messages();
  ASSERT_GE(messages.size(), 4u);  // Started, at least two pieces, Finished
  for (const auto& message : messages) EXPECT_EQ(message.channel, 7u);
  EXPECT_EQ(messages.front().message,
            (nlohmann::json{{"event", "Started"}, {"data", {{"contentLength", package.size()}}}}));
  EXPECT_EQ(messages.back().message, (nlohmann::json{{"event", "Finished"}}));
  std::size_t received = 0;
  for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
    ASSERT_EQ(messages[i].message["event"], "Progress") << messages[i].message;
    auto chunk = messages[i].message["data"]["chunkLength"].get<std::size_t>();
    EXPECT_GT(chunk, 0u);
    received += chunk;
  }
  EXPECT_EQ(received, package.size());

  auto launches = effects_->launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].arguments, std::vector<std::string>{"--passive"});
  EXPECT_EQ(launches[0].content, package);
  EXPECT_EQ(launches[0].permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
  EXPECT_EQ(launches[0].installer.parent_path(), temp_folder_);
  EXPECT_EQ(effects_->exit_codes(), std::vector<int>{0});
  // The program would be gone by now: the page's call is never answered.
  std::this_thread::sleep_for(std::chrono::milliseconds{50});
  EXPECT_FALSE(answer().has_value()) << error_of(answer());
}

INSTANTIATE_TEST_SUITE_P(BothSignatureForms, VerifiedInstall,
                         ::testing::Values(SignatureForm::legacy, SignatureForm::prehashed));

TEST_F(UpdaterFlow, UnknownLengthStartsWithoutOneAndStillCountsEveryByte) {
  start_app();
  std::string package = "#!/bin/sh\n# no length header\n";
  serve_manifest("1.6.20", sign(package));
  serve_package(package, 0, false);
  ASSERT_TRUE(call(check)->has_value());
  start_call(install, on_channel_7);
  ASSERT_TRUE(effects_->wait_for_exit(std::chrono::seconds{10})) << error_of(answer());
  loop_->pump();

  auto messages = channel_messages();
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front().message, (nlohmann::json{{"event", "Started"}, {"data", nlohmann::json::object()}}));
  std::size_t received = 0;
  for (const auto& message : messages) {
    if (message.message["event"] == "Progress") received += message.message["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(received, package.size());
  EXPECT_EQ(messages.back().message["event"], "Finished");
}

TEST_F(UpdaterFlow, APackageThatDoesNotVerifyIsNeitherWrittenNorRun) {
  std::string package = "#!/bin/sh\necho the real installer\n";
  std::string tampered = "#!/bin/sh\necho something else\n";
  struct Case {
    const char* name;
    std::string served;
    std::string signature;
  };
  start_app();
  const Case cases[] = {
      {"tampered package", tampered, sign(package)},
      {"tampered package, legacy signature", tampered, sign(package, SignatureForm::legacy)},
      {"signed by another key", package, sign(package, SignatureForm::prehashed, other_key_)},
      {"signature of another file", package, sign(tampered)},
      {"signature not minisign", package, to_base64("just text")},
  };
  for (const auto& c : cases) {
    serve_manifest("1.6.20", c.signature);
    serve_package(c.served);
    ASSERT_TRUE(call(check)->has_value()) << c.name;
    auto answer = call(install, on_channel_7);
    EXPECT_TRUE(error_of(answer).starts_with("the update was refused: ")) << c.name << ": " << error_of(answer);
    EXPECT_TRUE(files_in_temp_folder().empty()) << c.name;
  }
  EXPECT_TRUE(effects_->launches().empty());
  EXPECT_TRUE(effects_->exit_codes().empty());
  // The download itself completed each time, but for the signature that was none to begin with.
  auto messages = channel_messages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const auto& m) { return m.message["event"] == "Finished"; }),
            static_cast<long>(std::size(cases)) - 1);
}

// An older release's package, correctly signed, offered under a newer number.
TEST_F(UpdaterFlow, APackageSignedForAnotherVersionThanTheOfferedOneIsNeitherWrittenNorRun) {
  std::string package = "#!/bin/sh\necho an older release\n";
  struct Case {
    const char* offered;
    std::optional<std::string> trusted_comment;
    const char* error;
  };
  const Case cases[] = {
      {"9.9.9", "version:1.6.18 file:package", "the signature is for version 1.6.18, not for the offered 9.9.9"},
      {"1.6.21", "version:1.6.20 file:package", "the signature is for version 1.6.20, not for the offered 1.6.21"},
      {"1.6.20", std::nullopt, "the signature names no version"},
      {"1.6.20", "file:package", "the signature names no version"},
      {"1.6.20", "version:1.6.20 version:9.9.9", "the signature names more than one version"},
      {"1.6.20", "version:latest", "the signature's version is not a version: latest"},
  };
  start_app();
  serve_package(package);
  for (const auto& c : cases) {
    serve_manifest(c.offered, sign(package, SignatureForm::prehashed, nullptr, c.trusted_comment));
    ASSERT_TRUE(call(check)->has_value()) << c.offered;
    EXPECT_EQ(error_of(call(install, on_channel_7)), std::string{"the update was refused: "} + c.error);
    EXPECT_TRUE(files_in_temp_folder().empty()) << c.error;
  }
  EXPECT_TRUE(effects_->launches().empty());
  EXPECT_TRUE(effects_->exit_codes().empty());
}

TEST_F(UpdaterFlow, AnswersLargerThanTheLimitsEndTheTransferAndLeaveNothing) {
  const plugins::UpdaterLimits limits{.manifest_bytes = 2048, .package_bytes = 64 * 1024};
  start_app(settings({server_.url("/latest.json")}), TransportPolicy::http_allowed, nullptr, limits);
  const std::string too_large = "larger than the ";

  // The manifest, with and without its length announced.
  std::string padded_manifest = R"({"version": "1.6.20", "platforms": {}, "notes": ")" + std::string(4096, 'x') + "\"}";
  for (bool send_length : {true, false}) {
    server_.route("/latest.json", {.body = padded_manifest, .send_length = send_length});
    auto error = error_of(call(check));
    EXPECT_NE(error.find(too_large + "2048 bytes"), std::string::npos) << send_length << ": " << error;
  }

  // The package, announced too long, or streaming past the limit in pieces; and one at the limit.
  std::string package = "#!/bin/sh\n" + std::string(limits.package_bytes - 10, '#');
  ASSERT_EQ(package.size(), limits.package_bytes);
  struct Case {
    std::string body;
    bool send_length;
    bool installs;
  };
  const Case cases[] = {{package + "#", true, false}, {package + "#", false, false}, {package, false, true}};
  for (const auto& c : cases) {
    serve_manifest("1.6.20", sign(c.body));
    serve_package(c.body, 4096, c.send_length);
    ASSERT_TRUE(call(check)->has_value());
    if (c.installs) {
      start_call(install, on_channel_7);
      ASSERT_TRUE(effects_->wait_for_exit(std::chrono::seconds{10})) << error_of(answer());
      continue;
    }
    auto messages_before = channel_messages().size();
    auto error = error_of(call(install, on_channel_7));
    EXPECT_NE(error.find(too_large + "65536 bytes"), std::string::npos) << c.send_length << ": " << error;
    EXPECT_TRUE(files_in_temp_folder().empty()) << c.send_length;
    // An announced length too long ends the transfer before any of the body is taken.
    if (c.send_length) {
      EXPECT_EQ(channel_messages().size(), messages_before);
    }
  }
  ASSERT_EQ(effects_->launches().size(), 1u);
  EXPECT_EQ(effects_->launches()[0].content, package);
}

// A server that sends a few bytes now and then is cut off once the transfer has taken longer than
// what has arrived allows, whatever length it announces; the same body sent at once installs.
TEST_F(UpdaterFlow, ATransferThatTricklesInEndsAtItsDeadline) {
  using namespace std::chrono_literals;
  const plugins::UpdaterLimits limits{.deadline = {.base = 300ms, .min_bytes_per_second = 10'000}};
  start_app(settings({server_.url("/latest.json")}), TransportPolicy::http_allowed, nullptr, limits);
  std::string package = "#!/bin/sh\n" + std::string(2990, '#');  // 3,000 bytes: 0.6 seconds in all
  serve_manifest("1.6.20", sign(package));
  ASSERT_TRUE(call(check)->has_value());

  for (bool send_length : {true, false}) {
    server_.route("/package", {.body = package, .send_length = send_length, .chunk_size = 2, .chunk_delay = 100ms});
    auto error = error_of(call(install, on_channel_7));
    // Allowed for what has come so far (a few bytes), not for the 3,000 announced: a trickle never
    // earns more time than it started with.
    EXPECT_TRUE(error.starts_with("could not fetch " + server_.url("/package") + ": it took longer than the 0.3 seconds allowed for "))
        << send_length << ": " << error;
    EXPECT_TRUE(files_in_temp_folder().empty());
  }
  EXPECT_TRUE(effects_->launches().empty());

  // The manifest is held to the same pace.
  auto manifest = server_.url("/latest.json");
  server_.route("/latest.json", {.body = R"({"version": "1.6.20", "platforms": {}})", .chunk_size = 2, .chunk_delay = 100ms});
  EXPECT_TRUE(error_of(call(check)).starts_with("could not fetch " + manifest + ": it took longer than the "))
      << error_of(call(check));

  serve_manifest("1.6.20", sign(package));
  serve_package(package);
  ASSERT_TRUE(call(check)->has_value());
  start_call(install, on_channel_7);
  ASSERT_TRUE(effects_->wait_for_exit(std::chrono::seconds{10})) << error_of(answer());
  EXPECT_EQ(effects_->launches().size(), 1u);
}

// A program killed in the middle of a download leaves the part it had; its next start removes it.
TEST_F(UpdaterFlow, TheNextStartRemovesADownloadCutShortByAKill) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's server and folders
  std::string package = "#!/bin/sh\n" + std::string(200'000, '#');
  serve_manifest("1.6.20", sign(package));
  server_.route("/package", {.body = package, .chunk_size = 4096, .chunk_delay = std::chrono::milliseconds{20}});
  EXPECT_EXIT(
      {
        start_app();
        if (!call(check)->has_value()) std::_Exit(3);
        start_call(install, on_channel_7);
        pump_until([this] { return channel_messages().size() >= 3; }, std::chrono::seconds{10});
        ::kill(::getpid(), SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  auto left = files_in_temp_folder();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_GT(std::filesystem::file_size(left[0]), 0u);
  EXPECT_LT(std::filesystem::file_size(left[0]), package.size());

  start_app();
  app_.reset();  // the plugin's clean-up has ended with it
  EXPECT_TRUE(files_in_temp_folder().empty());
}

TEST_F(UpdaterFlow, FailedDownloadAnswersAnError) {
  start_app();
  serve_manifest("1.6.20", sign("x"));  // no /package route: 404
  ASSERT_TRUE(call(check)->has_value());
  auto answer = call(install, on_channel_7);
  EXPECT_NE(error_of(answer).find("could not fetch"), std::string::npos) << error_of(answer);
  EXPECT_TRUE(effects_->launches().empty());
  EXPECT_TRUE(files_in_temp_folder().empty());
}

TEST_F(UpdaterFlow, InstallerThatCannotStartIsAnsweredAndRemoved) {
  start_app();
  effects_->fail_launches("could not start the installer: Exec format error");
  serve_manifest("1.6.20", sign("payload"));
  serve_package("payload");
  ASSERT_TRUE(call(check)->has_value());
  auto answer = call(install, on_channel_7);
  EXPECT_EQ(error_of(answer), "could not start the installer: Exec format error");
  EXPECT_EQ(effects_->launches().size(), 1u);
  EXPECT_TRUE(effects_->exit_codes().empty());
  EXPECT_TRUE(files_in_temp_folder().empty());
}

TEST_F(UpdaterFlow, ArgumentsAndUnimplementedCommands) {
  start_app();
  serve_manifest("1.6.20", sign("payload"));
  serve_package("payload");
  ASSERT_TRUE(call(check)->has_value());
  // A bad channel argument is refused with the framework's invalid-args text before anything is fetched.
  for (const auto& args : {nlohmann::json::object(), nlohmann::json{{"onEvent", "7"}}, nlohmann::json{{"onEvent", -1}},
                           nlohmann::json{{"onEvent", 1.5}}, nlohmann::json{{"onEvent", nullptr}}}) {
    auto error = error_of(call(install, args));
    EXPECT_TRUE(error.starts_with("invalid args `onEvent` for command `download_and_install`: ")) << args << ": " << error;
  }
  EXPECT_EQ(error_of(call(install, nlohmann::json::object())),
            "invalid args `onEvent` for command `download_and_install`: command download_and_install missing required "
            "key onEvent");
  // The permission list names these two, but the page never calls them.
  EXPECT_EQ(error_of(call("plugin:updater|download", on_channel_7)),
            "Command plugin:updater|download is not available in this program");
  EXPECT_EQ(error_of(call("plugin:updater|install")), "Command plugin:updater|install is not available in this program");
  EXPECT_EQ(server_.requested_paths(), std::vector<std::string>{"/latest.json"});
  EXPECT_TRUE(effects_->launches().empty());
}

TEST_F(UpdaterFlow, CheckRunsOffTheMainThread) {
  start_app();
  server_.route("/latest.json", {.body = R"({"version": "1.0.0", "platforms": {}})", .hold = true});
  std::atomic<bool> released = false;
  std::atomic<bool> answered_after_release = false;
  std::atomic<bool> answered = false;
  loop_->window("main")->invoke(check, nlohmann::json::object(), [&](CommandResult) {
    answered_after_release = released.load();
    answered = true;
  });
  // The call has returned while the server still holds the manifest back.
  released = true;
  server_.release();
  ASSERT_TRUE(pump_until([&] { return answered.load(); }, std::chrono::seconds{10}));
  EXPECT_TRUE(answered_after_release);
}

TEST_F(UpdaterFlow, HttpsOnlyBuildRefusesAPlainHttpEndpoint) {
  start_app(settings({server_.url("/latest.json")}), TransportPolicy::https_only);
  serve_manifest("1.6.20", sign("x"));
  EXPECT_EQ(error_of(call(check)),
            "the updater is not configured: the updater only fetches over https: " + server_.url("/latest.json"));
  EXPECT_EQ(error_of(call(install, on_channel_7)),
            "the updater is not configured: the updater only fetches over https: " + server_.url("/latest.json"));
  EXPECT_TRUE(server_.requested_paths().empty());
}

TEST_F(UpdaterFlow, MissingSettingsAreAnsweredToEachCall) {
  start_app(nlohmann::json::object());
  EXPECT_EQ(error_of(call(check)), "the updater is not configured: no updater settings");
}

}  // namespace
}  // namespace morvendel::framework::updater::testing
