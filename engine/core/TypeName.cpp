/*
 * Turns compiler type names into readable ones through the C++ ABI's demangler, falling back to
 * the raw name when that fails, and cuts off namespaces.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortName(const std::string& qualifiedName) {
  // Template arguments may hold "::" too; only the part before them names the type.
  const size_t templateStart = qualifiedName.find('<');
  const size_t searchEnd =
      templateStart == std::string::npos ? qualifiedName.size() : templateStart;
  // For "game::Pool<ui::Item>" the search ends at the "<" and finds the first "::", giving
  // "Pool<ui::Item>".
  const size_t separator = qualifiedName.rfind("::", searchEnd);
  return separator == std::string::npos ? qualifiedName : qualifiedName.substr(separator + 2);
}

}  // namespace engine
