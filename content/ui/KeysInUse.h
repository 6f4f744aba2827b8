#pragma once

namespace engine {
class Input;
class World;
}  // namespace engine

namespace content {

// Whether the player works the menus with the keys or a pad rather than by touch or the
// mouse: from a key or pad press until the next touch or mouse press. The menus' highlight
// shows only meanwhile, so touch play never sees it. One a world, shared by every menu, so a
// key that opens the next menu keeps the highlight on it.
class KeysInUse {
 public:
  static KeysInUse& Of(engine::World& world);

  // Takes this frame's presses in; reading the same frame again changes nothing.
  bool Read(const engine::Input& input);
  bool inUse() const { return inUse_; }

 private:
  bool inUse_ = false;
};

}  // namespace content
