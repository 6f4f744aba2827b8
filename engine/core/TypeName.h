#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The demangled, namespace-qualified name of a type ("game::GameConfiguration").
std::string DemangledName(const std::type_info& type);
// The name without its namespaces ("GameConfiguration").
std::string ShortName(const std::string& qualifiedName);

template <typename T>
std::string TypeName() {
  return DemangledName(typeid(T));
}
template <typename T>
std::string ShortTypeName() {
  return ShortName(TypeName<T>());
}

}  // namespace engine
