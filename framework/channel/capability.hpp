#pragma once
#include <set>
#include <string>
#include <vector>

namespace morvendel::framework {

// The one resolved permission set: which built-in framework commands the page may call,
// from which windows, and which URLs the link opener may open.
struct ResolvedCapability {
  std::string identifier;
  std::vector<std::string> windows;
  bool local = true;
  std::set<std::string> allowed_commands;  // "plugin:<plugin>|<command>"
  std::set<std::string> denied_commands;
  std::vector<std::string> opener_url_scope;  // glob patterns such as "https://*"
};

}  // namespace morvendel::framework
