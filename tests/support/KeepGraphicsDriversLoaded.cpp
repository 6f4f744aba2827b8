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

// LeakSanitizer's check at exit walks each thread's dynamic TLS blocks, which Mesa's
// libraries allocate through __tls_get_addr; with llvmpipe's threads about, the sanitizer
// runtime of this compiler now and then crashes in that walk ("Tracer caught signal 11") after
// every test has passed. Not intercepting __tls_get_addr skips the walk; the blocks belong to
// the drivers kept loaded above, not to our code.
extern "C" const char* __lsan_default_options() {
  return "intercept_tls_get_addr=0";
}
