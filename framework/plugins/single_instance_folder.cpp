#include "framework/plugins/single_instance_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace morvendel::framework::plugins {
namespace {

bool is_private_folder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

}  // namespace

std::expected<std::filesystem::path, std::string> instance_folder(std::string_view identifier,
                                                                  const std::filesystem::path& temp_root) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    struct stat info {};
    if (lstat(runtime, &info) == 0 && is_private_folder(info)) return std::filesystem::path{runtime};
  }
  auto folder = temp_root / (std::string{identifier} + "-" + std::to_string(geteuid()));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected{"cannot create " + folder.string() + ": " + std::strerror(errno)};
  }
  // Someone else may have put something at this name first: only our own private folder will do.
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return std::unexpected{"cannot inspect " + folder.string() + ": " + std::strerror(errno)};
  if (!S_ISDIR(info.st_mode)) return std::unexpected{folder.string() + " is not a folder"};
  if (info.st_uid != geteuid()) return std::unexpected{folder.string() + " belongs to another user"};
  if ((info.st_mode & 07777) != 0700) return std::unexpected{folder.string() + " is open to other users"};
  return folder;
}

}  // namespace morvendel::framework::plugins
