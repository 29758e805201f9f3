// The page's calls into native code, on the headless backend: who may call, what the permission
// list lets through, and the framework's own commands.
#include <gtest/gtest.h>

#include <thread>

#include "context/app_context.hpp"
#include "context/permissions/resolved_capability.hpp"
#include "framework/app/app.hpp"
#include "framework/channel/call_admission.hpp"
#include "framework/channel/command_gate.hpp"
#include "framework/channel/page_channel.hpp"
#include "framework/headless/headless_backend.hpp"
#include "framework/plugins/core_plugin.hpp"
#include "framework/plugins/opener_plugin.hpp"
#include "framework/plugins/process_plugin.hpp"

namespace morvendel::framework {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessWindow;
using nlohmann::json;

// Passes every call on to the real plugin and remembers which ones it saw.
class SeenBy final : public Plugin {
 public:
  SeenBy(std::unique_ptr<Plugin> inner, std::vector<std::string>& seen) : inner_{std::move(inner)}, seen_{seen} {}
  std::string_view name() const override { return inner_->name(); }
  bool invoke(const AppHandle& app, const Invocation& invocation, const Responder& responder) override {
    seen_.push_back(invocation.command);
    return inner_->invoke(app, invocation, responder);
  }

 private:
  std::unique_ptr<Plugin> inner_;
  std::vector<std::string>& seen_;
};

class CommandChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    AppContext context;
    context.identifier = "example.morvendel.test";
    context.origin = context::app_origin();
    context.version = SemanticVersion{1, 6, 19};
    context.windows.resize(2);
    context.windows[0].label = "main";
    context.windows[1].label = "second";
    context.capability = context::resolved_capability();

    Builder builder;
    auto opener = std::make_unique<plugins::OpenerPlugin>([this](const std::string& url) -> std::expected<void, std::string> {
      opened.push_back(url);
      if (launcher_error) return std::unexpected{*launcher_error};
      return {};
    });
    builder.plugins(plugins::core_plugins());
    builder.plugin(std::make_unique<SeenBy>(std::move(opener), plugin_calls))
        .plugin(std::make_unique<SeenBy>(std::make_unique<plugins::ProcessPlugin>(), plugin_calls));
    builder.invoke_handler([this](const AppHandle&, const Invocation& invocation, const Responder& responder) {
      shell_calls.push_back(invocation);
      // A command whose answer waits on the outside world (a credential store, a game server).
      if (invocation.command == "wait_for_the_world") {
        waiting.push_back(responder);
        return true;
      }
      if (invocation.command != "keep_playing_set") return false;
      responder.respond(json(nullptr));
      return true;
    });
    auto backend = std::make_unique<HeadlessBackend>();
    loop = backend.get();
    auto built = std::move(builder).build(std::move(context), std::move(backend));
    ASSERT_TRUE(built.has_value()) << built.error();
    app.emplace(std::move(*built));
    ASSERT_EQ(app->run_to_exit_code({}), HeadlessBackend::still_running);
    main = loop->window("main");
    second = loop->window("second");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(second, nullptr);
  }

  static CommandResult call(HeadlessWindow& window, const std::string& command, json args = json::object()) {
    std::optional<CommandResult> answer;
    window.invoke(command, std::move(args), [&](CommandResult result) { answer = std::move(result); });
    EXPECT_TRUE(answer.has_value()) << command << " was not answered";
    return answer.value_or(std::unexpected{std::string{"no answer"}});
  }

  // The opener hands `url` to the system as written.
  void expect_opens(const std::string& url, const std::string& why = {}) {
    opened.clear();
    EXPECT_EQ(call(*main, "plugin:opener|open_url", {{"url", url}}), CommandResult{json(nullptr)}) << why << url;
    EXPECT_EQ(opened, std::vector<std::string>{url}) << why << url;
  }

  // The opener refuses `url` with its scope's text, and the system gets nothing.
  void expect_refused(const std::string& url, const std::string& why = {}) {
    opened.clear();
    EXPECT_EQ(call(*main, "plugin:opener|open_url", {{"url", url}}),
              CommandResult{std::unexpected{"URL not allowed by the link opener's scope: " + url}})
        << why << url;
    EXPECT_TRUE(opened.empty()) << why << url;
  }

  bool nothing_ran() const {
    return plugin_calls.empty() && shell_calls.empty() && opened.empty() && main->attention_requests() == 0 &&
           second->attention_requests() == 0 && !main->is_destroyed() && !loop->exit_code();
  }

  HeadlessBackend* loop = nullptr;
  std::optional<App> app;
  HeadlessWindow* main = nullptr;
  HeadlessWindow* second = nullptr;
  std::vector<std::string> plugin_calls;
  std::vector<Invocation> shell_calls;
  std::vector<std::string> opened;
  std::optional<std::string> launcher_error;
  std::vector<Responder> waiting;
};

TEST_F(CommandChannel, CallsFromAnyOtherWindowOrAddressAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* window;
    const char* url;
    const char* command;
    json args;
  };
  const Case cases[] = {
      {"second", "morvendel://localhost/index.html", "plugin:app|version", json::object()},
      {"second", "morvendel://localhost/index.html", "keep_playing_set", {{"on", true}}},
      {"main", "https://morvendel.example/", "plugin:opener|open_url", {{"url", "https://morvendel.example/"}}},
      {"main", "https://morvendel.example/", "signin_keys_get", {{"realm", "main"}}},
      {"main", "morvendel://localhost.evil.example/index.html", "plugin:window|request_user_attention",
       {{"label", "main"}, {"value", "Informational"}}},
      {"main", "morvendel://localhost@evil.example/", "plugin:process|exit", {{"code", 3}}},
      {"main", "about:blank", "keep_playing_set", {{"on", false}}},
      {"main", "", "plugin:event|listen", {{"event", "morvendel-leaving"}}},
  };
  for (const auto& c : cases) {
    auto& window = std::string_view{c.window} == "main" ? *main : *second;
    window.set_url(c.url);
    auto answer = call(window, c.command, c.args);
    ASSERT_FALSE(answer.has_value()) << c.command << " from " << c.window << " at " << c.url;
    EXPECT_EQ(answer.error(), refused_caller_text(c.command));
    EXPECT_EQ(answer.error(), "Command " + std::string{c.command} +
                                  " refused: only the main window at the application's origin may call it");
    EXPECT_TRUE(nothing_ran()) << c.command << " from " << c.window << " at " << c.url;
  }
  loop->pump();
  EXPECT_EQ(loop->exit_code(), std::nullopt);
}

TEST_F(CommandChannel, PluginCommandsPassThePermissionListFirst) {
  struct Case {
    const char* command;
    json args;
    CommandResult expected;
  };
  const Case cases[] = {
      {"plugin:window|close", json::object(), std::unexpected{not_permitted_text("plugin:window|close")}},
      {"plugin:window|set_title", {{"label", "main"}, {"value", "x"}},
       std::unexpected{not_permitted_text("plugin:window|set_title")}},
      {"plugin:opener|reveal_item_in_dir", {{"path", "/etc"}},
       std::unexpected{not_permitted_text("plugin:opener|reveal_item_in_dir")}},
      {"plugin:opener|open_path", {{"path", "/etc/passwd"}},
       std::unexpected{not_permitted_text("plugin:opener|open_path")}},
      {"plugin:nothing|here", json::object(), std::unexpected{not_permitted_text("plugin:nothing|here")}},
      {"plugin:app|version", json::object(), json("1.6.19")},
  };
  for (const auto& c : cases) EXPECT_EQ(call(*main, c.command, c.args), c.expected) << c.command;
  EXPECT_EQ(not_permitted_text("plugin:window|close"), "Command plugin:window|close not allowed by the permission list");
  // Refused calls never reached a plugin, and the window is still there.
  EXPECT_TRUE(plugin_calls.empty());
  EXPECT_FALSE(main->is_destroyed());
}

TEST_F(CommandChannel, PermittedCommandsWithoutAnImplementationAreRefused) {
  for (const auto* command : {"plugin:image|from_path", "plugin:webview|internal_toggle_devtools",
                              "plugin:tray|set_temp_dir_path", "plugin:window|internal_toggle_maximize",
                              "plugin:app|name", "plugin:event|emit"}) {
    auto answer = call(*main, command, {{"path", "/etc/passwd"}});
    ASSERT_FALSE(answer.has_value()) << command;
    EXPECT_EQ(answer.error(), "Command " + std::string{command} + " is not available in this program");
  }
}

TEST_F(CommandChannel, RequestUserAttentionIsAllowed) {
  EXPECT_EQ(call(*main, "plugin:window|request_user_attention", {{"label", "main"}, {"value", "Informational"}}),
            CommandResult{json(nullptr)});
  EXPECT_EQ(main->attention_requests(), 1);

  const std::pair<json, std::string> bad_arguments[] = {
      {{{"value", "Informational"}},
       "invalid args `label` for command `request_user_attention`: command request_user_attention missing required "
       "key label"},
      {{{"label", "main"}, {"value", "Urgent"}},
       "invalid args `value` for command `request_user_attention`: expected Informational or Critical, found Urgent"},
      {{{"label", "ghost"}, {"value", "Informational"}}, "Window ghost not found"},
  };
  for (const auto& [args, text] : bad_arguments) {
    EXPECT_EQ(call(*main, "plugin:window|request_user_attention", args), CommandResult{std::unexpected{text}});
  }
  EXPECT_EQ(main->attention_requests(), 1);
}

TEST_F(CommandChannel, ShellCommandsNeedNoPermissionAndUnknownNamesAreNotFound) {
  EXPECT_EQ(call(*main, "keep_playing_set", {{"on", true}}), CommandResult{json(nullptr)});
  ASSERT_EQ(shell_calls.size(), 1u);
  // The channel, not the page, says who called.
  EXPECT_EQ(shell_calls[0].window_label, "main");
  EXPECT_EQ(shell_calls[0].url, "morvendel://localhost/index.html");

  for (const auto* name : {"Keep_playing_set", "keep_playing_set ", "keep_playing", ""}) {
    EXPECT_EQ(call(*main, name), CommandResult{std::unexpected{"Command " + std::string{name} + " not found"}});
  }
}

TEST_F(CommandChannel, TheOpenerOpensOnlyUrlsInItsScope) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"tel:+4930123456", true},
      {"mailto:someone@morvendel.example", true},
      {"http://morvendel.example/", true},
      {"https://morvendel.example/hero/Aldor", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"morvendel://localhost/index.html", false},
      {"ftp://morvendel.example/", false},
      {" https://morvendel.example/", false},
      {"HTTPS://MORVENDEL.EXAMPLE/", false},
      {"", false},
      {"https://morvendel.example/hero?name=Aldor&realm=main#deeds", true},
      {"https://morvendel.example:8443/", true},
      {"https://[::1]:8443/", true},
      {"tel:+49-30-123456", true},
      // Letters beyond ASCII are no reason to refuse a path.
      {"https://morvendel.example/stra\xC3\x9F" "e?q=\xC3\xA9", true},
      // In the scope by its pattern, yet not a plain link.
      {"https://user:secret@morvendel.example/", false},
      {"https://user@morvendel.example/", false},
      {"https:///etc/passwd", false},
      {"https:/etc/passwd", false},
      {"http://", false},
      {"https://morvendel.example/a\nb", false},
      {"https://morvendel.example/\r\nSet-Cookie: x", false},
      {"https://morvendel.example/\x7f", false},
      {"https://morvendel.example/\t", false},
      {"https://morvendel.example/two words", false},
      {"https://morvendel.example/ ", false},
      {"mailto:someone@morvendel.example?attach=/etc/passwd", false},
      {"mailto:someone@morvendel.example?subject=hi", false},
      {"tel:+4930123456?x=1", false},
      {"https://morvendel.example/%zz", false},
      {"https://morvendel.example/a\xFF" "b", false},
  };
  for (const auto& c : cases) {
    if (c.opens) {
      expect_opens(c.url);
    } else {
      expect_refused(c.url);
    }
  }
}

// Characters a player cannot see, or that turn the text around, make the address that opens
// another than the one that was read; the system never gets them, wherever they stand.
TEST_F(CommandChannel, TheOpenerRefusesEveryUnicodeControlFormatSeparatorAndSpace) {
  const std::pair<const char*, const char*> characters[] = {
      {"U+0085 next line", "\xC2\x85"},          {"U+009B control", "\xC2\x9B"},
      {"U+00A0 no-break space", "\xC2\xA0"},     {"U+00AD soft hyphen", "\xC2\xAD"},
      {"U+1680 ogham space", "\xE1\x9A\x80"},   {"U+2007 figure space", "\xE2\x80\x87"},
      {"U+200B zero width space", "\xE2\x80\x8B"}, {"U+200D zero width joiner", "\xE2\x80\x8D"},
      {"U+2028 line separator", "\xE2\x80\xA8"}, {"U+2029 paragraph separator", "\xE2\x80\xA9"},
      {"U+202E right-to-left override", "\xE2\x80\xAE"}, {"U+2066 left-to-right isolate", "\xE2\x81\xA6"},
      {"U+3000 ideographic space", "\xE3\x80\x80"}, {"U+FEFF byte order mark", "\xEF\xBB\xBF"},
      {"U+E0001 language tag", "\xF3\xA0\x80\x81"},
  };
  for (const auto& [what, character] : characters) {
    for (std::string url : {"https://morvendel.example/a" + std::string{character} + "b",
                            "https://morvendel" + std::string{character} + ".example/",
                            "https://morvendel.example/?q=" + std::string{character},
                            "mailto:someone" + std::string{character} + "@morvendel.example",
                            "tel:+49" + std::string{character} + "30123456"}) {
      expect_refused(url, std::string{what} + " in ");
    }
  }
}

// Characters that Unicode lets a font draw as nothing, and the blank Braille pattern, hide inside an
// address as well as a format character does, whatever their category: refused wherever they stand.
TEST_F(CommandChannel, TheOpenerRefusesCharactersThatShowAsNothing) {
  const std::pair<const char*, const char*> characters[] = {
      {"U+034F combining grapheme joiner", "\xCD\x8F"},
      {"U+061C Arabic letter mark", "\xD8\x9C"},
      {"U+115F Hangul choseong filler", "\xE1\x85\x9F"},
      {"U+1160 Hangul jungseong filler", "\xE1\x85\xA0"},
      {"U+17B4 Khmer vowel inherent aq", "\xE1\x9E\xB4"},
      {"U+180B Mongolian free variation selector", "\xE1\xA0\x8B"},
      {"U+2065 unassigned among the invisible operators", "\xE2\x81\xA5"},
      {"U+2800 Braille pattern blank", "\xE2\xA0\x80"},
      {"U+3164 Hangul filler", "\xE3\x85\xA4"},
      {"U+FE00 variation selector 1", "\xEF\xB8\x80"},
      {"U+FE0F variation selector 16", "\xEF\xB8\x8F"},
      {"U+FFA0 halfwidth Hangul filler", "\xEF\xBE\xA0"},
      {"U+FFF0 unassigned special", "\xEF\xBF\xB0"},
      {"U+1BCA0 shorthand format letter overlap", "\xF0\x9B\xB2\xA0"},
      {"U+1D173 musical symbol begin beam", "\xF0\x9D\x85\xB3"},
      {"U+E0100 variation selector 17", "\xF3\xA0\x84\x80"},
      {"U+E0FFF last of the tag block", "\xF3\xA0\xBF\xBF"},
  };
  for (const auto& [what, character] : characters) {
    for (std::string url : {"https://morvendel.example/a" + std::string{character} + "b",
                            "https://morvendel" + std::string{character} + ".example/",
                            "https://morvendel.example/?q=" + std::string{character},
                            "https://morvendel.example/#" + std::string{character},
                            "mailto:someone" + std::string{character} + "@morvendel.example",
                            "tel:+49" + std::string{character} + "30123456"}) {
      expect_refused(url, std::string{what} + " in ");
    }
  }
  // Their neighbours are visible letters and signs, and open.
  for (const char* neighbour : {"\xCD\x8E" /* U+034E */, "\xE1\x85\x9E" /* U+115E */,
                                "\xE1\x9E\xB6" /* U+17B6 */, "\xE2\xA0\x81" /* U+2801 */,
                                "\xE3\x85\xA5" /* U+3165 */, "\xEF\xBE\xA1" /* U+FFA1 */,
                                "\xF0\x9D\x85\xBB" /* U+1D17B */}) {
    std::string url = "https://morvendel.example/a" + std::string{neighbour} + "b";
    expect_opens(url);
  }
}

// GIO takes every character up to the path, query or fragment into the host; a browser reads some
// of them otherwise (a backslash starts the path), so such a host shows one name and opens another.
TEST_F(CommandChannel, TheOpenerOpensOnlyHostNamesAndAddresses) {
  for (const char* url : {"https://evil.com\\good.com/", "https://evil.com\\good.com", "https://a^b.example/",
                          "https://a|b.example/", "https://morvendel.example|/", "https://a_b.example/",
                          "https://a\"b.example/", "https://a<b>.example/", "https://a{b}.example/",
                          "https://a%5Cb.example/", "https://a%20b.example/", "https://a'b.example/",
                          "https://a!b.example/", "https://a;b.example/", "https://a,b.example/",
                          "https://a=b.example/", "https://a*b.example/", "https://a~b.example/",
                          "https://a`b.example/", "https://a$b.example/", "https://a&b.example/",
                          "https://a(b).example/", "https://a+b.example/", "https://a^b.example:8443/x"}) {
    expect_refused(url);
  }
  for (const char* url : {"https://morvendel.example/", "https://main-realm.morvendel.example:8443/a\\b",
                          "http://127.0.0.1:8080/", "https://[::1]/", "https://[fe80::1%25eth0]:8443/",
                          "https://MORVENDEL.example./x?y=a|b#c^d"}) {
    expect_opens(url);
  }
}

// A host in other letters than ASCII may imitate another one ("аpple" with a Cyrillic a): the
// browser gets the ASCII form the name really has, and shows that.
TEST_F(CommandChannel, TheOpenerHandsAHostBeyondAsciiOverInItsAsciiForm) {
  struct Case {
    const char* url;
    const char* handed;
  };
  const Case cases[] = {
      {"https://\xD0\xB0pple.com/", "https://xn--pple-43d.com/"},
      {"https://\xD0\xB0pple.com", "https://xn--pple-43d.com"},
      {"http://b\xC3\xBC" "cher.example:8080/x?y=1#z", "http://xn--bcher-kva.example:8080/x?y=1#z"},
      {"https://B\xC3\x9C" "CHER.example/stra\xC3\x9F" "e", "https://xn--bcher-kva.example/stra\xC3\x9F" "e"},
      {"https://%D0%B0pple.com/", "https://xn--pple-43d.com/"},
      {"https://xn--pple-43d.com/", "https://xn--pple-43d.com/"},
  };
  for (const auto& c : cases) {
    opened.clear();
    EXPECT_EQ(call(*main, "plugin:opener|open_url", {{"url", c.url}}), CommandResult{json(nullptr)}) << c.url;
    EXPECT_EQ(opened, std::vector<std::string>{c.handed}) << c.url;
  }
  // A percent-encoded slash would move the host's end: such a host is no name at all.
  for (const char* url : {"https://a%2Fb.example/", "https://morvendel.example%3A1/"}) expect_refused(url);
}

TEST_F(CommandChannel, OpenerArgumentAndLaunchFailures) {
  EXPECT_EQ(call(*main, "plugin:opener|open_url", json::object()),
            CommandResult{std::unexpected{std::string{
                "invalid args `url` for command `open_url`: command open_url missing required key url"}}});
  auto not_text = call(*main, "plugin:opener|open_url", {{"url", 5}});
  ASSERT_FALSE(not_text.has_value());
  EXPECT_TRUE(not_text.error().starts_with("invalid args `url` for command `open_url`: ")) << not_text.error();
  EXPECT_TRUE(opened.empty());

  launcher_error = "No application is registered as handling this file";
  EXPECT_EQ(call(*main, "plugin:opener|open_url", {{"url", "https://morvendel.example/"}}),
            CommandResult{std::unexpected{*launcher_error}});
}

TEST_F(CommandChannel, EventsReachOnlyPagesThatListen) {
  auto delivered = [&] {
    loop->pump();
    auto scripts = main->evaluated_scripts();
    return std::count_if(scripts.begin(), scripts.end(),
                         [](const std::string& script) { return script.find("\"morvendel-leaving\"") != std::string::npos; });
  };
  ASSERT_TRUE(app->handle().emit("morvendel-leaving", nullptr).has_value());
  EXPECT_EQ(delivered(), 0);

  auto id = call(*main, "plugin:event|listen", {{"event", "morvendel-leaving"}});
  ASSERT_TRUE(id.has_value() && id->is_number_unsigned()) << (id ? id->dump() : id.error());
  ASSERT_TRUE(app->handle().emit("morvendel-leaving", nullptr).has_value());
  ASSERT_TRUE(app->handle().emit("game-data", "hello").has_value());
  EXPECT_EQ(delivered(), 1);
  EXPECT_EQ(main->evaluated_scripts().size(), 1u) << "game-data has no listener";
  EXPECT_TRUE(second->evaluated_scripts().empty());

  // An id that is not this event's listener changes nothing.
  EXPECT_EQ(call(*main, "plugin:event|unlisten", {{"event", "game-data"}, {"eventId", *id}}),
            CommandResult{json(nullptr)});
  ASSERT_TRUE(app->handle().emit("morvendel-leaving", nullptr).has_value());
  EXPECT_EQ(delivered(), 2);

  EXPECT_EQ(call(*main, "plugin:event|unlisten", {{"event", "morvendel-leaving"}, {"eventId", *id}}),
            CommandResult{json(nullptr)});
  ASSERT_TRUE(app->handle().emit("morvendel-leaving", nullptr).has_value());
  EXPECT_EQ(delivered(), 2);

  EXPECT_EQ(call(*main, "plugin:event|listen", json::object()),
            CommandResult{std::unexpected{std::string{
                "invalid args `event` for command `listen`: command listen missing required key event"}}});
  auto bad_id = call(*main, "plugin:event|unlisten", {{"event", "morvendel-leaving"}, {"eventId", -1}});
  ASSERT_FALSE(bad_id.has_value());
  EXPECT_TRUE(bad_id.error().starts_with("invalid args `eventId` for command `unlisten`: ")) << bad_id.error();
}

TEST_F(CommandChannel, ProcessExitTakesAThirtyTwoBitCode) {
  for (const json& code : {json(std::int64_t{1} << 40), json("3"), json(2.5)}) {
    auto answer = call(*main, "plugin:process|exit", {{"code", code}});
    ASSERT_FALSE(answer.has_value()) << code;
    EXPECT_TRUE(answer.error().starts_with("invalid args `code` for command `exit`: ")) << answer.error();
  }
  loop->pump();
  EXPECT_EQ(loop->exit_code(), std::nullopt);
  EXPECT_EQ(call(*main, "plugin:process|exit", {{"code", 3}}), CommandResult{json(nullptr)});
  EXPECT_TRUE(loop->wait_for_exit(std::chrono::seconds{5}));
  EXPECT_EQ(loop->exit_code(), 3);
}

TEST_F(CommandChannel, ProcessRestartEndsWithTheRestartCode) {
  EXPECT_EQ(call(*main, "plugin:process|restart"), CommandResult{json(nullptr)});
  EXPECT_TRUE(loop->wait_for_exit(std::chrono::seconds{5}));
  EXPECT_EQ(loop->exit_code(), restart_exit_code);
}

// The message {"cmd":"keep_playing_set","args":{"on":true,"pad":"..."}} of exactly `bytes` bytes.
json call_args_of_size(std::size_t bytes) {
  json args = {{"on", true}, {"pad", ""}};
  auto bare = json{{"cmd", "keep_playing_set"}, {"args", args}}.dump().size();
  args["pad"] = std::string(bytes - bare, 'x');
  return args;
}

TEST_F(CommandChannel, ACallLargerThanTheLimitIsRefusedBeforeAnythingReadsIt) {
  const std::size_t limit = CallLimits{}.max_call_bytes;
  EXPECT_EQ(call(*main, "keep_playing_set", call_args_of_size(limit)), CommandResult{json(nullptr)});
  ASSERT_EQ(shell_calls.size(), 1u);

  for (std::size_t bytes : {limit + 1, std::size_t{1} << 20}) {
    EXPECT_EQ(call(*main, "keep_playing_set", call_args_of_size(bytes)),
              CommandResult{std::unexpected{call_too_large_text(limit)}});
  }
  EXPECT_EQ(call_too_large_text(limit), "The call was refused: it is larger than the 65536 bytes that a call may take.");
  EXPECT_EQ(shell_calls.size(), 1u);
  EXPECT_EQ(main->calls_in_flight(), 0u);
}

TEST_F(CommandChannel, CallsBeyondTheLimitOfUnansweredOnesAreRefusedUntilSomeAreAnswered) {
  const std::size_t limit = CallLimits{}.max_calls_in_flight;
  std::vector<std::optional<CommandResult>> answers(limit);
  for (std::size_t i = 0; i < limit; ++i) {
    main->invoke("wait_for_the_world", json::object(), [&answers, i](CommandResult result) { answers[i] = result; });
  }
  ASSERT_EQ(waiting.size(), limit);
  EXPECT_EQ(main->calls_in_flight(), limit);

  // Refused at once, whatever the command; the program's own answers are not held up.
  EXPECT_EQ(call(*main, "wait_for_the_world"), CommandResult{std::unexpected{too_many_calls_text(limit)}});
  EXPECT_EQ(call(*main, "plugin:app|version"), CommandResult{std::unexpected{too_many_calls_text(limit)}});
  EXPECT_EQ(too_many_calls_text(limit),
            "The call was refused: 256 calls are already waiting for their answers, and no more may wait at once.");
  EXPECT_EQ(waiting.size(), limit);

  // An answer makes room for one more call.
  waiting.front().respond(json("first"));
  EXPECT_EQ(answers.front(), CommandResult{json("first")});
  EXPECT_EQ(call(*main, "plugin:app|version"), CommandResult{json("1.6.19")});
  main->invoke("wait_for_the_world", json::object(), [](CommandResult) {});
  EXPECT_EQ(call(*main, "plugin:app|version"), CommandResult{std::unexpected{too_many_calls_text(limit)}});

  // A call dropped without an answer (its command gave up on it) no longer counts either.
  waiting.clear();
  EXPECT_EQ(main->calls_in_flight(), 0u);
  EXPECT_EQ(call(*main, "plugin:app|version"), CommandResult{json("1.6.19")});
}

TEST_F(CommandChannel, ChannelMessagesReachTheCallingPageInOrder) {
  Invocation invocation{.command = "plugin:updater|download_and_install", .args = {{"onEvent", 77}},
                        .window_label = "main", .url = "morvendel://localhost/index.html"};
  auto channel = PageChannel::from_args(app->handle(), invocation);
  ASSERT_TRUE(channel.has_value()) << channel.error();
  std::thread worker{[&] {
    channel->send({{"event", "Started"}, {"data", {{"contentLength", 10}}}});
    channel->send({{"event", "Progress"}, {"data", {{"chunkLength", 10}}}});
    channel->send({{"event", "Finished"}});
  }};
  worker.join();
  loop->pump();
  EXPECT_EQ(main->evaluated_scripts(),
            (std::vector<std::string>{
                R"(window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.channel(77,{"data":{"contentLength":10},"event":"Started"}))",
                R"(window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.channel(77,{"data":{"chunkLength":10},"event":"Progress"}))",
                R"(window.__MORVENDEL_IPC__&&window.__MORVENDEL_IPC__.channel(77,{"event":"Finished"}))"}));
  EXPECT_TRUE(second->evaluated_scripts().empty());

  invocation.args = {{"onEvent", "77"}};
  auto bad = PageChannel::from_args(app->handle(), invocation);
  ASSERT_FALSE(bad.has_value());
  EXPECT_TRUE(bad.error().starts_with("invalid args `onEvent` for command `download_and_install`: ")) << bad.error();
}

}  // namespace
}  // namespace morvendel::framework
