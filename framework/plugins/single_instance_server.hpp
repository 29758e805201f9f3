#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/app/app.hpp"
#include "framework/system/unique_fd.hpp"

namespace morvendel::framework::plugins {

// Runs on the main thread with what a second start handed over.
using SecondStartCallback = std::function<void(const AppHandle&, const std::vector<std::string>& arguments,
                                               const std::string& working_folder)>;

// The running instance's side: holds the lock for its whole life and serves hand-overs on a
// thread of its own, every one at once, answering each that decodes and passing it on.
class HandOverServer {
 public:
  HandOverServer(UniqueFd lock, UniqueFd listener, std::filesystem::path socket_path, WeakAppHandle app,
                 SecondStartCallback on_second_start);
  HandOverServer(const HandOverServer&) = delete;
  HandOverServer& operator=(const HandOverServer&) = delete;
  ~HandOverServer();

 private:
  UniqueFd lock_;
  std::filesystem::path socket_path_;
  UniqueFd stop_;
  std::thread thread_;
};

}  // namespace morvendel::framework::plugins
