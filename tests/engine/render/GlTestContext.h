#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <dlfcn.h>

namespace testing_support {

// A hidden SDL window with an OpenGL ES 3.0 context, for tests that render. Uses the
// offscreen video driver (no display needed) unless SDL_VIDEODRIVER says otherwise. When no
// context can be made, ok() is false and failure() says why, so tests can skip.
class GlTestContext {
 public:
  GlTestContext(int width, int height) : width_(width), height_(height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      failure_ = std::string("SDL video: ") + SDL_GetError();
      return;
    }
    videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ =
        SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      failure_ = std::string("no GL window: ") + SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      failure_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
      return;
    }
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    PinDriverLibraries();
  }

  ~GlTestContext() {
    if (context_ != nullptr) {
      SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
      SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;

  bool ok() const { return context_ != nullptr; }
  const std::string& failure() const { return failure_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

 private:
  // SDL unloads the GL driver when the window goes, and the driver keeps some allocations
  // for the life of the process; pinned in memory, the leak checker can name the driver's
  // libraries at exit, where tests/lsan.supp excuses them (and only them).
  static void PinDriverLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
      const size_t path = line.find('/');
      if (path == std::string::npos) {
        continue;
      }
      const std::string library = line.substr(path);
      for (const char* driver :
           {"/dri/", "libEGL", "libGLESv2", "libGLdispatch", "libglapi", "libgbm", "libLLVM"}) {
        if (library.find(driver) != std::string::npos) {
          dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
      }
    }
  }

  int width_;
  int height_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string failure_;
};

}  // namespace testing_support
