/*
 * Turns a hand-over into the JSON text sent over the socket, and back. Decoding takes only an
 * object with an "args" array of strings and a "cwd" string, and ignores any other members.
 */
#include "framework/plugins/single_instance_message.hpp"

#include <nlohmann/json.hpp>

namespace morvendel::framework::plugins {

std::string encode_hand_over(const HandOver& hand_over) {
  nlohmann::json message{{"args", hand_over.arguments}, {"cwd", hand_over.working_folder}};
  // Invalid UTF-8 in an argument or folder is replaced rather than thrown on, so encoding does not
  // fail on odd bytes.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<HandOver> decode_hand_over(const std::string& text) {
  // Parsing without exceptions gives a discarded value for bad text, which is no object, so it
  // ends in nothing.
  auto message = nlohmann::json::parse(text, nullptr, false);
  if (!message.is_object()) return std::nullopt;
  auto args = message.find("args");
  auto cwd = message.find("cwd");
  if (args == message.end() || !args->is_array() || cwd == message.end() || !cwd->is_string()) return std::nullopt;
  HandOver hand_over{.arguments = {}, .working_folder = cwd->get<std::string>()};
  for (const auto& argument : *args) {
    if (!argument.is_string()) return std::nullopt;
    hand_over.arguments.push_back(argument.get<std::string>());
  }
  return hand_over;
}

}  // namespace morvendel::framework::plugins
