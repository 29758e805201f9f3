#include "framework/channel/top_frame_key.hpp"

namespace morvendel::framework {

bool TopFrameKey::introduce(const std::string& key) {
  if (key_ || key.size() < 32) return false;
  key_ = key;
  return true;
}

bool TopFrameKey::admits(const nlohmann::json& message) const {
  if (!key_) return false;
  auto key = message.find("key");
  return key != message.end() && key->is_string() && key->get_ref<const std::string&>() == *key_;
}

}  // namespace morvendel::framework
