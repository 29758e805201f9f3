#include "framework/origin.hpp"

namespace morvendel::framework {

bool is_app_origin_url(std::string_view url) {
  if (!url.starts_with(app_origin)) return false;
  auto rest = url.substr(app_origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

}  // namespace morvendel::framework
