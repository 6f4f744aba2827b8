/*
 * Fetches the button click from the sound library by its name.
 */
#include "content/sounds/UiSounds.h"

#include "content/sounds/SoundLibrary.h"

namespace content {

engine::AudioClipRef MakeButtonClick() {
  return Sound("ui_click");
}

}  // namespace content
