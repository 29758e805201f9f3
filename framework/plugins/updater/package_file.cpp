#include "framework/plugins/updater/package_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "framework/unique_fd.hpp"

namespace morvendel::framework::updater {
namespace {

std::unexpected<std::string> write_error(std::string_view what, int error) {
  return std::unexpected{"could not write the update package (" + std::string{what} + "): " + std::strerror(error)};
}


}  // namespace

std::expected<std::filesystem::path, std::string> write_private_package(std::span<const std::uint8_t> package) {
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  std::string name = (folder / "morvendel-update-XXXXXX").string();
  UniqueFd file{mkostemp(name.data(), O_CLOEXEC)};
  if (file.get() < 0) return write_error("create", errno);
  std::filesystem::path path{name};
  auto fail = [&](std::string_view what, int error_number) {
    file.close();
    std::filesystem::remove(path, error);
    return write_error(what, error_number);
  };
  if (fchmod(file.get(), S_IRWXU) != 0) return fail("permissions", errno);
  for (std::size_t written = 0; written < package.size();) {
    ssize_t count = ::write(file.get(), package.data() + written, package.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fail("write", errno);
    written += static_cast<std::size_t>(count);
  }
  if (fsync(file.get()) != 0) return fail("sync", errno);
  if (file.close() != 0) return fail("close", errno);
  return path;
}

}  // namespace morvendel::framework::updater
