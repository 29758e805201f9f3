#include "framework/system/own_process.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace morvendel::framework {

std::vector<std::string> own_command_line() {
  std::ifstream cmdline{"/proc/self/cmdline", std::ios::binary};
  std::string raw{std::istreambuf_iterator<char>{cmdline}, {}};
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < raw.size();) {
    auto end = raw.find('\0', start);
    if (end == std::string::npos) end = raw.size();
    arguments.emplace_back(raw.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

void end_process_now(int exit_code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exit_code);
}

}  // namespace morvendel::framework
