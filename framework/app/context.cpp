/*
 * Builds the text forms of a version and of an error that ends the run.
 */
#include "framework/app/context.hpp"

namespace morvendel::framework {

std::string SemanticVersion::text() const {
  // For example, major 1, minor 4 and patch 0 give "1.4.0".
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

std::string run_error_text(std::string_view display_name, std::string_view error) {
  return "error while running " + std::string{display_name} + ": " + std::string{error};
}

}  // namespace morvendel::framework
