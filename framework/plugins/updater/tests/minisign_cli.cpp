#include "minisign_cli.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace morvendel::framework::updater::testing {

std::string MinisignKey::public_base64() const { return to_base64(read_file(public_file)); }

MinisignKey generate_minisign_key(const std::filesystem::path& folder, std::string_view name) {
  MinisignKey key{folder / (std::string{name} + ".pub"), folder / (std::string{name} + ".key")};
  if (run_program({"minisign", "-G", "-W", "-p", key.public_file, "-s", key.secret_file}) != 0) {
    throw std::runtime_error{"minisign -G failed"};
  }
  return key;
}

std::string minisign_signature(const MinisignKey& key, std::string_view data, SignatureForm form,
                               const std::filesystem::path& folder, std::optional<std::string> trusted_comment) {
  auto file = folder / "to-sign";
  auto signature = folder / "to-sign.minisig";
  write_file(file, data);
  std::vector<std::string> command{"minisign", "-S", "-s", key.secret_file, "-m", file, "-x", signature};
  if (form == SignatureForm::legacy) command.emplace_back("-l");
  if (trusted_comment) {
    command.emplace_back("-t");
    command.push_back(std::move(*trusted_comment));
  }
  if (run_program(command) != 0) throw std::runtime_error{"minisign -S failed"};
  return to_base64(read_file(signature));
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in{path, std::ios::binary};
  return std::string{std::istreambuf_iterator<char>{in}, {}};
}

void write_file(const std::filesystem::path& path, std::string_view data) {
  std::ofstream out{path, std::ios::binary | std::ios::trunc};
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string to_base64(std::string_view data) {
  std::string text(sodium_base64_ENCODED_LEN(data.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

std::string from_base64(std::string_view text) {
  std::string data(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(data.data()), data.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    throw std::runtime_error{"not base64"};
  }
  data.resize(length);
  return data;
}

int run_program(const std::vector<std::string>& arguments) {
  std::vector<std::string> owned = arguments;
  std::vector<char*> argv;
  for (auto& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::filesystem::path make_temp_folder() {
  std::string name = (std::filesystem::temp_directory_path() / "morvendel-updater-test-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error{"mkdtemp failed"};
  return name;
}

}  // namespace morvendel::framework::updater::testing
