// The keep-playing file, its reading rule and its writes, and what the mode does to the tray.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "shell/keep_playing.hpp"
#include "shell/state.hpp"
#include "window_life_app.hpp"

namespace morvendel::shell {
namespace {

using testing::WindowLifeApp;

std::optional<std::string> file_content(const std::filesystem::path& path) {
  std::ifstream in{path, std::ios::binary};
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>{in}, {}};
}

TEST(KeepPlayingFile, OnlyAZeroWithWhiteSpaceAroundItTurnsTheModeOff) {
  struct Case {
    const char* name;
    std::string_view bytes;
    bool off;
  };
  const Case cases[] = {
      {"a zero", "0", true},
      {"a zero and a line end", "0\n", true},
      {"a zero with blanks around it", " 0 ", true},
      {"a zero with a Windows line end and a tab", "\t0\r\n", true},
      {"a zero between Unicode spaces", "\u00A00\u3000\u2029", true},
      {"two zeros", "00", false},
      {"zeros apart", "0 0", false},
      {"a one", "1", false},
      {"a word", "off", false},
      {"empty", "", false},
      {"blanks only", " \n", false},
      {"a zero after a byte order mark, which is no white space", "\xEF\xBB\xBF" "0", false},
      {"a zero with a byte that is not UTF-8", "0\xFF", false},
      {"a zero after a cut-short character", "\xC3 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keep_playing_text_says_off(c.bytes), c.off);
  }
}

TEST(KeepPlayingFile, WhatCannotBeReadLeavesTheModeOn) {
  auto folder = std::filesystem::temp_directory_path() / "morvendel-keep-playing-unreadable";
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(keep_playing_file_says_off(folder / "keep-playing")) << "missing folder";
  std::filesystem::create_directories(folder / "keep-playing");
  EXPECT_FALSE(keep_playing_file_says_off(folder / "keep-playing")) << "a folder in the file's place";
  std::filesystem::remove_all(folder);
}

TEST(KeepPlayingAtStart, TheFileDecidesAndTheTrayIsBuiltEitherWay) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    bool keep_playing;
  };
  for (const auto& c : {Case{"no file", std::nullopt, true}, Case{"a zero and a line end", "0\n", false},
                        Case{"a one", "1", true}, Case{"not UTF-8", "\xFE\xFF", true}}) {
    SCOPED_TRACE(c.name);
    WindowLifeApp app{c.file ? WindowLifeApp::keep_playing_file_holding(*c.file) : WindowLifeApp::Options{}};
    EXPECT_EQ(background_state(app.app()).keep_playing.load(), c.keep_playing);
    ASSERT_TRUE(app.tray());
    EXPECT_EQ(app.tray()->visible(), c.keep_playing);
    EXPECT_TRUE(background_state(app.app()).tray.has_value());
  }
}

TEST(KeepPlayingAtStart, OffMeansAClosedWindowLeaves) {
  WindowLifeApp app{WindowLifeApp::keep_playing_file_holding(" 0 ")};
  app.window().user_close();
  EXPECT_TRUE(app.window().is_visible());
  EXPECT_EQ(app.leaving_events(), 1);
}

TEST(KeepPlayingSet, WritesTheFileOnlyWhenTheChoiceChanges) {
  WindowLifeApp app;
  auto file = app.keep_playing_path();
  ASSERT_FALSE(std::filesystem::exists(file.parent_path()));

  keep_playing_set(app.app(), true);  // already on
  EXPECT_FALSE(std::filesystem::exists(file));

  keep_playing_set(app.app(), false);  // the folder is created on the way
  EXPECT_EQ(file_content(file), "0");

  std::ofstream{file, std::ios::binary} << "left alone";
  keep_playing_set(app.app(), false);
  EXPECT_EQ(file_content(file), "left alone");

  keep_playing_set(app.app(), true);
  EXPECT_EQ(file_content(file), "1");
}

TEST(KeepPlayingSet, TheTrayShowsExactlyWhileTheModeIsOn) {
  WindowLifeApp app;
  ASSERT_TRUE(app.tray());
  keep_playing_set(app.app(), false);
  EXPECT_FALSE(app.tray()->visible());
  keep_playing_set(app.app(), true);
  EXPECT_TRUE(app.tray()->visible());
  int before = app.tray()->visibility_changes();
  keep_playing_set(app.app(), true);  // unchanged, still applied
  EXPECT_EQ(app.tray()->visibility_changes(), before + 1);
}

TEST(KeepPlayingSet, OffBringsTheWindowForwardEveryTime) {
  WindowLifeApp app{WindowLifeApp::keep_playing_file_holding("0")};
  app.window().set_minimized(true);
  keep_playing_set(app.app(), false);  // already off: no file written, the window still comes forward
  EXPECT_FALSE(app.window().minimized());
  EXPECT_EQ(app.window().focus_requests(), 1);
  EXPECT_EQ(file_content(app.keep_playing_path()), "0");

  keep_playing_set(app.app(), true);
  EXPECT_EQ(app.window().focus_requests(), 1);
}

TEST(KeepPlayingSet, AFailingTrayChangesNothingElse) {
  WindowLifeApp app;
  ASSERT_TRUE(app.tray());
  app.tray()->fail_operations(true);
  keep_playing_set(app.app(), false);
  EXPECT_FALSE(background_state(app.app()).keep_playing);
  EXPECT_EQ(file_content(app.keep_playing_path()), "0");
  EXPECT_EQ(app.window().focus_requests(), 1);
}

TEST(KeepPlayingSet, AnUnwritableFolderKeepsTheChoiceInMemory) {
  WindowLifeApp app;
  // A file where the application's folder should be: neither the folder nor the file can be made.
  std::filesystem::create_directories(app.config_home());
  std::ofstream{app.keep_playing_path().parent_path()} << "in the way";
  keep_playing_set(app.app(), false);
  EXPECT_FALSE(background_state(app.app()).keep_playing);
  app.window().user_close();
  EXPECT_EQ(app.leaving_events(), 1);
}

}  // namespace
}  // namespace morvendel::shell
