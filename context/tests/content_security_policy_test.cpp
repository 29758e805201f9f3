#include "context/content_security_policy.hpp"

#include <gtest/gtest.h>

namespace morvendel::context {
namespace {

TEST(ContentSecurityPolicy, ThePageMayConnectOnlyToItselfItsChannelAndTheSite) {
  struct Case {
    const char* origin;
    const char* connect_src;
  };
  const Case cases[] = {
      {"https://morvendel.example", "connect-src 'self' ipc: https://morvendel.example wss://morvendel.example;"},
      {"http://127.0.0.1:28380", "connect-src 'self' ipc: http://127.0.0.1:28380 ws://127.0.0.1:28380;"},
  };
  for (const auto& c : cases) {
    auto policy = content_security_policy(c.origin);
    ASSERT_TRUE(policy.has_value()) << policy.error();
    EXPECT_EQ(*policy, std::string{"default-src 'self'; "} + c.connect_src +
                           " img-src 'self' data: https:; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
                           "script-src 'self'");
    // Nothing of ours serves a loopback address, so the page is given none to reach.
    EXPECT_EQ(policy->find("localhost"), std::string::npos) << *policy;
  }
}

TEST(ContentSecurityPolicy, AnOriginThatIsNotSchemeAndHostIsRefused) {
  for (const char* origin : {"ftp://morvendel.example", "https://", "https://morvendel.example/path",
                             "https://morvendel.example; script-src *", "morvendel.example"}) {
    EXPECT_FALSE(content_security_policy(origin).has_value()) << origin;
  }
}

}  // namespace
}  // namespace morvendel::context
