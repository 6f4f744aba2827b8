/*
 * Paints the interface's icons, flags and widget skins in code and hands them out as sprites by
 * name. Icons() pairs names with painting functions; the constructor runs those, then the flags,
 * then the skins, into cells of the shared atlas and records a sprite for each cell it gets. Get
 * searches those records, while PaintIcon runs an icon's painter into a separate texture and
 * leaves the atlas alone. Within a painter the order of calls matters: later shapes cover earlier
 * ones, and an eraser cuts through whatever has been painted before it.
 */
#include "content/ui/IconSet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "content/ui/AppIcon.h"
#include "content/ui/UiStyle.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/VectorPainter.h"
#include "game/teamdeathmatch/IconLookup.h"

namespace content {
namespace {

using engine::Paint;
using engine::Vector2;
using engine::Vector4;
using engine::VectorPainter;

// Most icon painters write their coordinates straight onto this 96-unit grid, so a different side
// would not rescale them; PaintAppIcon, which works from the cell's size, would follow.
constexpr int kIconSide = 96;
constexpr Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
constexpr Vector4 kDarkGold{0.80f, 0.55f, 0.10f, 1.0f};
constexpr Vector4 kGreen{0.30f, 0.80f, 0.35f, 1.0f};
constexpr Vector4 kRed{0.90f, 0.20f, 0.20f, 1.0f};
constexpr Vector4 kGrey{0.55f, 0.58f, 0.62f, 1.0f};
constexpr Vector4 kDark{0.15f, 0.16f, 0.18f, 1.0f};

// Takes 0xRRGGBB and gives an opaque colour in [0, 1]: 0x1E6B2E becomes 30/255, 107/255 and
// 46/255, about 0.12, 0.42 and 0.18. Bits above the lowest 24 are ignored.
Vector4 Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// The face shades from `face` at the top to `rim` at the bottom, with an inner ring and the symbol
// in `rim`. Any symbol other than '$' gives the star.
void Coin(VectorPainter& paint, Vector4 face, Vector4 rim, const char symbol) {
  paint.FillCircle({48, 48}, 40, Paint::Linear({48, 8}, face, {48, 88}, rim));
  paint.FillRing({48, 48}, 34, 29, Paint::Solid(rim));
  if (symbol == '$') {
    paint.StrokeLine({48, 24}, {48, 72}, 5, Paint::Solid(rim));
    const std::array<Vector2, 5> s{{{60, 36}, {40, 34}, {46, 48}, {58, 56}, {36, 62}}};
    paint.StrokePolyline(s, 7, false, Paint::Solid(rim));
  } else {
    // Tips and notches alternate, starting from the top tip; the points must stay in this order
    // round the outline, or the polygon crosses itself.
    const std::array<Vector2, 10> star{{{48, 26},
                                        {53, 41},
                                        {69, 41},
                                        {56, 50},
                                        {61, 66},
                                        {48, 56},
                                        {35, 66},
                                        {40, 50},
                                        {27, 41},
                                        {43, 41}}};
    paint.FillPolygon(star, Paint::Solid(rim));
  }
}

// Builds every gun from the same receiver and grip, varied by lengths in grid units. The barrel
// starts at x = 10, so the sniper's 84 ends at 94, just inside the cell. `magazine` is the depth
// below the receiver, and 0 leaves it out.
void Gun(VectorPainter& paint, float barrel, float stock, float magazine, bool scope) {
  const Paint body = Paint::Solid(kWhite);
  paint.FillRoundedRect({10, 40}, {10 + barrel, 50}, 2, body);  // barrel and body
  paint.FillRoundedRect({18, 36}, {58, 54}, 3, body);           // receiver
  // The stock's width grows with `stock`: 60 puts its corners between x = 12 and x = 30. At 0, as
  // for the pistol, all four corners fall on x = 18 and the shape has no area.
  paint.FillPolygon(
      std::array<Vector2, 4>{
          {{18, 40}, {18 + stock * 0.2f, 38}, {18 + stock * 0.2f, 60}, {18 - stock * 0.1f, 62}}},
      body);
  const std::array<Vector2, 4> grip{{{30, 52}, {40, 52}, {36, 70}, {26, 70}}};
  paint.FillPolygon(grip, body);
  if (magazine > 0) {
    const std::array<Vector2, 4> mag{
        {{46, 52}, {56, 52}, {58, 52 + magazine}, {48, 52 + magazine}}};
    paint.FillPolygon(mag, body);
  }
  if (scope) {
    paint.FillRoundedRect({34, 26}, {62, 33}, 3, body);
  }
}

// A thick arrow along the vertical, its head at `headY` and its tail at `tailY`, over a bar
// of ground: the jump (head up) and crouch (head down) buttons.
void ArrowOverGround(VectorPainter& paint, float headY, float tailY) {
  const Paint white = Paint::Solid(kWhite);
  // The neck, where head meets shaft, lies 28 units from the tip towards the tail. Jump (10, 70)
  // puts it at 38 and crouch (70, 10) at 42.
  const float neckY = headY + (tailY > headY ? 28.0f : -28.0f);
  paint.FillPolygon(std::array<Vector2, 3>{{{48, headY}, {22, neckY}, {74, neckY}}}, white);
  // min and max keep the upper corner first whichever way the arrow points. The extra unit at each
  // end runs the shaft into the head, so no seam shows: for jump it spans 37 to 71.
  paint.FillRoundedRect({40, std::min(neckY, tailY) - 1}, {56, std::max(neckY, tailY) + 1}, 2,
                        white);
  paint.FillRoundedRect({18, 78}, {78, 85}, 3, white);
}

// Most of a circle going round clockwise, ending in an arrowhead: reloading.
void RoundArrow(VectorPainter& paint) {
  const Paint white = Paint::Solid(kWhite);
  constexpr float kRadius = 28.0f;
  constexpr float kFrom = -50.0f, kTo = 235.0f;  // degrees, y down
  std::vector<Vector2> arc;
  // Steps of 5 degrees are exact in float, so the last point lands on 235 itself: 58 points over
  // 285 degrees, leaving a 75-degree gap at the top.
  for (float degrees = kFrom; degrees <= kTo; degrees += 5.0f) {
    const float radians = degrees * engine::kDeg2Rad;
    arc.push_back(Vector2(48, 48) + kRadius * Vector2(std::cos(radians), std::sin(radians)));
  }
  paint.StrokePolyline(arc, 8, false, white);
  // The head at the arc's start, pointing back along the way round.
  const float start = kFrom * engine::kDeg2Rad;
  // At -50 degrees this is about (66, 26.5), the right-hand side of the gap.
  const Vector2 tip = Vector2(48, 48) + kRadius * Vector2(std::cos(start), std::sin(start));
  const Vector2 along(std::sin(start), -std::cos(start));  // against the arc's direction
  const Vector2 out(std::cos(start), std::sin(start));
  // The point reaches 14 units into the gap, and the base sits 4 units back over the stroke. At 26
  // units wide, it covers the blunt end of the 8-unit line.
  paint.FillPolygon(std::array<Vector2, 3>{{tip + along * 14.0f, tip - along * 4.0f + out * 13.0f,
                                            tip - along * 4.0f - out * 13.0f}},
                    white);
}

// A crosshair with a lightning bolt across it; grey with a red bar when off.
void AutoShootIcon(VectorPainter& paint, bool on) {
  const Paint ring = Paint::Solid(on ? kWhite : kGrey);
  paint.FillRing({48, 48}, 34, 28, ring);
  // Only the first entry spells out std::pair; the bare braces after it take their type from
  // there. Each tick crosses the ring and ends 2 units inside its inner edge.
  for (auto [from, to] : {std::pair{Vector2(48, 4), Vector2(48, 22)},
                          {Vector2(48, 74), Vector2(48, 92)},
                          {Vector2(4, 48), Vector2(22, 48)},
                          {Vector2(74, 48), Vector2(92, 48)}}) {
    paint.StrokeLine(from, to, 5, ring);
  }
  const std::array<Vector2, 6> bolt{{{54, 18}, {32, 52}, {46, 52}, {40, 78}, {64, 42}, {50, 42}}};
  paint.FillPolygon(bolt, Paint::Solid(on ? kGold : kGrey));
  // Painted last so that the red bar lies over both the ring and the bolt.
  if (!on) {
    paint.StrokeLine({18, 78}, {78, 18}, 7, Paint::Solid(kRed));
  }
}

using Painter = std::function<void(VectorPainter&)>;

// The one table of icon names and painters, used by the constructor and by PaintIcon. It is built
// anew on each call, and its order becomes the order of iconNames_. A name should appear once,
// since both lookups stop at the first match.
std::vector<std::pair<std::string, Painter>> Icons() {
  return {
      {"cash", [](VectorPainter& p) { Coin(p, kGreen, Hex(0x1E6B2E), '$'); }},
      {"gold", [](VectorPainter& p) { Coin(p, kGold, kDarkGold, '*'); }},
      {"lock",
       [](VectorPainter& p) {
         // A whole ring is enough for the shackle, because the body painted next covers everything
         // from y = 40 down and leaves the arch.
         p.FillRing({48, 36}, 22, 14, Paint::Solid(kGrey));
         p.FillRoundedRect({20, 40}, {76, 84}, 8,
                           Paint::Linear({48, 40}, kGold, {48, 84}, kDarkGold));
         // The keyhole is cut out, not painted dark, so whatever lies behind the icon shows
         // through it.
         p.FillCircle({48, 58}, 6, Paint::Eraser());
         p.FillRoundedRect({45, 58}, {51, 72}, 2, Paint::Eraser());
       }},
      {"medkit",
       [](VectorPainter& p) {
         p.FillRoundedRect({10, 22}, {86, 80}, 10, Paint::Solid(kWhite));
         // Both arms are 42 by 16 and centred on (48, 51), the middle of the case; move them
         // together.
         p.FillRoundedRect({40, 30}, {56, 72}, 2, Paint::Solid(kRed));
         p.FillRoundedRect({27, 43}, {69, 59}, 2, Paint::Solid(kRed));
       }},
      {"grenade",
       [](VectorPainter& p) {
         p.FillCircle({48, 58}, 28,
                      Paint::Linear({30, 30}, Hex(0x6C8A3C), {66, 86}, Hex(0x2F4219)));
         p.FillRoundedRect({38, 18}, {58, 34}, 3, Paint::Solid(kGrey));
         p.FillRing({66, 22}, 9, 5, Paint::Solid(kGrey));
       }},
      {"melee",  // a combat knife, point up and to the right
       [](VectorPainter& p) {
         const Paint steel = Paint::Solid(kWhite);
         // Blade, guard and handle share one colour, so narrow clear gaps keep them apart: the
         // guard runs parallel to the blade's base and the handle's top, about 0.7 and 2 units
         // from them.
         p.FillPolygon(std::array<Vector2, 4>{{{40, 50}, {52, 62}, {86, 12}, {78, 12}}}, steel);
         p.StrokeLine({30, 46}, {56, 72}, 7, steel);  // the guard
         p.FillPolygon(std::array<Vector2, 4>{{{34, 58}, {44, 68}, {22, 90}, {12, 80}}}, steel);
       }},
      {"weapon_pistol", [](VectorPainter& p) { Gun(p, 40, 0, 10, false); }},
      {"weapon_rifle", [](VectorPainter& p) { Gun(p, 76, 60, 18, false); }},
      {"weapon_smg", [](VectorPainter& p) { Gun(p, 58, 40, 22, false); }},
      {"weapon_shotgun", [](VectorPainter& p) { Gun(p, 80, 70, 0, false); }},
      {"weapon_sniper", [](VectorPainter& p) { Gun(p, 84, 70, 10, true); }},
      {"pause",
       [](VectorPainter& p) {
         p.FillRoundedRect({26, 20}, {42, 76}, 4, Paint::Solid(kWhite));
         p.FillRoundedRect({54, 20}, {70, 76}, 4, Paint::Solid(kWhite));
       }},
      {"play",
       [](VectorPainter& p) {
         p.FillPolygon(std::array<Vector2, 3>{{{30, 18}, {78, 48}, {30, 78}}},
                       Paint::Solid(kWhite));
       }},
      {"settings",
       [](VectorPainter& p) {
         std::vector<Vector2> gear;
         // `tooth` counts outline points, not teeth. Points 0 and 1 lie at radius 40, 2 and 3 at
         // 30, and so on, so four points make a tooth with its gap, and 32 points make eight
         // teeth.
         for (int tooth = 0; tooth < 32; ++tooth) {
           const float angle = tooth * 6.2831853f / 32.0f;
           const float radius = (tooth / 2) % 2 == 0 ? 40.0f : 30.0f;
           gear.push_back({48 + std::sin(angle) * radius, 48 - std::cos(angle) * radius});
         }
         p.FillPolygon(gear, Paint::Solid(kWhite));
         p.FillCircle({48, 48}, 12, Paint::Eraser());
       }},
      {"sound_on",
       [](VectorPainter& p) {
         p.FillPolygon(
             std::array<Vector2, 6>{{{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}}},
             Paint::Solid(kWhite));
         p.FillRing({50, 48}, 24, 19, Paint::Solid(kWhite));
         p.FillRing({50, 48}, 36, 31, Paint::Solid(kWhite));
         // Cuts the full rings down to the arcs right of x = 52. It takes the speaker away too,
         // which is why the same polygon is painted again afterwards.
         p.FillRoundedRect({0, 0}, {52, 96}, 0, Paint::Eraser());
         p.FillPolygon(
             std::array<Vector2, 6>{{{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}}},
             Paint::Solid(kWhite));
       }},
      {"sound_off",
       [](VectorPainter& p) {
         p.FillPolygon(
             std::array<Vector2, 6>{{{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}}},
             Paint::Solid(kWhite));
         p.StrokeLine({60, 36}, {82, 60}, 6, Paint::Solid(kRed));
         p.StrokeLine({82, 36}, {60, 60}, 6, Paint::Solid(kRed));
       }},
      {"music_on",
       [](VectorPainter& p) {
         p.FillCircle({30, 70}, 11, Paint::Solid(kWhite));
         p.FillCircle({68, 62}, 11, Paint::Solid(kWhite));
         p.FillRoundedRect({36, 22}, {42, 70}, 1, Paint::Solid(kWhite));
         p.FillRoundedRect({74, 16}, {80, 62}, 1, Paint::Solid(kWhite));
         // The beam slants up to the right and hides the tops of both stems, which start at
         // different heights for that reason.
         p.FillPolygon(std::array<Vector2, 4>{{{36, 22}, {80, 12}, {80, 24}, {36, 34}}},
                       Paint::Solid(kWhite));
       }},
      {"music_off",
       [](VectorPainter& p) {
         // The same shapes as music_on, in grey; a change to one needs the same change in the
         // other.
         p.FillCircle({30, 70}, 11, Paint::Solid(kGrey));
         p.FillCircle({68, 62}, 11, Paint::Solid(kGrey));
         p.FillRoundedRect({36, 22}, {42, 70}, 1, Paint::Solid(kGrey));
         p.FillRoundedRect({74, 16}, {80, 62}, 1, Paint::Solid(kGrey));
         p.FillPolygon(std::array<Vector2, 4>{{{36, 22}, {80, 12}, {80, 24}, {36, 34}}},
                       Paint::Solid(kGrey));
         p.StrokeLine({14, 14}, {82, 82}, 7, Paint::Solid(kRed));
       }},
      {"back",
       [](VectorPainter& p) {
         p.FillPolygon(std::array<Vector2, 3>{{{14, 48}, {44, 20}, {44, 76}}},
                       Paint::Solid(kWhite));
         p.FillRoundedRect({40, 40}, {82, 56}, 3, Paint::Solid(kWhite));
       }},
      {"close",
       [](VectorPainter& p) {
         p.StrokeLine({24, 24}, {72, 72}, 12, Paint::Solid(kWhite));
         p.StrokeLine({72, 24}, {24, 72}, 12, Paint::Solid(kWhite));
       }},
      {"jump", [](VectorPainter& p) { ArrowOverGround(p, 10, 70); }},
      {"crouch", [](VectorPainter& p) { ArrowOverGround(p, 70, 10); }},
      {"reload", RoundArrow},
      {"star",
       [](VectorPainter& p) {
         std::vector<Vector2> star;
         for (int point = 0; point < 10; ++point) {
           const float angle = point * 6.2831853f / 10.0f;
           const float radius = point % 2 == 0 ? 42.0f : 18.0f;
           // The centre is at y = 52 because a five-pointed star reaches further up than down: the
           // top tip is at 10 and the lower tips at 52 + 42 * cos(36°), about 86, so the whole is
           // centred on 48.
           star.push_back({48 + std::sin(angle) * radius, 52 - std::cos(angle) * radius});
         }
         p.FillPolygon(star, Paint::Linear({48, 10}, kGold, {48, 90}, kDarkGold));
       }},
      {"calendar",
       [](VectorPainter& p) {
         p.FillRoundedRect({14, 18}, {82, 84}, 8, Paint::Solid(kWhite));
         p.FillRoundedRect({14, 18}, {82, 38}, 8, Paint::Solid(kRed));
         p.FillRoundedRect({28, 10}, {34, 26}, 2, Paint::Solid(kDark));
         p.FillRoundedRect({62, 10}, {68, 26}, 2, Paint::Solid(kDark));
         // Six day cells in three columns and two rows, 18 units apart. Cell 4 is column 1, row 1,
         // and starts at (42, 64).
         for (int cell = 0; cell < 6; ++cell) {
           const float x = 24.0f + (cell % 3) * 18.0f;
           const float y = 46.0f + (cell / 3) * 18.0f;
           p.FillRoundedRect({x, y}, {x + 12, y + 12}, 2, Paint::Solid(kGrey));
         }
       }},
      {"gift",
       [](VectorPainter& p) {
         p.FillRoundedRect({16, 40}, {80, 84}, 4, Paint::Solid(kRed));
         p.FillRoundedRect({12, 30}, {84, 44}, 4, Paint::Solid(Hex(0xE04848)));
         // The ribbon comes after box and lid so that it crosses both.
         p.FillRoundedRect({43, 30}, {53, 84}, 0, Paint::Solid(kGold));
         p.FillRing({38, 24}, 10, 5, Paint::Solid(kGold));
         p.FillRing({58, 24}, 10, 5, Paint::Solid(kGold));
       }},
      {"video",
       [](VectorPainter& p) {
         p.FillRoundedRect({10, 26}, {64, 70}, 8, Paint::Solid(kWhite));
         p.FillPolygon(std::array<Vector2, 4>{{{64, 42}, {86, 28}, {86, 68}, {64, 54}}},
                       Paint::Solid(kWhite));
       }},
      {"trophy",
       [](VectorPainter& p) {
         p.FillRing({48, 34}, 30, 22, Paint::Solid(kGold));
         // Leaves only the upper half of the ring. It clears the full width of the cell, so it has
         // to run before the bowl, stem and foot are painted.
         p.FillRoundedRect({0, 34}, {96, 96}, 0, Paint::Eraser());
         // Pie angles have 180 pointing straight down, so 90 to 270 is the lower half of the disc:
         // the bowl's round bottom, under the straight part that the next line adds.
         p.FillPie({48, 30}, 24, 90, 270, Paint::Linear({48, 10}, kGold, {48, 56}, kDarkGold));
         p.FillRoundedRect({24, 10}, {72, 32}, 4, Paint::Solid(kGold));
         p.FillRoundedRect({43, 52}, {53, 72}, 1, Paint::Solid(kDarkGold));
         p.FillRoundedRect({28, 72}, {68, 84}, 3, Paint::Solid(kGold));
       }},
      {"skull",
       [](VectorPainter& p) {
         p.FillCircle({48, 42}, 30, Paint::Solid(kWhite));
         p.FillRoundedRect({32, 56}, {64, 82}, 6, Paint::Solid(kWhite));
         p.FillCircle({37, 44}, 8, Paint::Eraser());
         p.FillCircle({59, 44}, 8, Paint::Eraser());
         p.FillPolygon(std::array<Vector2, 3>{{{48, 54}, {43, 64}, {53, 64}}}, Paint::Eraser());
         // The two slots run out through the jaw's lower edge and divide it into three teeth, 9, 8
         // and 9 units wide.
         p.FillRoundedRect({41, 72}, {44, 82}, 0, Paint::Eraser());
         p.FillRoundedRect({52, 72}, {55, 82}, 0, Paint::Eraser());
       }},
      {"home",
       [](VectorPainter& p) {
         p.FillPolygon(std::array<Vector2, 3>{{{48, 12}, {86, 46}, {10, 46}}},
                       Paint::Solid(kWhite));
         p.FillRoundedRect({20, 42}, {76, 84}, 3, Paint::Solid(kWhite));
         p.FillRoundedRect({40, 58}, {56, 84}, 2, Paint::Eraser());
       }},
      {"replay", RoundArrow},
      {"next",
       [](VectorPainter& p) {
         p.FillPolygon(std::array<Vector2, 3>{{{14, 20}, {50, 48}, {14, 76}}},
                       Paint::Solid(kWhite));
         // Starts 4 units before the first triangle's tip, so the two join into one shape.
         p.FillPolygon(std::array<Vector2, 3>{{{46, 20}, {82, 48}, {46, 76}}},
                       Paint::Solid(kWhite));
       }},
      // Auto-shoot: a crosshair with a bolt through it, lit when on.
      {"autoshoot_on", [](VectorPainter& p) { AutoShootIcon(p, true); }},
      {"autoshoot_off", [](VectorPainter& p) { AutoShootIcon(p, false); }},
      // The damage-direction marker: a red band along the bottom, curved to a circle 380 units
      // across when drawn 120 units wide at that circle's bottom.
      {"hit_arrow",
       [](VectorPainter& p) {
         // The centre lies far above the cell: radius 152 from y = -56 touches the bottom edge at
         // 96, and the eraser of radius 136 below leaves a band 16 thick. At 120 units wide the
         // drawing is scaled by 1.25, and 2 * 152 * 1.25 gives the 380. The gradient uses the same
         // two radii, so it runs across the band alone; a change to either radius has to be made
         // in both places.
         p.FillPie({48, -56}, 152, 160, 200,
                   Paint::Radial({48, -56}, 136, Vector4(1.0f, 0.35f, 0.2f, 0.95f), 152,
                                 Vector4(0.8f, 0.05f, 0.05f, 0.95f)));
         p.FillCircle({48, -56}, 136, Paint::Eraser());
         p.FillPolygon(std::array<Vector2, 3>{{{40, 80}, {56, 80}, {48, 95}}},
                       Paint::Solid(Vector4(1.0f, 0.3f, 0.2f, 0.95f)));
       }},
      {"app", PaintAppIcon},
      {"crosshair",
       [](VectorPainter& p) {
         p.FillRing({48, 48}, 30, 26, Paint::Solid(kWhite));
         // The ticks cross the ring and stop 14 units from the centre, which leaves the middle
         // open round the dot.
         for (auto [from, to] : {std::pair{Vector2(48, 6), Vector2(48, 34)},
                                 {Vector2(48, 62), Vector2(48, 90)},
                                 {Vector2(6, 48), Vector2(34, 48)},
                                 {Vector2(62, 48), Vector2(90, 48)}}) {
           p.StrokeLine(from, to, 4, Paint::Solid(kWhite));
         }
         p.FillCircle({48, 48}, 3, Paint::Solid(kRed));
       }},
  };
}

// Flags: three bands (across or down), a Nordic cross, a disc, or stripes.
struct Flag {
  const char* name;
  enum class Kind { Vertical, Horizontal, Cross, Disc, Stripes } kind;
  // 0xRRGGBB, read according to `kind`: three bands in order from the left or the top; upper and
  // lower half for Stripes; field and disc for Disc; field, cross and inner cross for Cross. In a
  // Cross, 0 in the third place means no inner cross, so a black one cannot be asked for.
  uint32_t colours[3];
};

// Each name is published with "flag_" in front, so "france" is looked up as "flag_france".
constexpr Flag kFlags[] = {
    {"france", Flag::Kind::Vertical, {0x0055A4, 0xFFFFFF, 0xEF4135}},
    {"italy", Flag::Kind::Vertical, {0x009246, 0xFFFFFF, 0xCE2B37}},
    {"ireland", Flag::Kind::Vertical, {0x169B62, 0xFFFFFF, 0xFF883E}},
    {"belgium", Flag::Kind::Vertical, {0x000000, 0xFAE042, 0xED2939}},
    {"romania", Flag::Kind::Vertical, {0x002B7F, 0xFCD116, 0xCE1126}},
    {"nigeria", Flag::Kind::Vertical, {0x008751, 0xFFFFFF, 0x008751}},
    {"peru", Flag::Kind::Vertical, {0xD91023, 0xFFFFFF, 0xD91023}},
    {"mali", Flag::Kind::Vertical, {0x14B53A, 0xFCD116, 0xCE1126}},
    {"germany", Flag::Kind::Horizontal, {0x000000, 0xDD0000, 0xFFCE00}},
    {"netherlands", Flag::Kind::Horizontal, {0xAE1C28, 0xFFFFFF, 0x21468B}},
    {"russia", Flag::Kind::Horizontal, {0xFFFFFF, 0x0039A6, 0xD52B1E}},
    {"austria", Flag::Kind::Horizontal, {0xED2939, 0xFFFFFF, 0xED2939}},
    {"hungary", Flag::Kind::Horizontal, {0xCD2A3E, 0xFFFFFF, 0x436F4D}},
    {"estonia", Flag::Kind::Horizontal, {0x0072CE, 0x000000, 0xFFFFFF}},
    {"lithuania", Flag::Kind::Horizontal, {0xFDB913, 0x006A44, 0xC1272D}},
    {"bulgaria", Flag::Kind::Horizontal, {0xFFFFFF, 0x00966E, 0xD62612}},
    {"sweden", Flag::Kind::Cross, {0x006AA7, 0xFECC00, 0}},
    {"finland", Flag::Kind::Cross, {0xFFFFFF, 0x002F6C, 0}},
    {"denmark", Flag::Kind::Cross, {0xC8102E, 0xFFFFFF, 0}},
    {"norway", Flag::Kind::Cross, {0xBA0C2F, 0xFFFFFF, 0x00205B}},
    {"iceland", Flag::Kind::Cross, {0x02529C, 0xFFFFFF, 0xDC1E35}},
    {"japan", Flag::Kind::Disc, {0xFFFFFF, 0xBC002D, 0}},
    {"bangladesh", Flag::Kind::Disc, {0x006A4E, 0xF42A41, 0}},
    {"palau", Flag::Kind::Disc, {0x4AADD6, 0xFFDE00, 0}},
    {"poland", Flag::Kind::Stripes, {0xFFFFFF, 0xDC143C, 0}},
    {"indonesia", Flag::Kind::Stripes, {0xFF0000, 0xFFFFFF, 0}},
    {"ukraine", Flag::Kind::Stripes, {0x0057B7, 0xFFD700, 0}},
};

// Works from the cell's size and not from fixed coordinates, unlike most of the icons, so a flag
// fills a cell of any proportions.
void PaintFlag(VectorPainter& p, const Flag& flag) {
  const Vector2 size = p.size();
  const auto band = [&](Vector2 from, Vector2 to, uint32_t colour) {
    p.FillRoundedRect(from, to, 0.0f, Paint::Solid(Hex(colour)));
  };
  switch (flag.kind) {
    case Flag::Kind::Vertical:
      for (int part = 0; part < 3; ++part) {
        // One band's right edge and the next one's left edge come from the same expression, so
        // they meet without a gap. In a 96-wide cell the middle band runs from 32 to 64.
        band({size.x * part / 3.0f, 0}, {size.x * (part + 1) / 3.0f, size.y}, flag.colours[part]);
      }
      break;
    case Flag::Kind::Horizontal:
      for (int part = 0; part < 3; ++part) {
        band({0, size.y * part / 3.0f}, {size.x, size.y * (part + 1) / 3.0f}, flag.colours[part]);
      }
      break;
    case Flag::Kind::Stripes:
      band({0, 0}, {size.x, size.y / 2}, flag.colours[0]);
      band({0, size.y / 2}, size, flag.colours[1]);
      break;
    case Flag::Kind::Disc:
      band({0, 0}, size, flag.colours[0]);
      // The field colour 0x006A4E picks out the one flag whose disc sits left of the middle, at
      // 43.2 instead of 48 in a 96-wide cell. Changing that colour in the table alone would move
      // the disc to the centre.
      p.FillCircle({size.x * (flag.colours[0] == 0x006A4E ? 0.45f : 0.5f), size.y / 2},
                   size.y * 0.3f, Paint::Solid(Hex(flag.colours[1])));
      break;
    case Flag::Kind::Cross: {
      band({0, 0}, size, flag.colours[0]);
      // In a 96 by 64 cell the bars are about 14 thick and the upright is centred near x = 34.6,
      // left of the middle as on Nordic flags.
      const float bar = size.y * 0.22f;
      const float crossX = size.x * 0.36f;
      band({crossX - bar / 2, 0}, {crossX + bar / 2, size.y}, flag.colours[1]);
      band({0, size.y / 2 - bar / 2}, {size.x, size.y / 2 + bar / 2}, flag.colours[1]);
      // The inner cross is half as thick and painted over the first, which leaves a border of the
      // second colour on both sides of it.
      if (flag.colours[2] != 0) {
        const float inner = bar * 0.5f;
        band({crossX - inner / 2, 0}, {crossX + inner / 2, size.y}, flag.colours[2]);
        band({0, size.y / 2 - inner / 2}, {size.x, size.y / 2 + inner / 2}, flag.colours[2]);
      }
      break;
    }
  }
}

}  // namespace

const IconSet& IconSet::Shared() {
  // Everything is painted on the first call, and the finished set is shared, read-only, from then
  // on.
  static const IconSet set;
  return set;
}

IconSet::IconSet() {
  engine::UiAtlas& atlas = engine::UiAtlas::Shared();
  const auto paintInto = [&](const std::string& name, int width, int height, engine::Vector4 border,
                             const std::function<void(VectorPainter&)>& draw) {
    const std::optional<engine::UiRect> cell = engine::PaintAtlasCell(atlas, width, height, draw);
    // Without a cell the name gets no entry, and Get then answers it with an empty sprite.
    if (!cell) {
      return;
    }
    entries_.push_back({name, atlas.MakeSprite(*cell, border)});
  };
  for (const auto& [name, draw] : Icons()) {
    paintInto(name, kIconSide, kIconSide, engine::Vector4(0.0f), draw);
    iconNames_.push_back(name);
  }
  for (const Flag& flag : kFlags) {
    paintInto(std::string("flag_") + flag.name, 96, 64, engine::Vector4(0.0f),
              [&flag](VectorPainter& p) { PaintFlag(p, flag); });
    flagNames_.push_back(std::string("flag_") + flag.name);
  }
  // Widget skins: white, so an image's colour tints them, with soft shadows under panels and
  // buttons. Their middles are two pixels, so a sliced image stretches them and never shrinks
  // them: a shrunk middle would be drawn from a smaller mip level, whose blurred edge shows as a
  // dark mark down each side.
  constexpr int kSkin = 42;
  constexpr float kRadius = UiStyle::kCornerRadius;
  const engine::Vector4 skinBorder(20.0f);
  paintInto("panel", kSkin, kSkin, skinBorder, [](VectorPainter& p) {
    // The shape is set in from the cell's edges to leave room for its shadow: downwards 34 + 3 + 4
    // = 41, sideways 37 + 4 = 41, both within the 42 pixels. A larger shadow needs a smaller
    // shape.
    p.SetShadow({{0.0f, 3.0f}, 4.0f, {0.0f, 0.0f, 0.0f, 0.5f}});
    p.FillRoundedRect({5, 3}, {37, 34}, kRadius, Paint::Solid(kWhite));
  });
  paintInto("button", kSkin, kSkin, skinBorder, [](VectorPainter& p) {
    p.SetShadow({{0.0f, 3.0f}, 3.0f, {0.0f, 0.0f, 0.0f, 0.45f}});
    // The lower edge is about a fifth darker than the upper, and a tint keeps that shading.
    p.FillRoundedRect({4, 3}, {38, 35}, kRadius,
                      Paint::Linear({21, 3}, kWhite, {21, 35}, Vector4(0.80f, 0.80f, 0.82f, 1.0f)));
  });
  // Flat with a darker rim: text fields, tracks and bars.
  paintInto("field", kSkin, kSkin, skinBorder, [](VectorPainter& p) {
    // Each radius is reduced by as much as its rectangle is set in, so both corners curve round
    // the same centre and the rim stays 2 pixels wide all the way round.
    p.FillRoundedRect({2, 2}, {40, 40}, kRadius - 2.0f, Paint::Solid({0.72f, 0.72f, 0.75f, 1.0f}));
    p.FillRoundedRect({4, 4}, {38, 38}, kRadius - 4.0f, Paint::Solid(kWhite));
  });
  // Small and flat with round ends, for the thin things: tracks and bars.
  paintInto("pill", 16, 16, engine::Vector4(7.0f), [](VectorPainter& p) {
    // The border of 7 leaves a two-pixel middle in this 16-pixel cell as well.
    p.FillRoundedRect({1, 1}, {15, 15}, 6.0f, Paint::Solid(kWhite));
  });
  // A rim alone, laid over a tile to mark it chosen.
  paintInto("outline", kSkin, kSkin, skinBorder, [](VectorPainter& p) {
    p.FillRoundedRect({1, 1}, {41, 41}, kRadius, Paint::Solid(kWhite));
    // Cuts out all but a 4-pixel rim; the radius shrinks by the same 4 to keep the rim even at the
    // corners.
    p.FillRoundedRect({5, 5}, {37, 37}, kRadius - 4.0f, Paint::Eraser());
  });
  // The two faces of an on/off switch.
  for (const bool on : {true, false}) {
    paintInto(on ? "switch_on" : "switch_off", 96, 48, engine::Vector4(0.0f),
              [on](VectorPainter& p) {
                // The colours are painted in here, so these faces already differ without a tint.
                // The knob's two positions mirror each other across the cell: 96 - 22 = 74.
                p.FillRoundedRect({2, 4}, {94, 44}, 20, Paint::Solid(on ? kGreen : kGrey));
                p.FillCircle({on ? 74.0f : 22.0f, 24}, 16, Paint::Solid(kWhite));
              });
  }
  // Marks over the view. The hit marker: four short strokes on the diagonals, white on a dark
  // rim so that it reads on sky and floor alike and a tint colours the strokes alone.
  paintInto("hit_marker", 64, 64, engine::Vector4(0.0f), [](VectorPainter& p) {
    const Vector2 centre{32.0f, 32.0f};
    for (const Vector2 diagonal :
         {Vector2(1, 1), Vector2(-1, 1), Vector2(1, -1), Vector2(-1, -1)}) {
      // The factor is 1/√2, which gives the diagonal a length of 1, so that 13 and 27 are true
      // distances from the centre. For (1, 1) the stroke runs from about (41.2, 41.2) to (51.1,
      // 51.1).
      const Vector2 along = diagonal * 0.70710678f;
      p.StrokeLine(centre + along * 13.0f, centre + along * 27.0f, 8.0f,
                   Paint::Solid({0.0f, 0.0f, 0.0f, 0.55f}));
    }
    for (const Vector2 diagonal :
         {Vector2(1, 1), Vector2(-1, 1), Vector2(1, -1), Vector2(-1, -1)}) {
      const Vector2 along = diagonal * 0.70710678f;
      // Half as wide as the dark stroke beneath, so 2 pixels of rim show along each side.
      p.StrokeLine(centre + along * 13.0f, centre + along * 27.0f, 4.0f, Paint::Solid(kWhite));
    }
  });
  // Clear in the middle, deepening to red at the edges: stretched over the screen when the
  // player is hurt.
  paintInto("vignette", 128, 128, engine::Vector4(0.0f), [](VectorPainter& p) {
    const Vector4 red{0.62f, 0.0f, 0.0f, 0.85f};
    // Both ends of the gradient have the same red and differ only in alpha, so the fade does not
    // pass through a darker colour. The corners, 90.5 from the centre, get almost the full
    // strength; the middle of each side, at 64, lies not quite halfway from 40 to 92.
    p.FillRoundedRect({0, 0}, {128, 128}, 0.0f,
                      Paint::Radial({64, 64}, 40.0f, {red.x, red.y, red.z, 0.0f}, 92.0f, red));
  });
  paintInto("circle", 128, 128, engine::Vector4(0.0f), [](VectorPainter& p) {
    p.FillCircle({64, 64}, 62, Paint::Solid(kWhite));
  });
  paintInto("ring", 128, 128, engine::Vector4(0.0f), [](VectorPainter& p) {
    p.FillRing({64, 64}, 62, 54, Paint::Solid(kWhite));
    // A faint fill, 15% opaque, that meets the ring's inner edge at 54.
    p.FillCircle({64, 64}, 54, Paint::Solid({1.0f, 1.0f, 1.0f, 0.15f}));
  });
}

// Knows the names from Icons() alone: a flag, a skin or an unknown name gives an empty texture.
// Neither the atlas nor the shared set has to exist.
engine::Texture IconSet::PaintIcon(std::string_view name) {
  for (const auto& [iconName, draw] : Icons()) {
    if (iconName == name) {
      engine::Texture picture;
      picture.width = kIconSide;
      picture.height = kIconSide;
      // Starts fully transparent, with four values per pixel, so only what the painter draws
      // shows.
      picture.pixels.assign(static_cast<size_t>(kIconSide) * kIconSide * 4, 0);
      VectorPainter painter(picture, engine::UiRect{0.0f, 0.0f, kIconSide, kIconSide});
      draw(painter);
      return picture;
    }
  }
  return {};
}

// Names must match exactly, "flag_" included. An unknown name gives a default Sprite and no error,
// so a misspelt one is easy to miss.
engine::Sprite IconSet::Get(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) {
      return entry.sprite;
    }
  }
  return {};
}

void IconLookupFromAtlas(engine::World& world) {
  // The function runs at lookup time, so installing it paints nothing; the set is built at the
  // first lookup if nothing has asked for it before.
  game::IconLookup::Of(world).lookup = [](const std::string& name) {
    return IconSet::Shared().Get(name);
  };
}

// The view returned points at a string literal, so it stays valid for good. Each name here must
// exist in Icons().
std::string_view WeaponIcon(kit::WeaponClass weaponClass) {
  switch (weaponClass) {
    case kit::WeaponClass::Pistol:
      return "weapon_pistol";
    case kit::WeaponClass::Shotgun:
      return "weapon_shotgun";
    case kit::WeaponClass::Smg:
      return "weapon_smg";
    case kit::WeaponClass::Sniper:
      return "weapon_sniper";
    case kit::WeaponClass::Grenade:
      return "grenade";
    // Rifle leaves the switch and shares the final return with any value outside the enumeration.
    // With no default case, compilers can warn when a new class is not handled.
    case kit::WeaponClass::Rifle:
      break;
  }
  return "weapon_rifle";
}

}  // namespace content
