#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace morvendel::framework::plugins {

// What a second start hands over to the running instance: one JSON object of its arguments
// ("args") and its working folder ("cwd"), sent as the whole of the connection's bytes.
struct HandOver {
  std::vector<std::string> arguments;
  std::string working_folder;
};

// A longer hand-over is dropped unread.
inline constexpr std::size_t max_hand_over_bytes = 64 * 1024;
// The running instance's one-byte answer to a hand-over it has taken.
inline constexpr char hand_over_acknowledgement = '\x06';

std::string encode_hand_over(const HandOver& hand_over);
// Nothing for bytes that are not such an object.
std::optional<HandOver> decode_hand_over(const std::string& text);

}  // namespace morvendel::framework::plugins
