// The tray: its menu and icon as built, the status the page reports, the handlers, the images,
// and a program without a tray.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/keep_playing.hpp"
#include "shell/state.hpp"
#include "shell/tray.hpp"
#include "window_life_app.hpp"

namespace morvendel::shell {
namespace {

using framework::TrayIconEvent;
using testing::WindowLifeApp;

// A count of zero or less gives an empty string.
std::string repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(StatusText, NamesTheCharacterInTheRealmOrNobody) {
  EXPECT_EQ(status_text(std::nullopt), "Not in the realm");
  EXPECT_EQ(status_text("Aria"), "Aria \u00B7 in the realm");
}

TEST(Tray, IsBuiltWithItsMenuIdTooltipAndTheOutOfRealmImage) {
  WindowLifeApp app;
  auto tray = app.tray();
  ASSERT_TRUE(tray);
  EXPECT_EQ(tray->id(), "morvendel");
  EXPECT_EQ(tray->tooltip(), "Morvendel");
  // Icons drawn as templates would be recoloured by the system; the test requires the image's own
  // colours.
  EXPECT_FALSE(tray->config().icon_as_template) << "the tray shows the image in its own colours";
  auto out_of_realm = tray_icon_image(false);
  ASSERT_TRUE(out_of_realm && tray->icon());
  // The icon is compared byte for byte with the out-of-realm image, because no status has been
  // reported yet.
  EXPECT_EQ(tray->icon()->rgba, out_of_realm->rgba);

  auto items = tray->menu_items();
  // The headless menu gives an empty optional for a separator, so four entries hold three items.
  ASSERT_EQ(items.size(), 4u);
  struct Expected {
    std::string id, text;
    bool enabled;
  };
  const Expected expected[] = {{"show", "Show Morvendel", true},
                               {"status", "Not in the realm", false},
                               {"quit", "Quit Morvendel (leaves the realm)", true}};
  // Index 2 is skipped here and checked as the separator below.
  const std::optional<const framework::headless::HeadlessMenuItem*> in_order[] = {items[0], items[1], items[3]};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(in_order[i].has_value());
    EXPECT_EQ((*in_order[i])->id(), expected[i].id);
    EXPECT_EQ((*in_order[i])->text(), expected[i].text);
    EXPECT_EQ((*in_order[i])->enabled(), expected[i].enabled);
  }
  EXPECT_FALSE(items[2].has_value()) << "the third entry is a separator";
  // The status item that the shell keeps is the one in the menu.
  EXPECT_EQ(background_state(app.app()).tray->status_item.get(), *items[1]);
}

TEST(TrayStatus, ShowsATrimmedValidNameOrNobody) {
  struct Case {
    const char* name;
    nlohmann::json sent;
    std::optional<std::string> shown;
  };
  // Trimming comes before the length check: " " + 63 "a" + " " is 65 characters sent but 63 kept
  // and shown. Length counts characters, so 63 two-byte characters (126 bytes) pass while 64
  // one-byte ones fail.
  const Case cases[] = {
      {"a name with blanks around it", "  Aria  ", "Aria"},
      {"a name between Unicode spaces", "\u3000Aria\u00A0\n", "Aria"},
      {"blanks inside stay", " Old Tom ", "Old Tom"},
      {"63 characters of two bytes each", repeat("\u00E9", 63), repeat("\u00E9", 63)},
      {"64 characters", repeat("a", 64), std::nullopt},
      {"63 characters once trimmed", " " + repeat("a", 63) + " ", repeat("a", 63)},
      {"a control character", "Ari\u0007a", std::nullopt},
      {"a C1 control character", "Ari\u0090a", std::nullopt},
      {"delete", "Ari\u007Fa", std::nullopt},
      {"null", nullptr, std::nullopt},
      {"blanks only", " \t ", std::nullopt},
      {"empty", "", std::nullopt},
      {"not a text", 5, std::nullopt},
  };
  WindowLifeApp app;
  auto tray = app.tray();
  ASSERT_TRUE(tray);
  auto status = background_state(app.app()).tray->status_item;
  auto in_realm = tray_icon_image(true);
  auto out_of_realm = tray_icon_image(false);
  ASSERT_TRUE(in_realm && out_of_realm);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the other state, so that every change shows.
    tray_status(app.app(), c.shown ? nlohmann::json(nullptr) : nlohmann::json("Someone"));
    tray_status(app.app(), c.sent);
    // A shown name gives for example "Aria · in the realm"; any refused value gives "Not in the
    // realm".
    auto text = c.shown ? *c.shown + " \u00B7 in the realm" : std::string{"Not in the realm"};
    EXPECT_EQ(static_cast<const framework::headless::HeadlessMenuItem&>(*status).text(), text);
    // The tooltip is the program name, an em dash and the same status text.
    EXPECT_EQ(tray->tooltip(), "Morvendel \u2014 " + text);
    ASSERT_TRUE(tray->icon());
    EXPECT_EQ(tray->icon()->rgba, (c.shown ? in_realm : out_of_realm)->rgba);
  }
}

TEST(TrayMenu, ShowBringsTheWindowBackQuitLeavesAndTheStatusCannotBeChosen) {
  WindowLifeApp app;
  auto tray = app.tray();
  ASSERT_TRUE(tray);
  // With a tray present, a user close hides the window rather than closing it.
  app.window().user_close();
  ASSERT_FALSE(app.window().is_visible());
  EXPECT_TRUE(tray->choose("show"));
  EXPECT_TRUE(app.window().is_visible());
  // The status item is disabled, so choosing it reports false and starts no leaving.
  EXPECT_FALSE(tray->choose("status"));
  EXPECT_EQ(app.leaving_events(), 0);
  EXPECT_TRUE(tray->choose("quit"));
  // Quit is the only menu entry here that counts a leaving event, and it counts exactly one.
  EXPECT_EQ(app.leaving_events(), 1);
}

// The handler is called directly: "status" is ignored even there, and "Show" differs in case from
// "show", so neither acts.
TEST(TrayMenu, UnknownIdsDoNothing) {
  WindowLifeApp app;
  app.window().user_close();
  on_tray_menu_event(app.app(), framework::MenuEvent{"status"});
  on_tray_menu_event(app.app(), framework::MenuEvent{"Show"});
  EXPECT_FALSE(app.window().is_visible());
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(TrayIcon, OnlyReleasingTheLeftButtonShowsTheWindowAndOnlyTheRightOneOpensTheMenu) {
  using Kind = TrayIconEvent::Kind;
  using Button = TrayIconEvent::Button;
  using State = TrayIconEvent::ButtonState;
  struct Case {
    const char* name;
    TrayIconEvent event;
    bool shows;
    bool opens_menu;
  };
  const Case cases[] = {
      {"left released", {Kind::click, Button::left, State::up}, true, false},
      {"left pressed", {Kind::click, Button::left, State::down}, false, false},
      {"right released", {Kind::click, Button::right, State::up}, false, true},
      {"middle released", {Kind::click, Button::middle, State::up}, false, false},
      {"double click", {Kind::double_click, Button::left, State::up}, false, false},
      {"enter", {Kind::enter, Button::left, State::up}, false, false},
      {"move", {Kind::move, Button::left, State::up}, false, false},
      {"leave", {Kind::leave, Button::left, State::up}, false, false},
  };
  WindowLifeApp app;
  ASSERT_TRUE(app.tray());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing before each case makes any shown window come from that case's event alone.
    app.window().user_close();
    // Only the change in the count is compared, since openings accumulate across cases.
    const int menu_openings = app.tray()->menu_openings();
    app.tray()->pointer(c.event);
    EXPECT_EQ(app.window().is_visible(), c.shows);
    EXPECT_EQ(app.tray()->menu_openings() - menu_openings, c.opens_menu ? 1 : 0);
  }
}

TEST(TrayImages, TwoOpaqueSquaresOfSixtyFourPixelsTheOneInTheRealmWithAGreenDot) {
  auto out_of_realm = tray_icon_image(false);
  auto in_realm = tray_icon_image(true);
  ASSERT_TRUE(out_of_realm && in_realm);
  for (const auto* image : {&*out_of_realm, &*in_realm}) {
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 64);
  }
  auto pixel = [](const framework::Image& image, int x, int y) {
    // Four bytes per pixel in rows of `width`; for x 1, y 2 and width 64 the offset is (2*64+1)*4
    // = 516.
    const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  int green = 0, clear = 0, differing_elsewhere = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      EXPECT_EQ(pixel(*out_of_realm, x, y)[3], 255) << "the out-of-realm square is opaque at " << x << "," << y;
      auto p = pixel(*in_realm, x, y);
      // The corner is the lower right quadrant, where x and y are both 32 or more.
      bool corner = x >= 32 && y >= 32;
      if (p == std::array<int, 4>{0x40, 0xC8, 0x60, 255}) ++green;
      if (p[3] == 0) ++clear;
      // Outside the corner the two images must match exactly.
      if (!corner && p != pixel(*out_of_realm, x, y)) ++differing_elsewhere;
      // Dot-coloured and transparent pixels may appear only inside the corner.
      if (p == std::array<int, 4>{0x40, 0xC8, 0x60, 255} || p[3] == 0) {
        EXPECT_TRUE(corner) << x << "," << y;
      }
    }
  }
  // A dot about 23 pixels across, ringed by transparent pixels; the rest is the same picture.
  EXPECT_NEAR(green, 3.14159 * 11.5 * 11.5, 60);
  EXPECT_GT(clear, 0);
  // Only the corner may differ, so the in-realm picture is the out-of-realm one plus the dot.
  EXPECT_EQ(differing_elsewhere, 0);
}

TEST(NoTray, IsReportedOnceAndTheProgramRunsOnWithoutIt) {
  ::testing::internal::CaptureStderr();
  WindowLifeApp app{WindowLifeApp::tray_failing_with("no tray host here")};
  auto errors = ::testing::internal::GetCapturedStderr();
  // The failure is written to standard error exactly once, as "No tray icon: " followed by the
  // reason and a newline.
  EXPECT_EQ(errors, "No tray icon: no tray host here\n");
  EXPECT_FALSE(background_state(app.app()).tray.has_value());

  // Reporting a status and switching keep-playing must both still work with no tray.
  tray_status(app.app(), "Aria");
  keep_playing_set(app.app(), false);
  // Turning keep-playing off with no tray leads to exactly one focus request on the window.
  EXPECT_EQ(app.window().focus_requests(), 1);
  keep_playing_set(app.app(), true);
  // Keep-playing on and no tray: nothing could bring a hidden window back, so it is minimised.
  app.window().user_close();
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_TRUE(app.window().minimized());
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(NoTray, TheStartGoesOnWhileTheTrayHostIsSilentAndTheAnswerDecides) {
  struct Case {
    const char* name;
    bool host;
    std::string reported;
  };
  const Case cases[] = {
      {"a host answers", true, ""},
      {"no host answers", false, "No tray icon: no tray host\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    // The start ends (the program runs on) while the host has not answered yet.
    WindowLifeApp app{WindowLifeApp::with_tray_host_answer_held()};
    // While the host's answer is held, nothing is reported, and no tray exists yet.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing is known of the host yet";
    EXPECT_FALSE(app.tray());
    // The status is given before any tray exists; the host case below expects it in the tooltip.
    tray_status(app.app(), "Aria");
    app.window().user_close();
    EXPECT_TRUE(app.window().is_visible() && app.window().minimized()) << "no tray yet: a close minimises";
    // Restored so that the close after the answer shows its own effect.
    app.window().set_minimized(false);

    ::testing::internal::CaptureStderr();
    app.loop().set_tray_host_present(c.host);
    // Pumping delivers the host's answer, which either builds the tray or reports its absence.
    app.loop().pump();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.reported);
    auto tray = app.tray();
    ASSERT_EQ(tray != nullptr, c.host);
    // With no host, the close-minimises behaviour already checked above is all there is to test.
    if (!tray) continue;
    EXPECT_TRUE(tray->visible());
    EXPECT_EQ(tray->tooltip(), "Morvendel \u2014 Aria \u00B7 in the realm");
    app.window().user_close();
    EXPECT_FALSE(app.window().is_visible()) << "with the tray, a close hides the window";
  }
}

TEST(NoTray, AHostThatAppearsLaterGetsTheTrayWithTheLastStatus) {
  ::testing::internal::CaptureStderr();
  WindowLifeApp app{WindowLifeApp::without_tray_host()};
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No tray icon: no tray host\n");
  ASSERT_FALSE(app.tray());
  // The padded name is reported while there is no tray; the tray built later shows it trimmed.
  tray_status(app.app(), "  Aria  ");
  app.window().user_close();
  EXPECT_TRUE(app.window().is_visible() && app.window().minimized()) << "minimised while no host answers";
  app.window().set_minimized(false);

  app.loop().set_tray_host_present(true);
  app.loop().pump();
  auto tray = app.tray();
  ASSERT_TRUE(tray);
  EXPECT_TRUE(tray->visible());
  EXPECT_EQ(tray->tooltip(), "Morvendel \u2014 Aria \u00B7 in the realm");
  // The tray built later keeps a status item with the same id as one built at the start.
  EXPECT_EQ(background_state(app.app()).tray->status_item->id(), "status");
  EXPECT_EQ((*tray->menu_items()[1])->text(), "Aria \u00B7 in the realm");
  ASSERT_TRUE(tray->icon() && tray_icon_image(true));
  EXPECT_EQ(tray->icon()->rgba, tray_icon_image(true)->rgba);

  app.window().user_close();  // from now on a close hides the window, as with a tray at the start
  EXPECT_FALSE(app.window().is_visible());
  EXPECT_FALSE(app.window().minimized());
  ASSERT_TRUE(tray->choose("show"));
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_EQ(app.leaving_events(), 0);
}

TEST(NoTray, AHostThatGoesAwayMakesACloseMinimiseAndOneThatReturnsKeepsTheSameIcon) {
  WindowLifeApp app;
  auto tray = app.tray();
  ASSERT_TRUE(tray);
  // The host goes away after the tray was built: a close now minimises instead of hiding.
  app.loop().set_tray_host_present(false);
  app.window().user_close();
  EXPECT_TRUE(app.window().is_visible() && app.window().minimized());

  app.loop().set_tray_host_present(true);
  app.loop().pump();
  // Pointer equality: when the host returns, no second tray is built.
  EXPECT_EQ(app.tray(), tray) << "the icon built at the start serves the new host";
  app.window().user_close();
  EXPECT_FALSE(app.window().is_visible());
}

TEST(NoTray, ATrayBuiltLaterIsHiddenWhileKeepPlayingIsOff) {
  ::testing::internal::CaptureStderr();
  WindowLifeApp app{WindowLifeApp::without_tray_host()};
  (void)::testing::internal::GetCapturedStderr();
  // Keep-playing is turned off before the host appears, so the new tray must start hidden.
  keep_playing_set(app.app(), false);
  app.loop().set_tray_host_present(true);
  app.loop().pump();
  ASSERT_TRUE(app.tray());
  EXPECT_FALSE(app.tray()->visible());
  // No status was ever reported, so the tooltip is just the program name, with no dash.
  EXPECT_EQ(app.tray()->tooltip(), "Morvendel") << "no status was reported";
}

}  // namespace
}  // namespace morvendel::shell
