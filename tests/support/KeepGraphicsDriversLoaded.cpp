// Linked into test programs that open a GL context, and into the game in a sanitizer
// build. SDL unloads Mesa's EGL and gallium driver libraries when it shuts down, and the
// memory those libraries' globals still point to then shows up in LeakSanitizer's report
// as leaked from an unknown module. Keeping the libraries loaded for the life of the
// process keeps that memory reachable, so a leak report names only what really leaked.
#include <string>

#include <dlfcn.h>
#include <limits.h>

namespace {

void* KeepLoaded(const std::string& library) {
  return dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

const bool kDriversKept = [] {
  for (const char* library : {"libEGL.so.1", "libGLESv2.so.2", "libglapi.so.0"}) {
    KeepLoaded(library);
  }
  // The software rasteriser lives beside Mesa's EGL library, in dri/.
  if (void* mesa = KeepLoaded("libEGL_mesa.so.0")) {
    char origin[PATH_MAX] = {};
    if (dlinfo(mesa, RTLD_DI_ORIGIN, origin) == 0) {
      KeepLoaded(std::string(origin) + "/dri/swrast_dri.so");
      KeepLoaded(std::string(origin) + "/dri/kms_swrast_dri.so");
    }
  }
  return true;
}();

}  // namespace
