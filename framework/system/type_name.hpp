#pragma once
#include <string>
#include <typeinfo>

namespace morvendel::framework {

std::string demangled_name(const std::type_info& type);

template <typename T>
std::string type_name() {
  return demangled_name(typeid(T));
}

}  // namespace morvendel::framework
