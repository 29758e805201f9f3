#include "framework/app/context.hpp"

namespace morvendel::framework {

std::string SemanticVersion::text() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace morvendel::framework
