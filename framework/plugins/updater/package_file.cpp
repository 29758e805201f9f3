#include "framework/plugins/updater/package_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace morvendel::framework::updater {
namespace {

std::unexpected<std::string> file_error(std::string_view what, int error) {
  return std::unexpected{"could not write the update package (" + std::string{what} + "): " + std::strerror(error)};
}

}  // namespace

std::expected<PackageFile, std::string> PackageFile::create() {
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  std::string name = (folder / "morvendel-update-XXXXXX").string();
  // mkostemp creates the file 0600: readable and writable by this user, runnable by nobody.
  UniqueFd file{mkostemp(name.data(), O_CLOEXEC)};
  if (file.get() < 0) return file_error("create", errno);
  return PackageFile{std::move(file), std::filesystem::path{name}};
}

PackageFile::PackageFile(PackageFile&& other) noexcept
    : file_{std::move(other.file_)},
      path_{std::exchange(other.path_, {})},
      size_{other.size_},
      keep_{std::exchange(other.keep_, true)} {}

PackageFile::~PackageFile() {
  if (keep_ || path_.empty()) return;
  file_.reset();
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::expected<void, std::string> PackageFile::append(std::span<const std::uint8_t> bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t count = ::write(file_.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return file_error("write", errno);
    written += static_cast<std::size_t>(count);
  }
  size_ += bytes.size();
  return {};
}

std::expected<void, std::string> PackageFile::with_content(
    const std::function<std::expected<void, std::string>(std::span<const std::uint8_t>)>& read) const {
  if (size_ == 0) return read({});
  void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file_.get(), 0);
  if (mapped == MAP_FAILED) return std::unexpected{"could not read the update package: " + std::string{std::strerror(errno)}};
  auto result = read({static_cast<const std::uint8_t*>(mapped), size_});
  munmap(mapped, size_);
  return result;
}

std::expected<std::filesystem::path, std::string> PackageFile::make_runnable() && {
  if (fsync(file_.get()) != 0) return file_error("sync", errno);
  if (fchmod(file_.get(), S_IRWXU) != 0) return file_error("permissions", errno);
  if (file_.close() != 0) return file_error("close", errno);
  keep_ = true;
  return path_;
}

std::expected<std::filesystem::path, std::string> write_private_package(std::span<const std::uint8_t> package) {
  auto file = PackageFile::create();
  if (!file) return std::unexpected{file.error()};
  if (auto written = file->append(package); !written) return std::unexpected{written.error()};
  return std::move(*file).make_runnable();
}

}  // namespace morvendel::framework::updater
