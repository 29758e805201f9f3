#include "framework/channel/origin.hpp"

namespace morvendel::framework {

std::string AppOrigin::text() const { return scheme + "://" + host; }

bool AppOrigin::holds(std::string_view url) const {
  if (scheme.empty() || host.empty()) return false;
  const std::string origin = text();
  if (!url.starts_with(origin)) return false;
  auto rest = url.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

}  // namespace morvendel::framework
