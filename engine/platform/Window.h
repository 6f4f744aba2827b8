#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/Input.h"

namespace engine {

// A phone's screen shown on the desktop, to judge a layout as the phone shows it: the window has
// the phone's shape, scaled down to fit the desktop; the game sees the phone's density (the
// window's size in points) and its notch, and the mouse acts as one finger.
struct DeviceProfile {
  int width = 2400;  // the phone's pixels, landscape
  int height = 1080;
  float pixelDensity = 3.0f;  // the phone's pixels per point
  // What the notch and rounded corners hide, the phone's pixels: the notch on the left edge
  // (the phone turned with its camera to the left) and the rounded corners' bit at the bottom.
  ScreenInsets safeArea{.left = 110.0f, .right = 40.0f, .top = 0.0f, .bottom = 30.0f};
  bool mouseAsTouch = true;
};

struct WindowSettings {
  std::string title = "Skirmish";
  int width = 1280;  // window pixels; landscape 16:9, the canvas's reference shape
  int height = 720;
  bool fullscreen = false;  // borderless, at the desktop's resolution
  bool resizable = true;
  bool vsync = true;
  int frameRateCap = 0;  // frames a second; 0 = none (vsync alone paces the loop)
  std::optional<DeviceProfile> device =
      std::nullopt;  // show a phone's screen; width and height then follow it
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
  // What pointer and touch positions are measured in: window pixels, or a shown phone's points.
  PixelSize windowSize() const;
  // Drawable pixels per window pixel (per point of a shown phone).
  float pixelDensity() const;
  // Pointer positions the platform gives (window pixels) times this are in windowSize's units.
  float pointerScale() const;
  // A shown phone's notch and corners in drawable pixels; none for a plain window.
  ScreenInsets safeAreaInsets() const;
  // Whether mouse presses stand for a finger (a shown phone).
  bool mouseAsTouch() const;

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
