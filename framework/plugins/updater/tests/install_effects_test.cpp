#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "framework/plugins/updater/install_effects.hpp"
#include "framework/plugins/updater/package_file.hpp"
#include "framework/plugins/updater_plugin.hpp"
#include "updater_flow_fixture.hpp"

namespace morvendel::framework::updater::testing {
namespace {

// An installer that writes down its arguments, its own pid and its session id, then leaves.
std::string recording_installer(const std::filesystem::path& record) {
  return "#!/bin/sh\n"
         "args=\"$*\"\n"
         "set -- $(cat /proc/$$/stat)\n"
         "printf '%s\\n%s\\n%s\\n' \"$args\" \"$1\" \"$6\" > '" + record.string() + ".part'\n"
         "mv '" + record.string() + ".part' '" + record.string() + "'\n";
}

// The record's lines, once the installer has written it.
std::vector<std::string> wait_for_record(const std::filesystem::path& record) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds{10});
  }
  std::vector<std::string> lines;
  std::string text = read_file(record);
  for (std::size_t start = 0; start < text.size();) {
    auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

using InstallEffectsTest = UpdaterFlow;

TEST_F(InstallEffectsTest, StartsTheInstallerInItsOwnSessionWithItsArguments) {
  auto record = folder_ / "record";
  auto installer = write_private_package(bytes_of(recording_installer(record)));
  ASSERT_TRUE(installer) << installer.error();
  EXPECT_EQ(std::filesystem::status(installer->path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  SystemInstallEffects effects;
  auto started = effects.start_installer(*installer, {"--passive"});
  ASSERT_TRUE(started) << started.error();
  auto lines = wait_for_record(record);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "--passive");
  EXPECT_EQ(lines[1], lines[2]) << "the installer leads its own session";
  EXPECT_NE(lines[2], std::to_string(getsid(0)));
}

// The installer stays in the temporary folder when the program ends; the next start removes it,
// but not while it still runs.
TEST_F(InstallEffectsTest, TheNextStartRemovesAnInstallerOnceItHasEnded) {
  auto release = folder_ / "release";
  auto installer = write_private_package(
      bytes_of("#!/bin/sh\nwhile [ ! -e '" + release.string() + "' ]; do sleep 0.05; done\n"));
  ASSERT_TRUE(installer) << installer.error();
  auto started = SystemInstallEffects{}.start_installer(*installer, {"--passive"});
  ASSERT_TRUE(started) << started.error();
  installer->in_use.reset();  // the program ends at once, and lets go of it

  start_app();
  app_.reset();  // the plugin's clean-up has ended with it
  EXPECT_TRUE(std::filesystem::exists(installer->path)) << "removed while the installer ran";

  std::ofstream{release} << "done";
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (std::filesystem::exists(installer->path) && std::chrono::steady_clock::now() < deadline) {
    start_app();
    app_.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  EXPECT_FALSE(std::filesystem::exists(installer->path));
}

TEST_F(InstallEffectsTest, TheCleanUpLeavesADownloadUnderWayAndRemovesOneCutShort) {
  auto writing = PackageFile::create();
  ASSERT_TRUE(writing) << writing.error();
  ASSERT_TRUE(writing->append(bytes_of("the first half of a package")));
  // Files of the same family that nobody holds: a download that was killed, and one made a moment
  // ago whose start has not taken it yet.
  auto folder = writing->path().parent_path();
  auto cut_short = folder / (writing->path().filename().string() + "-killed");
  std::ofstream{cut_short} << "the first half of another";
  auto just_made = folder / (writing->path().filename().string() + "-new");
  std::ofstream{just_made};

  remove_stale_packages();
  EXPECT_TRUE(std::filesystem::exists(writing->path())) << "removed while it was being written";
  EXPECT_FALSE(std::filesystem::exists(cut_short));
  EXPECT_TRUE(std::filesystem::exists(just_made));
  std::filesystem::remove(just_made);
}

TEST_F(InstallEffectsTest, AnInstallerThatCannotRunIsAnError) {
  SystemInstallEffects effects;
  auto started = effects.start_installer({folder_ / "no-such-installer", UniqueFd{}}, {"--passive"});
  ASSERT_FALSE(started);
  EXPECT_TRUE(started.error().starts_with("could not start the installer: ")) << started.error();
}

// The whole path with the real effects: the check, the download, the verification, the
// installer started with the passive flag, and the process ending with code 0 at once.
TEST_F(InstallEffectsTest, InstallingEndsTheProcessWithCodeZero) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's server and folders
  auto record = folder_ / "record";
  auto package = recording_installer(record);
  serve_manifest("1.6.20", sign(package));
  serve_package(package);
  EXPECT_EXIT(
      {
        start_app(settings({server_.url("/latest.json")}), TransportPolicy::http_allowed,
                  std::make_shared<SystemInstallEffects>());
        if (!call("plugin:updater|check")->has_value()) std::_Exit(3);
        start_call("plugin:updater|download_and_install", {{"onEvent", 1}});
        pump_until([] { return false; }, std::chrono::seconds{10});
        std::_Exit(4);  // still alive: the install did not end the process
      },
      ::testing::ExitedWithCode(0), "");
  auto lines = wait_for_record(record);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "--passive");
  EXPECT_EQ(lines[1], lines[2]);
}

TEST_F(InstallEffectsTest, EndingTheProcessUsesTheGivenCode) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(SystemInstallEffects{}.end_process(0), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(SystemInstallEffects{}.end_process(5), ::testing::ExitedWithCode(5), "");
}

}  // namespace
}  // namespace morvendel::framework::updater::testing
