/*
 * Checks how the assembled application starts. The first test adds setup, window-event and command
 * hooks to the builder from `assemble_application` and records whether the shell's three records
 * (Game, Leaving, Background) could be looked up when each hook first ran. The second checks the
 * values of the context built by `build_context_on_thread`. The death test shows that looking up a
 * record that was never managed ends the process with a message naming its type.
 */
#include <gtest/gtest.h>

#include "context/app_context.hpp"
#include "framework/embed/file_table.hpp"
#include "framework/headless/headless_backend.hpp"
#include "shell/assembly.hpp"
#include "shell/state.hpp"

namespace morvendel::shell {
namespace {

using framework::headless::HeadlessBackend;

framework::AppContext test_context() {
  framework::AppContext context;
  context.identifier = "example.morvendel.test";
  context.origin = context::app_origin();
  framework::WindowConfig window;
  window.title = "Morvendel";
  context.windows = {window};
  return context;
}

// What each hook found when it first ran.
struct Observed {
  // Each flag stays false unless its hook ran and found the records; an assertion therefore fails
  // both when a hook never ran and when it found them missing.
  bool records_at_setup = false;
  bool records_at_window_event = false;
  bool records_at_command = false;
};

// Each lookup aborts the process when its record is missing.
bool all_records_registered(const framework::AppHandle& app) {
  (void)game_state(app);
  (void)leaving_state(app);
  (void)background_state(app);
  // Reaching this line means none of the three lookups aborted.
  return true;
}

bool records_hold_start_values(const framework::AppHandle& app) {
  auto& game = game_state(app);
  auto& leaving = leaving_state(app);
  auto& background = background_state(app);
  // Setup checks the start values as well as presence: generation 0, no stream, neither started
  // nor exiting, no tray, and keep-playing on.
  return game.generation == 0 && !game.stream && !leaving.started && !leaving.exiting && !background.tray &&
         background.keep_playing;
}

TEST(Startup, RecordsAreRegisteredBeforeAnyHookRuns) {
  Observed observed;
  const CommandDispatcher commands;
  auto builder = assemble_application(commands);
  builder.setup([&](const framework::AppHandle& app) -> std::expected<void, std::string> {
    observed.records_at_setup = records_hold_start_values(app);
    return {};
  });
  builder.on_window_event([&](const framework::AppHandle& app, framework::Window&, framework::WindowEvent&) {
    // Only the first window event is recorded; later events cannot clear a true flag.
    if (!observed.records_at_window_event) observed.records_at_window_event = all_records_registered(app);
  });
  auto backend = std::make_unique<HeadlessBackend>();
  auto* loop = backend.get();
  auto app = std::move(builder).build(test_context(), std::move(backend));
  ASSERT_TRUE(app.has_value()) << app.error();
  EXPECT_EQ(app->run_to_exit_code({}), HeadlessBackend::still_running);

  auto* window = loop->window("main");
  ASSERT_NE(window, nullptr);
  // A focus event makes the window-event hook run.
  window->deliver(framework::WindowEvent::Kind::focused);
  std::optional<framework::CommandResult> answer;
  window->invoke("leaving_done", nlohmann::json::object(), [&](framework::CommandResult result) {
    observed.records_at_command = all_records_registered(app->handle());
    answer = std::move(result);
  });

  // No pump runs between the invoke and these checks, so the test expects the hooks and the answer
  // to have come during build, deliver and invoke.
  EXPECT_TRUE(observed.records_at_setup);
  EXPECT_TRUE(observed.records_at_window_event);
  EXPECT_TRUE(observed.records_at_command);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->has_value());
}

TEST(Startup, ContextIsBuiltOnItsOwnThread) {
  const embed::FileTable empty_table{};
  auto context = build_context_on_thread(empty_table);
  // Comparing addresses shows the context refers to the given table rather than holding a copy of
  // it.
  EXPECT_EQ(context.files, &empty_table);
  ASSERT_EQ(context.windows.size(), 1u);
  EXPECT_EQ(context.windows[0].label, "main");
  EXPECT_EQ(context.windows[0].width, 1320);
  EXPECT_EQ(context.version.text(), "1.6.19");
  EXPECT_EQ(context.origin.text(), "morvendel://localhost");
  EXPECT_EQ(context.display_name, "Morvendel");
}

using StartupDeathTest = ::testing::Test;

TEST(StartupDeathTest, MissingRecordIsFatalWithItsTypeName) {
  // A bare builder manages no records at all, so the lookup below must find Leaving missing.
  framework::Builder builder;
  auto app = std::move(builder).build(test_context(), std::make_unique<HeadlessBackend>());
  ASSERT_TRUE(app.has_value());
  // The message is matched as a regular expression, so the parentheses are escaped.
  EXPECT_DEATH(leaving_state(app->handle()), "state\\(\\) called before manage\\(\\) for morvendel::shell::Leaving");
}

}  // namespace
}  // namespace morvendel::shell
