// morvendel-embed-gen <dist-folder> <out.cpp>: compiles the web client's build output, less the
// files the desktop page never asks for, into a C++ source file that defines embedded_file_table().
#include <sodium.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "context/embed/gen/dist_folder.hpp"
#include "context/embed/gen/emit_source.hpp"
#include "context/embed/gen/table_model.hpp"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "morvendel-embed-gen: %s\n", message.c_str());
  return 1;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file.
bool write_file(const std::filesystem::path& target, const std::string& text) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: morvendel-embed-gen <dist-folder> <out.cpp>");
  if (sodium_init() < 0) return fail("libsodium did not initialise");

  const auto files = morvendel::embed::read_dist_folder(argv[1]);
  if (!files) return fail(files.error());
  const auto model = morvendel::embed::build_table_model(morvendel::embed::without_left_out(*files));
  if (!model) return fail(model.error());
  if (!write_file(argv[2], morvendel::embed::emit_table_source(*model))) {
    return fail(std::string("cannot write ") + argv[2]);
  }
  return 0;
}
