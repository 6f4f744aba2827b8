#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/input/CursorLockMode.h"

namespace engine {

struct WindowSettings {
  std::string title = "Skirmish";
  int width = 1280;  // window pixels; landscape 16:9, the canvas's reference shape
  int height = 720;
  bool fullscreen = false;  // borderless, at the desktop's resolution
  bool resizable = true;
  bool vsync = true;
  int frameRateCap = 0;  // frames a second; 0 = none (vsync alone paces the loop)
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

enum class GraphicsApi { OpenGLES, OpenGL };

// The context actually made, as the driver reports it (asked for ES 3.0, Mesa gives 3.2).
struct GraphicsContextInfo {
  GraphicsApi api = GraphicsApi::OpenGLES;
  int majorVersion = 0;
  int minorVersion = 0;
};

// The game's window and its OpenGL ES 3.0 context (desktop OpenGL 3.3 core where ES is
// missing), with a 24-bit depth and 8-bit stencil buffer. The context is current on the
// thread that created the window, which must be the main thread.
class Window {
 public:
  // Fails, with one logged line, when there is no display to open a window on or no
  // suitable GL context; the message tells the player how to run without a window.
  static Result<std::unique_ptr<Window>> Create(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SwapBuffers();

  // What the renderer draws into (pixels, more than the window's size on high-DPI screens).
  PixelSize drawableSize() const;
  // What pointer and touch positions are measured in.
  PixelSize windowSize() const;
  // Drawable pixels per window pixel.
  float pixelDensity() const;

  // The picture the desktop shows for the window (title bar, task switcher): RGBA8 rows from
  // the top, width * height * 4 bytes.
  void SetIcon(int width, int height, std::span<const uint8_t> rgba);

  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;

  // Whether swaps wait for the display (asked for, and the driver agreed).
  bool vsync() const;
  int frameRateCap() const;
  const GraphicsContextInfo& context() const;
  // A GL entry point of the current context, for the renderer's function loader.
  void* GetProcAddress(const char* name) const;

  // What the game asked of the pointer and the keyboard, applied at the end of each frame;
  // cheap when nothing changed.
  void ApplyCursor(CursorLockMode mode, bool visible);
  void SetTextInputActive(bool active);

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

// The first line a player without a display sees.
inline constexpr std::string_view kNoDisplayMessage =
    "skirmish: no display found; run with --headless to play without a window";

}  // namespace engine
