#include "framework/plugins/updater/install_effects.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace morvendel::framework::updater {
namespace {

class SpawnAttributes {
 public:
  SpawnAttributes() { ok_ = posix_spawnattr_init(&attributes_) == 0; }
  ~SpawnAttributes() {
    if (ok_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  bool ok() const { return ok_; }
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
  bool ok_ = false;
};

class SpawnFileActions {
 public:
  SpawnFileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnFileActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnFileActions(const SpawnFileActions&) = delete;
  SpawnFileActions& operator=(const SpawnFileActions&) = delete;
  bool ok() const { return ok_; }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

std::unexpected<std::string> spawn_error(int error) {
  return std::unexpected{"could not start the installer: " + std::string{std::strerror(error)}};
}

}  // namespace

std::expected<void, std::string> SystemInstallEffects::start_installer(const RunnableInstaller& installer,
                                                                       const std::vector<std::string>& arguments) {
  SpawnAttributes attributes;
  SpawnFileActions actions;
  if (!attributes.ok() || !actions.ok()) return spawn_error(ENOMEM);
  // Its own session, so that it outlives us and no signal meant for our group reaches it; a clean
  // signal mask, since the event loop's threads may block signals; no terminal input.
  sigset_t no_signals;
  sigemptyset(&no_signals);
  sigset_t all_signals;
  sigfillset(&all_signals);
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setsigmask(attributes.get(), &no_signals);
  posix_spawnattr_setsigdefault(attributes.get(), &all_signals);
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // Duplicating a descriptor onto itself clears its close-on-exec flag in the child alone.
  if (installer.in_use) posix_spawn_file_actions_adddup2(actions.get(), installer.in_use.get(), installer.in_use.get());

  std::string program = installer.path.string();
  std::vector<std::string> owned{program};
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  if (int error = posix_spawn(&child, program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
      error != 0) {
    return spawn_error(error);
  }
  return {};
}

void SystemInstallEffects::end_process(int exit_code) {
  std::fflush(nullptr);
  std::_Exit(exit_code);
}

}  // namespace morvendel::framework::updater
