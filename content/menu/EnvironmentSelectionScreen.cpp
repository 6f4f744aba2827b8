/*
 * Reads the environments of the career and builds a card for each, with its map's picture, title
 * and play button, in a row about the middle of the screen. A click hands the card's number to
 * UIEnvironmentSelection::OnEnvironment on the same screen. The row neither wraps nor scrolls, so
 * more environments simply make it wider.
 */
#include "content/menu/EnvironmentSelectionScreen.h"

#include <string>

#include "content/menu/MapPicture.h"
#include "content/mission/CareerFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/UIEnvironmentSelection.h"

namespace content {
namespace {

constexpr float kCardWidth = 380.0f;
constexpr float kCardGap = 24.0f;

}  // namespace

void BuildEnvironmentSelectionScreen(const MenuScreenContext& context) {
  engine::RectTransform& area = ScreenFrame(context);
  Widgets& ui = context.ui;
  auto& selection = context.screen.AddComponent<game::UIEnvironmentSelection>();
  const engine::Handle<game::UIEnvironmentSelection> owner(&selection);
  const std::vector<Environment>& environments = TheCareer().environments;
  const float count = static_cast<float>(environments.size());
  for (size_t index = 0; index < environments.size(); ++index) {
    const Environment& environment = environments[index];
    // Counted from 1, both in the node names and in what OnEnvironment receives.
    const int number = static_cast<int>(index) + 1;
    // Centres the row for odd and even counts: at a pitch of 404, three cards sit at -404, 0 and
    // 404, two at -202 and 202.
    const float x = (static_cast<float>(index) - (count - 1.0f) * 0.5f) * (kCardWidth + kCardGap);
    auto& card = ui.Panel(area, "pnl_Environment" + std::to_string(number),
                          Place::Centre({x, 0}, {kCardWidth, 440}));
    engine::Image& picture =
        ui.Block(card, "img_Map", {1, 1, 1, 1}, Place::Top(216, {14, 14, 14, 0}));
    picture.sprite = MapPicture(environment.map);
    picture.preserveAspect = true;
    ui.Label(card, "txt_Map", MapTitle(environment.map), Place::Centre({0, -40}, {350, 44}),
             TextRole::Heading, engine::Alignment::MiddleCenter);
    const TextButtonParts button = ui.TextButton(card, "btn_Environment" + std::to_string(number),
                                                 "Play here", Place::Bottom(76, {60, 60, 0, 24}));
    button.button.onClick.AddListener(context.screen, [owner, number] {
      if (game::UIEnvironmentSelection* live = owner.Get()) {
        live->OnEnvironment(number);
      }
    });
  }
}

}  // namespace content
