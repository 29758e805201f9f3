#pragma once
#include <string>

namespace morvendel::shell {

// The system's message for an error number followed by " (os error N)".
std::string os_error_text(int error_number);

}  // namespace morvendel::shell
