#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace content {

// What a model part's surface is made of. Each finish is one material shared by every model:
// white, so the parts' vertex colours carry their colours, with a faint grain of its own. A
// model is drawn once per finish it uses, whatever number of parts it has.
enum class Finish {
  Matte,    // cloth, webbing, skin, rubber
  Polymer,  // moulded and painted parts: grips, stocks, helmets, grenade bodies
  Metal,    // blued, parkerised and bare steel
  Wood,     // oiled stocks and fore-ends
};
inline constexpr int kFinishCount = 4;

const engine::SharedMaterial& FinishMaterial(Finish finish);

// How many metres of a part one repeat of its finish's grain covers, along and across it:
// wood's grain runs long along the model's Z (the length of a stock).
engine::Vector2 FinishGrainMetres(Finish finish);

}  // namespace content
