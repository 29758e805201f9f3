// Which addresses are the application's own: the command gate, the web view's navigation and the
// asset scheme all ask this.
#include "framework/channel/origin.hpp"

#include <gtest/gtest.h>

namespace morvendel::framework {
namespace {

TEST(AppOrigin, HoldsItsOwnAddressesAndNoLookAlike) {
  const AppOrigin origin{"app", "local"};
  EXPECT_EQ(origin.text(), "app://local");
  const std::pair<const char*, bool> cases[] = {
      {"app://local", true},
      {"app://local/", true},
      {"app://local/index.html", true},
      {"app://local?page=2", true},
      {"app://local#top", true},
      {"app://local.evil.example/", false},
      {"app://local@evil.example/", false},
      {"app://localhost/", false},
      {"app://loca", false},
      {"APP://local/", false},
      {"https://local/", false},
      {"/index.html", false},
      {"", false},
  };
  for (const auto& [url, held] : cases) EXPECT_EQ(origin.holds(url), held) << url;
}

TEST(AppOrigin, AnOriginNotSetHoldsNothing) {
  for (const AppOrigin& origin : {AppOrigin{}, AppOrigin{"app", ""}, AppOrigin{"", "local"}}) {
    for (const char* url : {"", "/", "/index.html", "://", "app://", "://local/"}) {
      EXPECT_FALSE(origin.holds(url)) << origin.text() << " " << url;
    }
  }
}

}  // namespace
}  // namespace morvendel::framework
