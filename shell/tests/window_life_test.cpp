// The window's close and destroy handling and the leaving handshake, driven as the user and the
// page drive them, on the headless backend.
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <thread>

#include "shell/keep_playing.hpp"
#include "shell/leaving.hpp"
#include "shell/main_window.hpp"
#include "shell/state.hpp"
#include "window_life_app.hpp"

namespace morvendel::shell {
namespace {

using namespace std::chrono_literals;
using testing::WindowLifeApp;

// Long enough for the waiter to have run, were it to run early.
constexpr auto well_before_the_waiter = 300ms;
constexpr auto well_after_the_waiter = 5s;

TEST(CloseTheWindow, WithKeepPlayingOnHidesItAndTheProgramRunsOn) {
  WindowLifeApp app;
  app.window().user_close();
  EXPECT_FALSE(app.window().is_destroyed());
  EXPECT_FALSE(app.window().is_visible());
  EXPECT_EQ(app.leaving_events(), 0);
  EXPECT_FALSE(leaving_state(app.app()).started);
  EXPECT_FALSE(app.loop().wait_for_exit(well_before_the_waiter));
  ASSERT_TRUE(app.tray());
  EXPECT_TRUE(app.tray()->visible());
}

TEST(CloseTheWindow, WithKeepPlayingOffLeavesOnceAndTheWindowStaysUntilTheExit) {
  WindowLifeApp app;
  keep_playing_set(app.app(), false);
  app.window().user_close();
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_FALSE(app.window().is_destroyed());
  EXPECT_EQ(app.leaving_events(), 1);
  app.window().user_close();
  EXPECT_EQ(app.leaving_events(), 1);
  EXPECT_FALSE(app.window().is_destroyed());

  // Nobody answers: the waiter ends the program with code 0.
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(app.loop().wait_for_exit(well_after_the_waiter));
  EXPECT_GE(std::chrono::steady_clock::now() - started, well_before_the_waiter);
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.exit_requests_with_zero(), 1);
}

TEST(CloseTheWindow, WhileLeavingIsPreventedWithoutASecondEventAndKeepsTheWindowAsItIs) {
  WindowLifeApp app;  // keep-playing on: without leaving, a close would hide the window
  start_leaving(app.app());
  ASSERT_EQ(app.leaving_events(), 1);
  app.window().user_close();
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_FALSE(app.window().is_destroyed());
  EXPECT_EQ(app.leaving_events(), 1);
}

TEST(CloseTheWindow, AfterTheExitWasAskedForGoesAheadAndTheDestructionPasses) {
  WindowLifeApp app;
  finish_leaving(app.app());  // the exit is queued; the user closes before the loop gets to it
  app.window().user_close();
  EXPECT_TRUE(app.window().is_destroyed());
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(DestroyTheWindow, EndsTheProgramWithCodeZeroWithoutLeaving) {
  WindowLifeApp app;
  app.window().destroy();
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.leaving_events(), 0);
  EXPECT_FALSE(leaving_state(app.app()).started);
}

TEST(OtherWindows, TheirCloseAndDestructionChangeNothing) {
  WindowLifeApp app{WindowLifeApp::with_window("other")};
  keep_playing_set(app.app(), false);  // a close of `main` would now leave
  app.window("other").user_close();
  EXPECT_TRUE(app.window("other").is_destroyed());
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_EQ(app.leaving_events(), 0);
  EXPECT_FALSE(app.loop().wait_for_exit(well_before_the_waiter));
}

TEST(ExitRequests, WithoutACodeAreHeldBackAndLeaveTheRealm) {
  WindowLifeApp app;
  app.app().request_exit();
  EXPECT_FALSE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.leaving_events(), 1);
  app.app().request_exit();  // a second Ctrl+C while leaving
  EXPECT_EQ(app.leaving_events(), 1);
  ASSERT_TRUE(app.loop().wait_for_exit(well_after_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
}

TEST(ExitRequests, WithACodePassAtOnceWithoutLeaving) {
  WindowLifeApp app;
  app.app().exit(3);
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 3);
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(ExitRequests, TheRunEventHandlerDecidesByCodeAndExiting) {
  struct Case {
    const char* name;
    bool exiting;
    std::optional<int> code;
    bool prevented;
  };
  for (const auto& c : {Case{"code-less while running", false, std::nullopt, true},
                        Case{"with a code while running", false, 7, false},
                        Case{"code-less while exiting", true, std::nullopt, false},
                        Case{"with a code while exiting", true, 0, false}}) {
    SCOPED_TRACE(c.name);
    WindowLifeApp app;
    if (c.exiting) leaving_state(app.app()).exiting = true;
    auto request = framework::RunEvent::exit_requested(c.code);
    on_run_event(app.app(), request);
    EXPECT_EQ(request.exit_prevented(), c.prevented);
    EXPECT_EQ(leaving_state(app.app()).started.load(), c.prevented);
    auto ready = framework::RunEvent::ready();
    on_run_event(app.app(), ready);
    EXPECT_FALSE(ready.exit_prevented());
  }
}

TEST(LeavingDone, BeforeAnyLeavingEndsTheProgramAtOnceWithoutTheEvent) {
  WindowLifeApp app;
  auto answer = app.invoke("leaving_done");
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->is_null());
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(LeavingDone, ThePagesAnswerEndsTheWaitAndLaterAnswersDoNothing) {
  WindowLifeApp app;
  start_leaving(app.app());
  ASSERT_EQ(app.leaving_events(), 1);
  EXPECT_TRUE(app.invoke("leaving_done").has_value());
  EXPECT_TRUE(app.invoke("leaving_done").has_value());
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.exit_requests_with_zero(), 1);
}

TEST(Leaving, TwoQuitsSendOneEvent) {
  WindowLifeApp app;
  ASSERT_TRUE(app.tray());
  EXPECT_TRUE(app.tray()->choose("quit"));
  EXPECT_TRUE(app.tray()->choose("quit"));
  EXPECT_EQ(app.leaving_events(), 1);
  ASSERT_TRUE(app.loop().wait_for_exit(well_after_the_waiter));
  EXPECT_EQ(app.exit_requests_with_zero(), 1);
}

TEST(Leaving, AFailedEmitFinishesAtOnce) {
  WindowLifeApp app;
  app.loop().refuse_events(true);
  start_leaving(app.app());
  EXPECT_TRUE(leaving_state(app.app()).started);
  EXPECT_TRUE(leaving_state(app.app()).exiting);
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(Leaving, ThePagesAnswerRacingTheWaiterGivesExactlyOneExit) {
  WindowLifeApp app;
  start_leaving(app.app());
  // Answer as close to the waiter's moment as a test can: both finish on their own threads.
  std::this_thread::sleep_until(std::chrono::steady_clock::now() + leaving_wait);
  std::thread page{[&] { finish_leaving(app.app()); }};
  page.join();
  ASSERT_TRUE(app.loop().wait_for_exit(well_after_the_waiter));
  EXPECT_EQ(app.loop().exit_code(), 0);
  EXPECT_EQ(app.exit_requests_with_zero(), 1);
}

TEST(Leaving, ManyThreadsFinishingAtOnceAskForOneExit) {
  WindowLifeApp app;
  constexpr int racers = 16;
  std::barrier start_line{racers};
  std::vector<std::thread> threads;
  for (int i = 0; i < racers; ++i) {
    threads.emplace_back([&] {
      start_line.arrive_and_wait();
      finish_leaving(app.app());
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(app.loop().wait_for_exit(well_before_the_waiter));
  EXPECT_EQ(app.exit_requests_with_zero(), 1);
}

TEST(ShowMainWindow, RestoresShowsAndFocusesAHiddenMinimisedWindow) {
  WindowLifeApp app;
  app.window().user_close();
  app.window().set_minimized(true);
  on_second_instance(app.app(), {"morvendel", "--anything"}, "/somewhere");
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_FALSE(app.window().minimized());
  EXPECT_EQ(app.window().focus_requests(), 1);
}

TEST(ShowMainWindow, GoesOnPastFailingSteps) {
  WindowLifeApp app;
  app.window().fail_operations(true);
  show_main_window(app.app());
  EXPECT_EQ(app.window().focus_requests(), 1);
}

TEST(ShowMainWindow, DoesNothingWithoutTheWindow) {
  WindowLifeApp app;
  app.window().destroy();
  show_main_window(app.app());  // the window is gone from the application: nothing to find
  EXPECT_EQ(app.window().focus_requests(), 0);
}

}  // namespace
}  // namespace morvendel::shell
