// Resolves the permission list when the program is built and writes it out as C++, so that a
// mistake in the manifests fails the build instead of the page's calls.
// Usage: morvendel-capability-gen <permissions folder> <output .cpp>
#include <cstdio>
#include <fstream>
#include <string>

#include "context/permissions/resolver.hpp"

namespace {

// A C++ string literal for any bytes: printable ASCII as is, everything else octal-escaped.
std::string literal(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", c);
      out += escaped;
    }
  }
  return out + "\"";
}

template <typename Range>
std::string literal_list(const Range& items) {
  std::string out = "{";
  for (const auto& item : items) out += "\n      " + literal(item) + ",";
  return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <permissions folder> <output .cpp>\n", argv[0]);
    return 2;
  }
  auto capability = morvendel::context::permissions::resolve_folder(argv[1]);
  if (!capability) {
    std::fprintf(stderr, "permission list: %s\n", capability.error().c_str());
    return 1;
  }
  std::ofstream out{argv[2], std::ios::trunc};
  out << "// Generated from context/permissions by morvendel-capability-gen.\n"
      << "#include \"context/permissions/resolved_capability.hpp\"\n\n"
      << "namespace morvendel::context {\n\n"
      << "framework::ResolvedCapability resolved_capability() {\n"
      << "  return framework::ResolvedCapability{\n"
      << "    .identifier = " << literal(capability->identifier) << ",\n"
      << "    .windows = " << literal_list(capability->windows) << ",\n"
      << "    .local = " << (capability->local ? "true" : "false") << ",\n"
      << "    .allowed_commands = " << literal_list(capability->allowed_commands) << ",\n"
      << "    .denied_commands = " << literal_list(capability->denied_commands) << ",\n"
      << "    .opener_url_scope = " << literal_list(capability->opener_url_scope) << ",\n"
      << "  };\n}\n\n}  // namespace morvendel::context\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "permission list: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
