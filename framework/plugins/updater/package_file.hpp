#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "framework/system/unique_fd.hpp"

namespace morvendel::framework::updater {

// A verified package that may run. While `in_use` is open the file is taken, and the clean-up at a
// later start leaves it alone; the installer inherits it, so the file stays taken while it runs.
struct RunnableInstaller {
  std::filesystem::path path;
  UniqueFd in_use;
};

// The downloaded package, written piece by piece to a new file in the temporary folder that only
// this user can read or write (0600). Nobody can run it until `make_runnable`, which comes after
// the package has been verified; a file never made runnable is removed with this object. The file
// is taken (a shared lock) from the start, so that the clean-up of another start never removes it
// while this one writes it.
class PackageFile {
 public:
  static std::expected<PackageFile, std::string> create();

  PackageFile(PackageFile&& other) noexcept;
  PackageFile& operator=(PackageFile&&) = delete;
  PackageFile(const PackageFile&) = delete;
  PackageFile& operator=(const PackageFile&) = delete;
  ~PackageFile();

  const std::filesystem::path& path() const { return path_; }

  std::expected<void, std::string> append(std::span<const std::uint8_t> bytes);
  // Hands `read` the whole content, mapped from the file rather than copied into memory.
  std::expected<void, std::string> with_content(
      const std::function<std::expected<void, std::string>(std::span<const std::uint8_t>)>& read) const;
  // Flushes and closes the file for writing and lets this user (alone) run it; the file stays from
  // now on, taken for as long as the answer's `in_use` is open.
  std::expected<RunnableInstaller, std::string> make_runnable() &&;

 private:
  PackageFile(UniqueFd file, std::filesystem::path path) : file_{std::move(file)}, path_{std::move(path)} {}
  UniqueFd file_;
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  bool keep_ = false;
};

// Writes `package` to a new PackageFile and makes it runnable (for installing a package at hand).
std::expected<RunnableInstaller, std::string> write_private_package(std::span<const std::uint8_t> package);

// Removes what earlier starts left in the temporary folder: a download cut short when the program
// was killed, and an installer that has finished. A package file still taken (being written, or
// an installer still running) stays.
void remove_stale_packages();

}  // namespace morvendel::framework::updater
