/*
 * Builds two kinds of promotion panel on the same sort of root, a transparent block with a fade
 * group. The static one adds a frame, a ribbon and a close button wired to the panel's OnExit; the
 * dynamic one is only the root and its component. Both work inside a build scope, so mode and
 * group are set before the component wakes. Nothing here shows a panel: it is handed over
 * invisible, with the group by which it can be faded in.
 */
#include "content/promo/PromotionPanels.h"

#include "content/promo/PromotionFeedNode.h"
#include "content/ui/IconSet.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ItemPromotionGame.h"

namespace content {
namespace {

constexpr float kCloseSide = 44.0f;

// The panel's root: sized to the tile, with the fade group it is shown by, hidden at first.
engine::CanvasGroup& PanelRoot(Widgets& widgets, Parent parent, std::string name,
                               const Place& place) {
  engine::Image& root = widgets.Block(parent, std::move(name), engine::Vector4(0.0f), place);
  auto& group = root.node().AddComponent<engine::CanvasGroup>();
  group.alpha = 0.0f;
  // Alpha alone would leave an invisible panel catching touches meant for whatever lies behind it.
  group.blocksRaycasts = false;
  return group;
}

}  // namespace

game::ItemPromotionGame& StaticPromotionPanel(Widgets& widgets, Parent parent, std::string name,
                                              const Place& place) {
  engine::World::BuildScope scope(parent.node().world());
  engine::CanvasGroup& group = PanelRoot(widgets, parent, std::move(name), place);
  engine::Node& root = group.node();

  // Its own three parts, drawn over the tile.
  engine::Image& frame =
      widgets.Block(root, "Frame", engine::Vector4(1.0f), Place::Fill({-4, -4, -4, -4}));
  frame.sprite = IconSet::Shared().Get("outline");
  // Sliced drawing keeps the outline's corners in shape whatever size the place gives the panel.
  frame.type = engine::Image::Type::Sliced;
  frame.color = widgets.style().colours.highlight;
  engine::Image& ribbon = widgets.Block(root, "Ribbon", widgets.style().colours.highlight,
                                        Place::TopLeft({10.0f, -10.0f}, {118.0f, 26.0f}));
  widgets.Label(ribbon, "Label", "MORE GAMES", Place::Fill(), TextRole::Caption,
                engine::Alignment::MiddleCenter);
  IconButtonParts close = widgets.IconButton(
      root, "btn_Close", "close", Place::TopRight({14.0f, 14.0f}, {kCloseSide, kCloseSide}),
      ButtonRole::Danger);

  auto& panel = root.AddComponent<game::ItemPromotionGame>();
  panel.mode = game::PromotionType::Static;
  // The static panel's parent and group are one and the same fade group; the dynamic panel sets
  // only the group.
  panel.parent = group;
  panel.group = group;
  // The lambda holds a reference to the panel, which sits on the root above the button, so both
  // belong to one tree.
  close.button.onClick.AddListener(panel, [&panel] { panel.OnExit(); });
  return panel;
}

game::ItemPromotionGame& DynamicPromotionPanel(Widgets& widgets, Parent parent, std::string name,
                                               const Place& place) {
  engine::World::BuildScope scope(parent.node().world());
  engine::CanvasGroup& group = PanelRoot(widgets, parent, std::move(name), place);
  auto& panel = group.node().AddComponent<game::ItemPromotionGame>();
  panel.mode = game::PromotionType::Dynamic;
  panel.group = group;
  return panel;
}

}  // namespace content
