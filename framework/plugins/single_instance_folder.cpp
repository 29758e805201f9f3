#include "framework/plugins/single_instance_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "framework/system/os_error.hpp"
#include "framework/system/paths.hpp"
#include "framework/system/unique_fd.hpp"

namespace morvendel::framework::plugins {
namespace {

bool is_private_folder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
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
  if (info.st_uid != geteuid()) return std::unexpected{folder.string() + " belongs to another user"};
  if ((info.st_mode & 07777) != 0700) return std::unexpected{folder.string() + " is open to other users"};
  return folder;
}

std::expected<std::filesystem::path, std::string> instance_folder(std::string_view identifier,
                                                                  const InstancePlaces& places) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    struct stat info {};
    if (::lstat(runtime, &info) == 0 && is_private_folder(info)) return std::filesystem::path{runtime};
  }
  auto shared = claim_private_folder(places.temp_root / (std::string{identifier} + "-" + std::to_string(geteuid())));
  if (shared) return shared;
  std::string reasons = shared.error();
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
