#include "shell/setup.hpp"

namespace morvendel::shell {

std::expected<void, std::string> setup_app(const framework::AppHandle&) { return {}; }

}  // namespace morvendel::shell
