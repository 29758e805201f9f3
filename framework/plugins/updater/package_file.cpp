#include "framework/plugins/updater/package_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

namespace morvendel::framework::updater {
namespace {

constexpr std::string_view package_prefix = "morvendel-update-";

std::unexpected<std::string> file_error(std::string_view what, int error) {
  return std::unexpected{"could not write the update package (" + std::string{what} + "): " + std::strerror(error)};
}

std::filesystem::path package_folder() {
  std::error_code error;
  auto folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path{"/tmp"} : folder;
}

// Every holder takes the file shared; the clean-up asks for it alone, and so never gets it while
// anyone holds it.
bool take_shared(int descriptor) {
  for (;;) {
    if (::flock(descriptor, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

std::expected<PackageFile, std::string> PackageFile::create() {
  std::string name = (package_folder() / (std::string{package_prefix} + "XXXXXX")).string();
  // mkostemp creates the file 0600: readable and writable by this user, runnable by nobody.
  UniqueFd file{mkostemp(name.data(), O_CLOEXEC)};
  if (file.get() < 0) return file_error("create", errno);
  PackageFile package{std::move(file), std::filesystem::path{name}};
  if (!take_shared(package.file_.get())) return file_error("lock", errno);
  return package;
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

std::expected<RunnableInstaller, std::string> PackageFile::make_runnable() && {
  if (fsync(file_.get()) != 0) return file_error("sync", errno);
  if (fchmod(file_.get(), S_IRWXU) != 0) return file_error("permissions", errno);
  // A file open for writing cannot be run: the lock moves to a descriptor that only reads, taken
  // before the writing one lets go, so that the file is never free in between.
  UniqueFd in_use{::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
  if (!in_use) return file_error("reopen", errno);
  if (!take_shared(in_use.get())) return file_error("lock", errno);
  if (file_.close() != 0) return file_error("close", errno);
  keep_ = true;
  return RunnableInstaller{path_, std::move(in_use)};
}

std::expected<RunnableInstaller, std::string> write_private_package(std::span<const std::uint8_t> package) {
  auto file = PackageFile::create();
  if (!file) return std::unexpected{file.error()};
  if (auto written = file->append(package); !written) return std::unexpected{written.error()};
  return std::move(*file).make_runnable();
}

void remove_stale_packages() {
  std::error_code error;
  std::filesystem::directory_iterator entries{package_folder(), error};
  for (; !error && entries != std::filesystem::directory_iterator{}; entries.increment(error)) {
    const auto& path = entries->path();
    if (!path.filename().string().starts_with(package_prefix)) continue;
    // Only a plain file of this user's that nobody holds: never through a link, never another's.
    UniqueFd file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat info {};
    if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
    // Another start's package is made before it is taken: an empty file of the last minute may be
    // one whose lock is about to come. Left here, it goes at a later start.
    if (info.st_size == 0 && std::time(nullptr) - info.st_mtime < 60) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace morvendel::framework::updater
