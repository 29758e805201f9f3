#pragma once
#include <string>
#include <string_view>

namespace morvendel::framework {

// Where the embedded files are served; the page's origin is "<scheme>://<host>".
struct AppOrigin {
  std::string scheme;
  std::string host;

  std::string text() const;
  // True when `url` is at this origin (exactly, not a look-alike host). An origin without a
  // scheme or host holds no URL.
  bool holds(std::string_view url) const;
};

}  // namespace morvendel::framework
