#pragma once
#include <string>
#include <vector>

namespace morvendel::framework {

// This process's command line, program name first, as the kernel recorded it.
std::vector<std::string> own_command_line();

// Ends this process with `exit_code` at once, its standard streams flushed; no destructor runs.
[[noreturn]] void end_process_now(int exit_code);

}  // namespace morvendel::framework
