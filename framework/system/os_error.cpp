#include "framework/system/os_error.hpp"

#include <cerrno>
#include <cstring>

namespace morvendel::framework {

std::string os_error(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace morvendel::framework
