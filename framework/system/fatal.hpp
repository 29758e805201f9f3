#pragma once
#include <string_view>

namespace morvendel::framework {

// Broken invariants end the process here: the message goes to standard error, then abort.
[[noreturn]] void fatal(std::string_view message);

}  // namespace morvendel::framework
