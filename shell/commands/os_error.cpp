#include "shell/commands/os_error.hpp"

#include <cstring>

namespace morvendel::shell {

std::string os_error_text(int error_number) {
  char buffer[256];
  // The GNU strerror_r may return a static text instead of filling the buffer.
  const char* message = strerror_r(error_number, buffer, sizeof buffer);
  std::string text{message};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text + " (os error " + std::to_string(error_number) + ")";
}

}  // namespace morvendel::shell
