#pragma once
#include <string>
#include <vector>

namespace morvendel::framework {

// This process's command line, program name first, as the kernel recorded it.
std::vector<std::string> own_command_line();

}  // namespace morvendel::framework
