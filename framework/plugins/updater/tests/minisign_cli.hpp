#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvendel::framework::updater::testing {

// Debian's `minisign` command, for making real keys and signatures at test time.
struct MinisignKey {
  std::filesystem::path public_file;
  std::filesystem::path secret_file;
  // The base64 of the whole public-key file, as the updater's settings carry it.
  std::string public_base64() const;
};

enum class SignatureForm { legacy, prehashed };

MinisignKey generate_minisign_key(const std::filesystem::path& folder, std::string_view name);
// Signs `data` and returns the base64 of the whole .minisig file; without a trusted comment,
// minisign writes its own (a timestamp and the file's name).
std::string minisign_signature(const MinisignKey& key, std::string_view data, SignatureForm form,
                               const std::filesystem::path& folder,
                               std::optional<std::string> trusted_comment = std::nullopt);

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view data);
std::string to_base64(std::string_view data);
std::string from_base64(std::string_view text);
// Runs a program (no shell) with standard input from /dev/null; returns its exit status.
int run_program(const std::vector<std::string>& arguments);
std::filesystem::path make_temp_folder();

}  // namespace morvendel::framework::updater::testing
