#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvendel::framework {

// Tells the page's own calls from those of frames inside it, which the web view's message
// channel does not: the injected script runs in the top frame before any script of the page,
// introduces itself first with a key of its own, and sends the key with every call. A frame can
// reach the channel but never the key.
class TopFrameKey {
 public:
  // A new document begins: the next introduction is its top frame's.
  void forget() { key_.reset(); }
  // The first introduction of a document wins; a later one is refused.
  bool introduce(const std::string& key);
  bool admits(const nlohmann::json& message) const;

 private:
  std::optional<std::string> key_;
};

}  // namespace morvendel::framework
