#pragma once
#include <expected>
#include <filesystem>
#include <string>

#include "framework/plugins/single_instance_message.hpp"

namespace morvendel::framework::plugins {

// A second start's side: connects to the running instance's socket (trying again for a while if
// it does not listen yet), makes sure that this user serves it, sends the hand-over and waits for
// the acknowledgement.
std::expected<void, std::string> hand_over_to_running_instance(const std::filesystem::path& socket_path,
                                                              const HandOver& hand_over);

}  // namespace morvendel::framework::plugins
