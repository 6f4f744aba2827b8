/*
 * Finds or creates the world's single UiStyle and maps text and button roles to its looks and
 * colours.
 */
#include "content/ui/UiStyle.h"

#include "engine/core/World.h"

namespace content {

UiStyle& UiStyle::Of(engine::World& world) {
  if (UiStyle* style = world.services().Find<UiStyle>()) {
    return *style;
  }
  // The world's services take ownership, so later calls find this same object and see changes made
  // to it.
  return world.services().Provide(std::make_unique<UiStyle>());
}

const UiStyle::TextLook& UiStyle::Look(TextRole role) const {
  switch (role) {
    case TextRole::Title:
      return title;
    case TextRole::Heading:
      return heading;
    case TextRole::Caption:
      return caption;
    case TextRole::Button:
      return button;
    case TextRole::Counter:
      return counter;
    case TextRole::Body:
      break;
  }
  // Body ends here, as would a value outside the enum.
  return body;
}

engine::Vector4 UiStyle::ButtonColour(ButtonRole role) const {
  switch (role) {
    case ButtonRole::Secondary:
      return colours.secondary;
    case ButtonRole::Danger:
      return colours.danger;
    case ButtonRole::Primary:
      break;
  }
  return colours.primary;
}

}  // namespace content
