/*
 * Drains SDL's event queue into an Input and hands back what the events ask of the program itself.
 * Poll looks at each event first: closing, pausing, low memory, the fullscreen shortcut and
 * gamepads coming or going are dealt with there, and the rest goes to Translate, which makes at
 * most one InputEvent of it or drops it. Controllers keeps the table of opened pads, and the
 * instance ids it hands out are the ones later axis and button events carry. The constructor
 * starts SDL's subsystems, and the destructor must close the pads before it stops them.
 */
#include "engine/input/InputEventSource.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  KeyCode key;
};

// Keys outside the letter and digit runs that KeyFromScancode computes. It is searched from the
// front, so a scancode should appear only once, but two scancodes may share a key, as Return and
// the keypad's Enter do.
constexpr ScancodeKey kOtherKeys[] = {
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Enter},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Enter},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_AC_BACK, KeyCode::Escape},  // a phone's back button
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftCtrl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightCtrl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    {SDL_SCANCODE_UP, KeyCode::Up},
    {SDL_SCANCODE_DOWN, KeyCode::Down},
    {SDL_SCANCODE_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_GRAVE, KeyCode::Backquote},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, KeyCode::F2},
    {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4},
    {SDL_SCANCODE_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7},
    {SDL_SCANCODE_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
};

// Scancodes name a key's place on the keyboard, not the letter the layout prints there, so A/D and
// W/S stay in the same spots on every layout. Letters are mapped by offset: SDL_SCANCODE_D is 3
// past SDL_SCANCODE_A and gives KeyCode::A + 3. KeyCode must therefore keep A to Z, and Alpha1 to
// Alpha9, unbroken and in order.
KeyCode KeyFromScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL numbers the digit row 1 … 9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  }
  // Zero follows nine in SDL, so the offset from 1 would be 9, one past Alpha9; it is named
  // outright instead of relying on what KeyCode holds there.
  if (scancode == SDL_SCANCODE_0) {
    return KeyCode::Alpha0;
  }
  auto found = std::ranges::find(kOtherKeys, scancode, &ScancodeKey::scancode);
  return found == std::ranges::end(kOtherKeys) ? KeyCode::None : found->key;
}

// SDL counts left, middle, right, so the buttons are matched by name rather than cast. Mice may
// report further buttons, and those give nothing.
std::optional<MouseButton> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_X1:
      return MouseButton::Back;
    case SDL_BUTTON_X2:
      return MouseButton::Forward;
    default:
      return std::nullopt;
  }
}

// Our button enum follows SDL's standard layout up to the d-pad; the extras (paddles, the
// share button) are not used.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1 == kGamepadButtonCount);
// Translate casts SDL's axis and button numbers straight to our enums. These asserts compare only
// the counts, so the order of the enumerators has to be kept in step by hand.
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT + 1 == kGamepadAxisCount);

// Maps a raw axis to [-1, 1]. The raw range is lopsided: -32768 / 32767 falls just below -1, which
// the clamp takes off. Triggers report 0 to 32767 and so land in [0, 1]. A left stick pushed
// halfway up reads about -16384, which becomes -0.5 and, once flipped, 0.5.
float AxisValue(Uint8 axis, Sint16 raw) {
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // SDL's stick y grows downwards; ours grows up, like "Vertical".
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  return vertical ? -value : value;
}

// KMOD_ALT covers both Alt keys. Only the main Return key counts, not the keypad's Enter.
bool IsFullscreenShortcut(const SDL_KeyboardEvent& key) {
  return key.keysym.scancode == SDL_SCANCODE_F11 ||
         (key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0);
}

// SDL also reports touches as mouse events for programs that know only the mouse; we take
// the touches themselves.
bool FromTouch(Uint32 mouseId) {
  return mouseId == SDL_TOUCH_MOUSEID;
}

// Losing focus or being minimised sends the application to the background, as a phone's home
// button does; getting focus back or being restored brings it back.
std::optional<bool> PausesTheApplication(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      return false;
    default:
      // Other window events, such as a move or a resize, say nothing either way, so Poll keeps the
      // answer it already has.
      return std::nullopt;
  }
}

// The finger a mouse read as touch stands for; real fingers have the platform's ids.
constexpr int64_t kMouseFinger = -1000;

// A mouse read as touch: the left button is a finger.
std::optional<InputEvent> MouseAsFinger(const SDL_Event& event, float scale) {
  if (event.type == SDL_MOUSEMOTION) {
    // The state mask holds the buttons down during the move, so a drag with only the right button,
    // or a bare move, produces no finger.
    if ((event.motion.state & SDL_BUTTON_LMASK) == 0 || FromTouch(event.motion.which)) {
      return std::nullopt;
    }
    return FingerEvent{
        kMouseFinger, FingerAction::Move,
        Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)} * scale};
  }
  // Translate sends only motion, press and release here, so what remains is a button event and
  // event.button is the valid member of the union.
  if (event.button.button != SDL_BUTTON_LEFT || FromTouch(event.button.which)) {
    return std::nullopt;
  }
  return FingerEvent{
      kMouseFinger, event.type == SDL_MOUSEBUTTONDOWN ? FingerAction::Down : FingerAction::Up,
      Vector2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)} * scale};
}

// Turns one SDL event into one of ours, or nothing when the game has no use for it. It keeps no
// state between calls. With asTouch, motion and buttons are diverted before the switch; the wheel
// is not among them and still arrives as a wheel event.
std::optional<InputEvent> Translate(const SDL_Event& event, Vector2 windowSize,
                                    MouseReading mouse) {
  const bool mouseEvent = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                          event.type == SDL_MOUSEBUTTONUP;
  if (mouse.asTouch && mouseEvent) {
    return MouseAsFinger(event, mouse.scale);
  }
  const float scale = mouse.scale;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyFromScancode(event.key.keysym.scancode);
      // A held key makes the platform send repeated key-downs; only the first is a press, so the
      // repeats are dropped along with keys we have no code for.
      if (key == KeyCode::None || event.key.repeat != 0) {
        return std::nullopt;
      }
      return KeyEvent{key, event.type == SDL_KEYDOWN};
    }
    case SDL_MOUSEMOTION:
      if (FromTouch(event.motion.which)) {
        return std::nullopt;
      }
      return MouseMotionEvent{
          Vector2{static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)} *
              scale,
          Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)} * scale};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::optional<MouseButton> button = ButtonFromSdl(event.button.button);
      if (!button || FromTouch(event.button.which)) {
        return std::nullopt;
      }
      return MouseButtonEvent{
          *button, event.type == SDL_MOUSEBUTTONDOWN,
          Vector2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)} * scale};
    }
    case SDL_MOUSEWHEEL: {
      if (FromTouch(event.wheel.which)) {
        return std::nullopt;
      }
      // With reversed ("natural") scrolling SDL may mark the event as flipped and give opposite
      // signs; a flipped -1 becomes 1 again. The precise values keep fractions of a notch, as
      // touchpads send.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      return MouseWheelEvent{Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const FingerAction action = event.type == SDL_FINGERDOWN ? FingerAction::Down
                                  : event.type == SDL_FINGERUP ? FingerAction::Up
                                                               : FingerAction::Move;
      // Touches come as fractions of the window, so 0.25 across a 1280-pixel window is 320. The
      // mouse scale plays no part here.
      return FingerEvent{static_cast<int64_t>(event.tfinger.fingerId), action,
                         Vector2{event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y}};
    }
    case SDL_TEXTINPUT:
      // The characters sit inside the SDL event, which the next poll overwrites, so TextEvent
      // takes its own copy.
      return TextEvent{event.text.text};
    case SDL_CONTROLLERAXISMOTION:
      // Guards the cast below: a number past our last axis would make an enum value with no name.
      // The button case does the same.
      if (event.caxis.axis >= kGamepadAxisCount) {
        return std::nullopt;
      }
      return GamepadAxisEvent{event.caxis.which, static_cast<GamepadAxis>(event.caxis.axis),
                              AxisValue(event.caxis.axis, event.caxis.value)};
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.button >= kGamepadButtonCount) {
        return std::nullopt;
      }
      return GamepadButtonEvent{event.cbutton.which,
                                static_cast<GamepadButton>(event.cbutton.button),
                                event.type == SDL_CONTROLLERBUTTONDOWN};
    case SDL_WINDOWEVENT:
      // Only the keyboard focus matters to the input state. Minimising and restoring are left to
      // PausesTheApplication.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        return FocusEvent{false};
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        return FocusEvent{true};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The controllers we opened, by SDL's instance id.
struct InputEventSource::Controllers {
  // Each id appears once, and each entry owns one SDL reference to its controller, given back by
  // Close or the destructor.
  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> open;

  ~Controllers() {
    for (auto& [id, controller] : open) {
      SDL_GameControllerClose(controller);
    }
  }

  // Returns the new pad's id, or nothing when it was already open or will not open.
  std::optional<SDL_JoystickID> Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
      Log::Warning("cannot open gamepad {}: {}", deviceIndex, SDL_GetError());
      return std::nullopt;
    }
    // A device index shifts as pads come and go, while the instance id stays with the pad for as
    // long as it is connected, so the id is the key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (std::ranges::find(open, id, &decltype(open)::value_type::first) != open.end()) {
      SDL_GameControllerClose(controller);  // drops the reference this open added
      return std::nullopt;
    }
    open.emplace_back(id, controller);
    return id;
  }

  // Returns false for a pad that was never opened, so Poll does not announce the loss of one whose
  // arrival it never fed.
  bool Close(SDL_JoystickID id) {
    auto found = std::ranges::find(open, id, &decltype(open)::value_type::first);
    if (found == open.end()) {
      return false;
    }
    SDL_GameControllerClose(found->second);
    open.erase(found);
    return true;
  }
};

InputEventSource::InputEventSource() : controllers_(std::make_unique<Controllers>()) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    Log::Error("cannot read input events: {}", SDL_GetError());
  }
  // Gamepads are optional: without them the keyboard, mouse and touch still work. The flag lets
  // the destructor stop this subsystem only if it started here.
  gamepadsAvailable_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!gamepadsAvailable_) {
    Log::Warning("no gamepad support: {}", SDL_GetError());
  }
}

InputEventSource::~InputEventSource() {
  // The pads must be closed while the controller subsystem still runs, so this cannot wait for the
  // member's own destruction, which comes after this body.
  controllers_.reset();
  if (gamepadsAvailable_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  if (SDL_WasInit(0) == 0) {
    SDL_Quit();  // the last user of SDL frees what the subsystems leave behind
  }
}

// Runs until the queue is empty. Inside the switch, continue means the event is finished with, and
// break passes it on to Translate. The result covers the whole call: the flags stay set once
// raised, while applicationPaused takes the latest word, so a focus loss followed by a gain in one
// call reports false.
InputEventSource::PollResult InputEventSource::Poll(Input& input, Vector2 windowSize,
                                                    MouseReading mouse) {
  PollResult result;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        result.closeRequested = true;
        continue;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          result.closeRequested = true;
          continue;
        }
        // The condition asks whether there is an answer, not whether it is true, so false (back in
        // front) is stored as well.
        if (const std::optional<bool> paused = PausesTheApplication(event.window.event)) {
          result.applicationPaused = paused;
        }
        break;  // focus changes reach the input state too
      case SDL_APP_WILLENTERBACKGROUND:
        result.applicationPaused = true;
        continue;
      case SDL_APP_DIDENTERFOREGROUND:
        result.applicationPaused = false;
        continue;
      case SDL_APP_LOWMEMORY:
        result.lowMemory = true;
        continue;
      case SDL_KEYDOWN:
        // Holding the shortcut down toggles once; its repeats fall through to Translate, which
        // drops them.
        if (event.key.repeat == 0 && IsFullscreenShortcut(event.key)) {
          result.fullscreenToggled = true;
          continue;
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL's `which` is a device index, but for a removed one it is the
        // instance id, hence Open takes the one and Close the other.
        if (auto id = controllers_->Open(event.cdevice.which)) {
          input.Feed(GamepadDeviceEvent{*id, true});
        }
        continue;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controllers_->Close(event.cdevice.which)) {
          input.Feed(GamepadDeviceEvent{event.cdevice.which, false});
        }
        continue;
      default:
        break;
    }
    if (std::optional<InputEvent> translated = Translate(event, windowSize, mouse)) {
      input.Feed(std::move(*translated));
    }
  }
  return result;
}

}  // namespace engine
