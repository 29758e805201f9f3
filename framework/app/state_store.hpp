#pragma once
#include <any>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "framework/system/fatal.hpp"
#include "framework/system/type_name.hpp"

namespace morvendel::framework {

// Typed records shared by every handler, found by their type. A record is placed once and lives
// as long as the application; handlers only ever get references to it.
class StateStore {
 public:
  template <typename T>
  void manage(std::unique_ptr<T> record) {
    std::lock_guard lock{mutex_};
    auto [_, inserted] = records_.try_emplace(std::type_index{typeid(T)}, std::shared_ptr<T>{std::move(record)});
    if (!inserted) fatal("state already managed for " + type_name<T>());
  }

  template <typename T>
  T& state() const {
    std::lock_guard lock{mutex_};
    auto found = records_.find(std::type_index{typeid(T)});
    if (found == records_.end()) fatal("state() called before manage() for " + type_name<T>());
    auto* record = std::any_cast<std::shared_ptr<T>>(&found->second);
    if (record == nullptr) fatal("state() called before manage() for " + type_name<T>());
    return **record;
  }

  template <typename T>
  bool has() const {
    std::lock_guard lock{mutex_};
    return records_.contains(std::type_index{typeid(T)});
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::type_index, std::any> records_;
};

}  // namespace morvendel::framework
