#include "framework/plugins/single_instance_plugin.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "framework/plugins/single_instance_client.hpp"
#include "framework/plugins/single_instance_socket.hpp"
#include "framework/system/os_error.hpp"
#include "framework/system/own_process.hpp"

namespace morvendel::framework::plugins {
namespace {

std::string own_working_folder() {
  std::error_code error;
  auto folder = std::filesystem::current_path(error);
  return error ? std::string{} : folder.string();
}

}  // namespace

SingleInstancePlugin::SingleInstancePlugin(Callback on_second_instance)
    : SingleInstancePlugin{std::move(on_second_instance), end_process_now} {}

SingleInstancePlugin::SingleInstancePlugin(Callback on_second_instance, EndProcess end_process,
                                           std::optional<InstancePlaces> places)
    : on_second_instance_{std::move(on_second_instance)},
      end_process_{std::move(end_process)},
      places_{std::move(places)} {}

SingleInstancePlugin::~SingleInstancePlugin() = default;

std::expected<void, std::string> SingleInstancePlugin::setup(const AppHandle& app) {
  const auto& identifier = app.context().identifier;
  auto folder = instance_folder(identifier, places_ ? *places_ : default_instance_places(identifier));
  // Without a private folder no start can find another: two copies would share one profile, and
  // each would overwrite what the other stored. Another user's name in the temporary folder alone
  // never comes to this, since the runtime and the own folder are this user's.
  if (!folder) return std::unexpected{"no private folder for the guard against a second copy: " + folder.error()};
  auto guarded = guard_in(app, *folder);
  // The process has ended by now, unless a test keeps it: then nothing more is built.
  if (guarded == Guard::handed_over) return std::unexpected{std::string{"this start was for the running instance"}};
  if (guarded) return {};
  // A private folder was there, so this is a fault of the system (no lock, no socket) rather than
  // another copy: this one runs without the guard rather than not at all.
  std::fprintf(stderr, "%s cannot make sure that only one copy of it runs (%s); starting all the same.\n",
               app.context().display_name.c_str(), guarded.error().c_str());
  std::fflush(stderr);
  return {};
}

std::expected<SingleInstancePlugin::Guard, std::string> SingleInstancePlugin::guard_in(
    const AppHandle& app, const std::filesystem::path& folder) {
  const auto& identifier = app.context().identifier;
  auto lock_path = folder / (identifier + ".lock");
  auto socket_path = folder / (identifier + ".sock");

  UniqueFd lock{::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
  if (!lock) return std::unexpected{os_error("cannot open " + lock_path.string())};
  if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return std::unexpected{os_error("cannot lock " + lock_path.string())};
    auto handed = hand_over_to_running_instance(socket_path, {own_command_line(), own_working_folder()});
    if (!handed) {
      // Another start holds the lock, so this one cannot run either: say so and end, plainly.
      std::fprintf(stderr, "%s is already running, but it did not take over this start: %s\n",
                   app.context().display_name.c_str(), handed.error().c_str());
      end_process_(1);
      return Guard::handed_over;
    }
    end_process_(0);
    return Guard::handed_over;
  }

  // The lock is ours: a socket left at the name belongs to an instance that was killed.
  auto address = socket_address(socket_path);
  if (!address) return std::unexpected{address.error()};
  if (::unlink(socket_path.c_str()) != 0 && errno != ENOENT) {
    return std::unexpected{os_error("cannot remove " + socket_path.string())};
  }
  UniqueFd listener{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
  if (!listener) return std::unexpected{os_error("cannot create a socket")};
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
    return std::unexpected{os_error("cannot bind " + socket_path.string())};
  }
  ::chmod(socket_path.c_str(), 0600);
  if (::listen(listener.get(), 8) != 0) return std::unexpected{os_error("cannot listen on " + socket_path.string())};
  server_ = std::make_unique<HandOverServer>(std::move(lock), std::move(listener), std::move(socket_path),
                                             app.downgrade(), on_second_instance_);
  return Guard::primary;
}

}  // namespace morvendel::framework::plugins
