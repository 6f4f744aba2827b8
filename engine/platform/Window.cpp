/*
 * Opens the game's SDL window with its GL context, and answers for its sizes, pointer and pacing.
 * Create tries the context requests in order and gives a filled State to the private constructor,
 * so the other methods use the window and context without checking them. A shown phone's profile,
 * kept in State, changes the units that windowSize, pointerScale and safeAreaInsets work in.
 * ApplyCursor and SetTextInputActive compare a request with the last applied one and call SDL only
 * on a change.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kGlVersionQuery = 0x1F02;  // GL_VERSION, without pulling in a GL header here

struct ContextRequest {
  GraphicsApi api;
  int profile;
  int major;
  int minor;
};

// Phones speak ES 3.0; a desktop driver without ES still has 3.3 core.
constexpr ContextRequest kContextRequests[] = {
    {GraphicsApi::OpenGLES, SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
    {GraphicsApi::OpenGL, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
};

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL would otherwise try every back end it has (a bare console, say) before failing with a
// message that does not help a player.
// A shown phone's window: its shape, as large as fits on nine tenths of the desktop, never
// larger than the phone itself.
PixelSize DeviceWindowSize(const DeviceProfile& device) {
  // These values stay in place when SDL cannot tell the desktop's usable area.
  SDL_Rect usable{0, 0, 1280, 720};
  SDL_GetDisplayUsableBounds(0, &usable);
  // One factor for both sides keeps the phone's shape. A 2400x1080 phone on a usable 1920x1040
  // desktop: 0.9 * 1920 / 2400 = 0.72 and 0.9 * 1040 / 1080 = 0.87, so 0.72 wins and the window is
  // 1728x778.
  const float fit = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / device.width,
                              0.9f * static_cast<float>(usable.h) / device.height});
  return {std::max(1, static_cast<int>(std::lround(device.width * fit))),
          std::max(1, static_cast<int>(std::lround(device.height * fit)))};
}

bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL_VIDEODRIVER counts too, since it names a back end outright, and one such as SDL's dummy
  // driver needs no display.
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") ||
         EnvironmentSet("SDL_VIDEODRIVER");
#else
  return true;
#endif
}

Result<std::unique_ptr<Window>> Fail(std::string message) {
  Log::Error("{}", message);
  return Result<std::unique_ptr<Window>>::Failure(std::move(message));
}

void ReleaseVideo() {
  // SDL counts the users of each subsystem, so video stays up while another user holds it.
  // SDL_WasInit(0) returns all the subsystems still running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(0) == 0) {
    SDL_Quit();  // the last user of SDL frees what the subsystems leave behind
  }
}

// "OpenGL ES 3.2 Mesa 22.3.6" or "4.6 (Core Profile) Mesa 22.3.6".
GraphicsContextInfo ReadContextInfo(GraphicsApi asked) {
  // Without a readable version string the answer stays the API that was asked for, with version
  // 0.0.
  GraphicsContextInfo info{asked, 0, 0};
  using GetString = const unsigned char* (*)(unsigned int);
  // Needs a current context; SDL_GL_CreateContext has just made the new one current when Create
  // calls this.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* version =
      getString != nullptr ? reinterpret_cast<const char*>(getString(kGlVersionQuery)) : nullptr;
  if (version == nullptr) {
    return info;
  }
  std::string_view text(version);
  constexpr std::string_view kEsPrefix = "OpenGL ES ";
  if (text.starts_with(kEsPrefix)) {
    info.api = GraphicsApi::OpenGLES;
    text.remove_prefix(kEsPrefix.size());
  }
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that is not a digit: "3.2 Mesa" gives major 3, stops at
  // the dot, then gives minor 2. Text that does not start with a number leaves both at 0.
  auto [afterMajor, majorError] = std::from_chars(text.data(), end, info.majorVersion);
  if (majorError == std::errc() && afterMajor != end && *afterMajor == '.') {
    (void)std::from_chars(afterMajor + 1, end, info.minorVersion);
  }
  return info;
}

}  // namespace

// Owns the raw SDL handles, which ~Window frees, and keeps SDL's types out of the header.
struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GraphicsContextInfo contextInfo;
  bool vsync = false;
  int frameRateCap = 0;
  // What was last applied, so unchanged requests cost nothing.
  CursorLockMode appliedLockMode = CursorLockMode::None;
  // Starts true because SDL shows the cursor by default; a first request to hide it is then seen
  // as a change.
  bool appliedVisible = true;
  bool textInputActive = false;
  bool lockUnsupportedLogged = false;
  std::optional<DeviceProfile> device;
};

Result<std::unique_ptr<Window>> Window::Create(const WindowSettings& settings) {
  if (!HasDisplay()) {
    return Fail(std::string(kNoDisplayMessage));
  }
  // Phones turn the game with the device, but only between the two landscape sides.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Fail(
        fmt::format("skirmish: cannot open a window ({}); run with --headless to play "
                    "without a window",
                    SDL_GetError()));
  }

  auto state = std::make_unique<State>();
  state->device = settings.device;
  PixelSize size{settings.width, settings.height};
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  // The phone's shape replaces the width and height settings, and the resizable flag is left out
  // so that dragging an edge cannot change that shape.
  if (settings.device) {
    size = DeviceWindowSize(*settings.device);
  } else if (settings.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  if (settings.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  std::string lastError;
  for (const ContextRequest& request : kContextRequests) {
    // The attributes choose the framebuffer, so each attempt needs its own window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    state->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (state->window == nullptr) {
      lastError = SDL_GetError();
      // The next request may still succeed, since the framebuffer and profile attributes can be
      // what made the window fail.
      continue;
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (state->context != nullptr) {
      state->contextInfo = ReadContextInfo(request.api);
      break;
    }
    lastError = SDL_GetError();
    // The window was made for this request's attributes, so it goes before the next attempt.
    // Clearing the pointer leaves no dangling handle if that attempt fails.
    SDL_DestroyWindow(state->window);
    state->window = nullptr;
  }
  // The loop has already destroyed any window by now, so only the video subsystem is left to
  // release. The message carries the error of the last attempt.
  if (state->context == nullptr) {
    ReleaseVideo();
    return Fail(
        fmt::format("skirmish: cannot create an OpenGL ES 3.0 or OpenGL 3.3 context ({}); "
                    "run with --headless to play without a window",
                    lastError));
  }

  // Vsync when asked and the driver agrees; otherwise swaps return at once.
  state->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!state->vsync) {
    SDL_GL_SetSwapInterval(0);
  }
  if (settings.vsync && !state->vsync) {
    Log::Info("vsync is not available here; frames are paced by the frame-rate cap only");
  }
  // A negative cap becomes 0, which means none.
  state->frameRateCap = settings.frameRateCap > 0 ? settings.frameRateCap : 0;
  // Desktop SDL starts with text input on; ours is off until a text field asks for it.
  SDL_StopTextInput();
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The context goes before the window it was made for, and the video subsystem goes last because
// both depend on it.
Window::~Window() {
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_GL_DeleteContext(state_->context);
  SDL_DestroyWindow(state_->window);
  ReleaseVideo();
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(state_->window);
}

PixelSize Window::drawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(state_->window, &size.width, &size.height);
  return size;
}

PixelSize Window::windowSize() const {
  if (const auto& device = state_->device) {
    // The lower bound keeps a zero or negative density from breaking the division. With the
    // default profile, 2400x1080 at density 3 gives 800x360 points.
    const float density = std::max(device->pixelDensity, 1e-3f);
    return {static_cast<int>(std::lround(device->width / density)),
            static_cast<int>(std::lround(device->height / density))};
  }
  PixelSize size;
  SDL_GetWindowSize(state_->window, &size.width, &size.height);
  return size;
}

float Window::pixelDensity() const {
  const PixelSize window = windowSize();
  // A window without width would divide by zero, so the scale falls back to 1.
  if (window.width <= 0) {
    return 1.0f;
  }
  return static_cast<float>(drawableSize().width) / static_cast<float>(window.width);
}

float Window::pointerScale() const {
  int realWidth = 0;
  int realHeight = 0;
  // Asks SDL for the real window, since windowSize gives points for a shown phone. With a real
  // width of 1728 and 800 points the scale is 0.463, so a pointer at 864 lands on 400.
  SDL_GetWindowSize(state_->window, &realWidth, &realHeight);
  if (!state_->device || realWidth <= 0) {
    return 1.0f;
  }
  return static_cast<float>(windowSize().width) / static_cast<float>(realWidth);
}

ScreenInsets Window::safeAreaInsets() const {
  const auto& device = state_->device;
  if (!device || device->width <= 0) {
    return {};
  }
  // Profile insets are in the phone's pixels and the drawable is usually smaller: at 1728 of 2400
  // the scale is 0.72, and a notch of 110 becomes 79.2. Width alone sets the scale for all four
  // sides.
  const float scale = static_cast<float>(drawableSize().width) / device->width;
  return {device->safeArea.left * scale, device->safeArea.right * scale,
          device->safeArea.top * scale, device->safeArea.bottom * scale};
}

bool Window::mouseAsTouch() const {
  return state_->device && state_->device->mouseAsTouch;
}

void Window::SetIcon(int width, int height, std::span<const uint8_t> rgba) {
  // A picture whose byte count does not match is ignored without a log line; 32x32 needs exactly
  // 4096 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    return;
  }
  // SDL copies the pixels, so the surface only borrows them for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    return;
  }
  SDL_SetWindowIcon(state_->window, surface);
  SDL_FreeSurface(surface);
}

void Window::SetFullscreen(bool fullscreen) {
  // Flag 0 takes SDL back to a plain window.
  if (SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
      0) {
    Log::Warning("cannot {} full screen: {}", fullscreen ? "enter" : "leave", SDL_GetError());
  }
}

bool Window::fullscreen() const {
  // SDL's desktop flag includes its ordinary full-screen bit, so either kind of full screen
  // answers true.
  return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::vsync() const {
  return state_->vsync;
}

int Window::frameRateCap() const {
  return state_->frameRateCap;
}

const GraphicsContextInfo& Window::context() const {
  return state_->contextInfo;
}

void* Window::GetProcAddress(const char* name) const {
  return SDL_GL_GetProcAddress(name);
}

void Window::ApplyCursor(CursorLockMode mode, bool visible) {
  State& state = *state_;
  if (mode != state.appliedLockMode) {
    // Stored before SDL is asked, so a lock that fails is not tried again every frame, only when
    // the mode next changes. The warning appears once per window.
    state.appliedLockMode = mode;
    // Relative mode hides the pointer and reports motion past the window's edges.
    if (SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE) != 0 &&
        !state.lockUnsupportedLogged) {
      state.lockUnsupportedLogged = true;
      Log::Warning("the pointer cannot be locked here: {}", SDL_GetError());
    }
    // Runs on each mode change, so leaving Confined also releases the grab.
    SDL_SetWindowMouseGrab(state.window, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  }
  if (visible != state.appliedVisible) {
    state.appliedVisible = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
}

void Window::SetTextInputActive(bool active) {
  // Create turns text input off, which matches the flag's starting value. Repeated requests stop
  // here, so SDL is not asked to start text input again each frame.
  if (active == state_->textInputActive) {
    return;
  }
  state_->textInputActive = active;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine
