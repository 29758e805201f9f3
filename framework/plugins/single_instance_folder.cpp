#include "framework/plugins/single_instance_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "framework/system/os_error.hpp"
#include "framework/system/paths.hpp"
#include "framework/system/unique_fd.hpp"

namespace morvendel::framework::plugins {
namespace {

// Why the folder at `folder`, found as `info`, is no private folder of this user; nothing when it is.
std::optional<std::string> why_not_private(const std::filesystem::path& folder, const struct stat& info) {
  if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
  if (info.st_uid != geteuid()) return folder.string() + " belongs to another user";
  if ((info.st_mode & 07777) != 0700) return folder.string() + " is open to other users";
  return std::nullopt;
}

// $XDG_RUNTIME_DIR as it stands, a link not followed: the session's own folder, made for it.
std::expected<std::filesystem::path, std::string> runtime_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return std::unexpected{std::string{"XDG_RUNTIME_DIR is not set"}};
  if (runtime[0] != '/') return std::unexpected{std::string{"XDG_RUNTIME_DIR is not an absolute path"}};
  std::filesystem::path folder{runtime};
  struct stat info {};
  if (::lstat(runtime, &info) != 0) return std::unexpected{os_error("cannot inspect " + folder.string())};
  if (auto why = why_not_private(folder, info)) return std::unexpected{*why};
  return folder;
}

}  // namespace

InstancePlaces default_instance_places(std::string_view identifier) {
  return {.temp_root = "/tmp", .own_folder = cache_app_dir(identifier) / "instance"};
}

std::expected<std::filesystem::path, std::string> claim_private_folder(const std::filesystem::path& folder) {
  bool made = ::mkdir(folder.c_str(), 0700) == 0;
  if (!made && errno != EEXIST) return std::unexpected{os_error("cannot create " + folder.string())};
  // A folder made just now is ours, and in a sticky folder nobody else can replace it; the
  // process's file mode mask must neither leave it open nor shut us out before we open it.
  if (made) ::chmod(folder.c_str(), 0700);
  // Whoever was there first decides what stands at the name: only our own private folder will do.
  UniqueFd opened{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  if (!opened) {
    if (errno == ELOOP || errno == ENOTDIR) return std::unexpected{folder.string() + " is not a folder"};
    return std::unexpected{os_error("cannot open " + folder.string())};
  }
  struct stat info {};
  if (::fstat(opened.get(), &info) != 0) return std::unexpected{os_error("cannot inspect " + folder.string())};
  if (auto why = why_not_private(folder, info)) return std::unexpected{*why};
  return folder;
}

std::expected<std::filesystem::path, std::string> instance_folder(std::string_view identifier,
                                                                  const InstancePlaces& places) {
  auto runtime = runtime_folder();
  if (runtime) return runtime;
  auto shared = claim_private_folder(places.temp_root / (std::string{identifier} + "-" + std::to_string(geteuid())));
  if (shared) return shared;
  std::string reasons = runtime.error() + "; " + shared.error();
  if (!places.own_folder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(places.own_folder.parent_path(), ignored);
    auto own = claim_private_folder(places.own_folder);
    if (own) return own;
    reasons += "; " + own.error();
  }
  return std::unexpected{reasons};
}

}  // namespace morvendel::framework::plugins
