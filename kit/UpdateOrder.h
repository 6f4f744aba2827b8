#pragma once

namespace kit {

// Where each kind of component runs in a frame's Update and LateUpdate passes
// (engine::Component::UpdateOrder), lower first, so that code written in
// different builders never depends on the order it happened to be attached in.
// Components of one order must not depend on each other's order.
inline constexpr int kUpdateInput = -300;   // devices and on-screen controls feed the input state
inline constexpr int kUpdatePlayer = -200;  // the player's body: movement, health, death
inline constexpr int kUpdateAI = -100;      // computer-controlled fighters and their triggers
inline constexpr int kUpdateGameRules = 0;  // missions, targets, scores (the engine's default)
inline constexpr int kUpdateCamera = 100;   // look, head follow, camera shake, what the eye is in
inline constexpr int kUpdateWeapons = 200;  // weapons and the use button act from the final eye
inline constexpr int kUpdateHud = 300;      // overlays and the HUD show the frame's final state

}  // namespace kit
