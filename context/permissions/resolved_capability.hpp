#pragma once
#include "framework/channel/capability.hpp"

namespace morvendel::context {

// The one capability in force, resolved from the manifests when the program was built.
framework::ResolvedCapability resolved_capability();

}  // namespace morvendel::context
