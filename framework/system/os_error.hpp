#pragma once
#include <string>

namespace morvendel::framework {

// `what`, then ": " and the system's message for the current errno.
std::string os_error(const std::string& what);

}  // namespace morvendel::framework
