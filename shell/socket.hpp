#pragma once
#include "framework/system/unique_fd.hpp"

namespace morvendel::shell {

// The relay's TCP socket: releasing it closes the descriptor without shutting it down.
using Socket = framework::UniqueFd;

}  // namespace morvendel::shell
