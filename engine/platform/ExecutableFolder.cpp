/*
 * Finds the running program's folder by reading the /proc/self/exe link, which the Linux kernel
 * points at the executable.
 */
#include "engine/platform/ExecutableFolder.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> ExecutableFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) {
    return std::nullopt;
  }
  return program.parent_path();
}

}  // namespace engine
