#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "context/deployment.hpp"
#include "memory_credential_store.hpp"
#include "shell/commands/relay.hpp"
#include "shell/state.hpp"
#include "shell_test_app.hpp"

namespace morvendel::shell {
namespace {

using nlohmann::json;
using testing::MemoryCredentialStore;

const std::string good_key(64, 'c');
const std::string good_doc = R"({"v":2,"accounts":[]})";

std::expected<std::vector<SocketAddress>, std::string> resolve_nothing(const std::string&, std::uint16_t) {
  return std::unexpected{std::string{"no name is resolved in this test"}};
}

std::string missing_key(const std::string& command, const std::string& key) {
  return "invalid args `" + key + "` for command `" + command + "`: command " + command + " missing required key " + key;
}

std::string wrong_kind_prefix(const std::string& command, const std::string& key) {
  return "invalid args `" + key + "` for command `" + command + "`: ";
}

class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    // keep_playing_set writes its file under the roaming folder: keep it out of the real one.
    config_home_ = std::filesystem::temp_directory_path() / ("morvendel-dispatcher-" + std::to_string(::getpid()));
    std::filesystem::create_directories(config_home_);
    ::setenv("XDG_CONFIG_HOME", config_home_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(config_home_); }

  MemoryCredentialStore store;
  testing::ShellTestApp app{store, resolve_nothing};

 private:
  std::filesystem::path config_home_;
};

TEST_F(Dispatcher, NamesMatchByteForByte) {
  for (std::string name : {"Game_connect", "game_connect ", " game_write", "game_conn", "SIGNIN_KEY_GET", "signin-key-get",
                           "leaving_done\n", "", "plugin_process|restart", "signin_key"}) {
    auto answer = app.invoke(name, json::object());
    ASSERT_FALSE(answer.has_value()) << name;
    EXPECT_EQ(answer.error(), "Command " + name + " not found");
  }
  EXPECT_EQ(store.operations(), 0);
}

struct BadArgs {
  const char* command;
  json args;
  const char* key;
  bool missing;  // otherwise of the wrong kind
};

TEST_F(Dispatcher, BadArgumentsAreRejectedBeforeAnythingRuns) {
  const std::string host{deployment::main_realm_host};
  const BadArgs cases[] = {
      {"game_connect", json::object(), "host", true},
      {"game_connect", {{"port", 43302}}, "host", true},
      {"game_connect", {{"host", 5}, {"port", "x"}}, "host", false},
      {"game_connect", {{"host", nullptr}, {"port", 43302}}, "host", false},
      {"game_connect", {{"host", host}}, "port", true},
      {"game_connect", {{"host", host}, {"port", 43302.0}}, "port", false},
      {"game_connect", {{"host", host}, {"port", "43302"}}, "port", false},
      {"game_connect", {{"host", host}, {"port", 70000}}, "port", false},
      {"game_connect", {{"host", host}, {"port", 65536}}, "port", false},
      {"game_connect", {{"host", host}, {"port", -1}}, "port", false},
      {"game_connect", {{"host", host}, {"port", 43302.5}}, "port", false},
      {"game_connect", {{"host", host}, {"port", nullptr}}, "port", false},
      {"game_write", json::object(), "data", true},
      {"game_write", {{"data", nullptr}}, "data", false},
      {"game_write", {{"data", json::array({"a"})}}, "data", false},
      {"signin_key_get", json::object(), "realm", true},
      {"signin_key_get", {{"realm", nullptr}}, "realm", false},
      {"signin_key_get", json::array({"main"}), "realm", true},
      {"signin_key_get", "main", "realm", true},
      {"signin_key_set", {{"key", good_key}}, "realm", true},
      {"signin_key_set", {{"realm", "main"}}, "key", true},
      {"signin_key_set", {{"realm", "main"}, {"key", 1}}, "key", false},
      {"signin_key_delete", {{"realm", true}}, "realm", false},
      {"signin_keys_get", {{"realm", json::object()}}, "realm", false},
      {"signin_keys_set", json::object(), "realm", true},
      {"signin_keys_set", {{"doc", good_doc}}, "realm", true},
      {"signin_keys_set", {{"realm", "main"}}, "doc", true},
      {"signin_keys_set", {{"realm", "main"}, {"doc", json::parse(good_doc)}}, "doc", false},
      {"signin_keys_delete", json::object(), "realm", true},
      {"keep_playing_set", json::object(), "on", true},
      {"keep_playing_set", {{"on", "yes"}}, "on", false},
      {"keep_playing_set", {{"on", 1}}, "on", false},
      {"keep_playing_set", {{"on", nullptr}}, "on", false},
      {"tray_status", {{"name", 5}}, "name", false},
      {"tray_status", {{"name", false}}, "name", false},
  };
  for (const auto& c : cases) {
    auto answer = app.invoke(c.command, c.args);
    ASSERT_FALSE(answer.has_value()) << c.command << " " << c.args.dump();
    if (c.missing) {
      EXPECT_EQ(answer.error(), missing_key(c.command, c.key)) << c.args.dump();
    } else {
      EXPECT_TRUE(answer.error().starts_with(wrong_kind_prefix(c.command, c.key))) << answer.error();
      EXPECT_GT(answer.error().size(), wrong_kind_prefix(c.command, c.key).size()) << "the reason is given";
    }
  }
  EXPECT_EQ(store.operations(), 0);
  EXPECT_EQ(current_generation(game_state(app.handle())), 0u);
  EXPECT_TRUE(background_state(app.handle()).keep_playing);
}

TEST_F(Dispatcher, TheCommandsOwnErrorsComeInTheirOrder) {
  struct Case {
    const char* command;
    json args;
    std::string error;
  };
  const Case cases[] = {
      {"signin_key_set", {{"realm", "Main"}, {"key", "abc"}}, "Not a sign-in key."},
      {"signin_key_set", {{"realm", "Main"}, {"key", good_key}}, "Unknown realm Main"},
      {"signin_keys_set", {{"realm", "main "}, {"doc", R"({"v":2.0,"accounts":[]})"}}, "Not a list of sign-in keys."},
      {"signin_keys_set", {{"realm", "main "}, {"doc", good_doc}}, "Unknown realm main "},
      {"signin_key_get", {{"realm", "Test"}}, "Unknown realm Test"},
      {"signin_keys_delete", {{"realm", "tests"}}, "Unknown realm tests"},
      {"game_connect", {{"host", "example.org"}, {"port", 43302}}, "Unsupported game server example.org:43302"},
      {"game_connect", {{"host", deployment::test_realm_host}, {"port", 80}},
       "Unsupported game server " + std::string{deployment::test_realm_host} + ":80"},
      {"game_write", {{"data", "look"}}, "Not connected to the game."},
  };
  for (const auto& c : cases) {
    auto answer = app.invoke(c.command, c.args);
    ASSERT_FALSE(answer.has_value()) << c.command << " " << c.args.dump();
    EXPECT_EQ(answer.error(), c.error);
  }
  EXPECT_EQ(store.operations(), 0);
}

TEST_F(Dispatcher, SigninKeyCommandsAnswerNullOrTheStoredText) {
  const json main_realm = {{"realm", "main"}, {"extra", 1}};
  EXPECT_EQ(app.invoke("signin_key_get", main_realm), json(nullptr));
  EXPECT_EQ(app.invoke("signin_key_set", {{"realm", "main"}, {"key", good_key}, {"doc", 5}}), json(nullptr));
  EXPECT_EQ(app.invoke("signin_key_get", main_realm), json(good_key));
  EXPECT_EQ(app.invoke("signin_keys_set", {{"realm", "test"}, {"doc", good_doc}}), json(nullptr));
  EXPECT_EQ(app.invoke("signin_keys_get", {{"realm", "test"}}), json(good_doc));
  EXPECT_EQ(store.secrets.at({std::string{testing::test_identifier}, "test.accounts"}), good_doc)
      << "the service is the application identifier";
  EXPECT_EQ(app.invoke("signin_keys_delete", {{"realm", "test"}}), json(nullptr));
  EXPECT_EQ(app.invoke("signin_keys_delete", {{"realm", "test"}}), json(nullptr));
  EXPECT_EQ(app.invoke("signin_key_delete", {{"realm", "main"}}), json(nullptr));
  EXPECT_EQ(app.invoke("signin_keys_get", {{"realm", "test"}}), json(nullptr));
  EXPECT_TRUE(store.secrets.empty());

  store.failure = credential_no_access("The name org.freedesktop.secrets was not provided by any .service files");
  EXPECT_EQ(app.invoke("signin_keys_get", {{"realm", "main"}}).error(), store.failure->text);
}

TEST_F(Dispatcher, LeavingDoneAnswersNullWhateverItIsGivenAndExits) {
  for (json args : {json::object(), json::array({1}), json("text"), json(nullptr)}) {
    EXPECT_EQ(app.invoke("leaving_done", args), json(nullptr)) << args.dump();
  }
  EXPECT_TRUE(leaving_state(app.handle()).exiting);
  app.loop().pump();
  EXPECT_EQ(app.loop().exit_code(), 0);
}

TEST_F(Dispatcher, KeepPlayingAndTrayStatusTakeTheirArguments) {
  EXPECT_EQ(app.invoke("keep_playing_set", {{"on", false}}), json(nullptr));
  EXPECT_FALSE(background_state(app.handle()).keep_playing);
  EXPECT_EQ(app.invoke("keep_playing_set", {{"on", true}}), json(nullptr));
  EXPECT_TRUE(background_state(app.handle()).keep_playing);
  EXPECT_EQ(app.invoke("tray_status", json::object()), json(nullptr));
  EXPECT_EQ(app.invoke("tray_status", {{"name", nullptr}}), json(nullptr));
  EXPECT_EQ(app.invoke("tray_status", {{"name", "Aria"}}), json(nullptr));
}

// A credential store that answers only when the test lets it, as a keyring whose unlock prompt
// stays open does. It gives up by itself after a while, so that a test of a dispatcher that
// waits for it fails instead of hanging.
class HeldCredentialStore final : public CredentialStore {
 public:
  std::expected<std::string, CredentialError> read(const CredentialEntry& entry) override {
    hold();
    return inner.read(entry);
  }
  std::expected<void, CredentialError> write(const CredentialEntry& entry, std::string_view secret) override {
    hold();
    return inner.write(entry, secret);
  }
  std::expected<void, CredentialError> remove(const CredentialEntry& entry) override {
    hold();
    return inner.remove(entry);
  }
  void release() {
    std::lock_guard lock{mutex_};
    released_ = true;
    changed_.notify_all();
  }

  MemoryCredentialStore inner;

 private:
  void hold() {
    std::unique_lock lock{mutex_};
    changed_.wait_for(lock, std::chrono::seconds{10}, [this] { return released_; });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
};

TEST(DispatcherWithAHeldStore, OtherCommandsAnswerAtOnceWhileTheStoreKeepsASigninKeyCallWaiting) {
  HeldCredentialStore store;
  store.inner.secrets[{std::string{testing::test_identifier}, "main.accounts"}] = good_doc;
  testing::ShellTestApp app{store, resolve_nothing};

  auto get = app.start("signin_keys_get", {{"realm", "main"}});
  auto set = app.start("signin_key_set", {{"realm", "test"}, {"key", good_key}});
  EXPECT_EQ(app.invoke("tray_status", {{"name", "Aria"}}), json(nullptr));
  EXPECT_EQ(app.invoke("keep_playing_set", {{"on", true}}), json(nullptr));
  // Refusals of the arguments need no store, and come at once too.
  EXPECT_TRUE(app.invoke("signin_key_get", json::object()).error().starts_with(wrong_kind_prefix("signin_key_get", "realm")));
  EXPECT_FALSE(get.answer().has_value()) << "answered before the store did";
  EXPECT_FALSE(set.answer().has_value()) << "answered before the store did";

  store.release();
  EXPECT_EQ(get.wait(), framework::CommandResult{json(good_doc)});
  EXPECT_EQ(set.wait(), framework::CommandResult{json(nullptr)});
  EXPECT_EQ(store.inner.secrets.at({std::string{testing::test_identifier}, "test"}), good_key);
}

TEST_F(Dispatcher, SigninKeyCallsRunInTheOrderTheyWereMade) {
  const std::string other_doc = R"({"v":2,"accounts":[],"n":2})";
  std::vector<testing::ShellTestApp::PendingCall> calls{
      app.start("signin_keys_set", {{"realm", "main"}, {"doc", good_doc}}),
      app.start("signin_keys_get", {{"realm", "main"}}),
      app.start("signin_keys_set", {{"realm", "main"}, {"doc", other_doc}}),
      app.start("signin_keys_get", {{"realm", "main"}}),
      app.start("signin_keys_delete", {{"realm", "main"}}),
      app.start("signin_keys_get", {{"realm", "main"}}),
  };
  std::vector<framework::CommandResult> answers;
  for (const auto& call : calls) answers.push_back(call.wait().value_or(std::unexpected{std::string{"no answer"}}));
  EXPECT_EQ(answers, (std::vector<framework::CommandResult>{json(nullptr), json(good_doc), json(nullptr),
                                                            json(other_doc), json(nullptr), json(nullptr)}));
}

TEST(DispatcherWithoutGame, GameCommandsAskForTheRecord) {
  MemoryCredentialStore store;
  testing::ShellTestApp app{store, resolve_nothing, {.register_game = false}};
  for (const char* command : {"game_write", "game_connect"}) {
    auto answer = app.invoke(command, {{"data", "x"}, {"host", "x"}, {"port", 1}});
    ASSERT_FALSE(answer.has_value());
    EXPECT_NE(answer.error().find("`game`"), std::string::npos) << answer.error();
    EXPECT_NE(answer.error().find(std::string{"`"} + command + "`"), std::string::npos) << answer.error();
  }
}

}  // namespace
}  // namespace morvendel::shell
