/*
 * Fills the framed area of a screen with one fixed panel of a star, a heading and a note; it adds
 * no component or listener itself, so nothing here needs updating after the build.
 */
#include "content/menu/ComingSoonScreen.h"

namespace content {

void BuildComingSoonScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  auto& panel = ui.Panel(area, "pnl_ComingSoon", Place::Centre({0, 20}, {620, 260}));
  ui.Icon(panel, "img_Soon", "star", Place::Top(96, {0, 0, 28, 0}));
  ui.Label(panel, "txt_Soon", "Coming soon", Place::Centre({0, -20}, {560, 48}), TextRole::Heading,
           engine::Alignment::MiddleCenter);
  ui.Label(panel, "txt_SoonNote", "This part of the game is on its way.",
           Place::Centre({0, -70}, {560, 40}), TextRole::Caption, engine::Alignment::MiddleCenter);
}

}  // namespace content
