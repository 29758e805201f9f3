#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/plugins/updater/package_file.hpp"

namespace morvendel::framework::updater {

// What installing a verified update does outside this process: start the installer, then end
// the program. Behind an interface so that tests can watch both without losing the test process.
class InstallEffects {
 public:
  virtual ~InstallEffects() = default;
  // Starts `installer` with `arguments`, detached from this process; does not wait for it. The
  // installer inherits the file's lock, so that the file stays taken while it runs.
  virtual std::expected<void, std::string> start_installer(const RunnableInstaller& installer,
                                                           const std::vector<std::string>& arguments) = 0;
  // Ends the program at once with `exit_code`: no exit request, no handshake with the page.
  virtual void end_process(int exit_code) = 0;
};

// The real effects: posix_spawn into a new session (no shell), then _Exit.
class SystemInstallEffects final : public InstallEffects {
 public:
  std::expected<void, std::string> start_installer(const RunnableInstaller& installer,
                                                   const std::vector<std::string>& arguments) override;
  [[noreturn]] void end_process(int exit_code) override;
};

}  // namespace morvendel::framework::updater
