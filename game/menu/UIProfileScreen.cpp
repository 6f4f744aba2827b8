/*
 * Keeps two versions of the profile apart: the one being edited, in the input field and iconIndex,
 * and the stored one, in GameConfiguration. Start loads the first from the second, OnIconChange
 * alters only the edited choice, and OnCreate writes name and icon back and redraws the saved
 * picture and name. Names pass through CleanPlayerName while being typed and again on saving.
 */
#include "game/menu/UIProfileScreen.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/state/GameConfiguration.h"

namespace game {
namespace {

using Config = GameConfiguration;

void Show(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* shown = label.Get()) {
    shown->text = std::move(text);
  }
}

void Show(const engine::Handle<engine::Image>& image, const engine::Sprite& picture) {
  if (engine::Image* shown = image.Get()) {
    shown->sprite = picture;
  }
}

std::string StoredTotal(const std::string& key) {
  return std::to_string(Config::GetGameIntegerGameValue(key));
}

}  // namespace

std::string UIProfileScreen::CleanPlayerName(std::string_view typed) {
  std::string clean;
  int codePoints = 0;
  for (size_t i = 0; i < typed.size() && codePoints < kNameCharacterLimit;) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    // The UTF-8 lead byte gives the length: "é" starts with 0xC3, so two bytes are taken as one
    // code point. A sequence cut short at the end yields a shorter point, which is why the C1 test
    // checks the size before reading the second byte.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view point = typed.substr(i, length);
    i += length;
    // C0 controls and DEL in one byte, C1 controls (U+0080 to U+009F) as 0xC2 0x80-0x9F.
    const bool control =
        lead < 0x20 || lead == 0x7F ||
        (lead == 0xC2 && point.size() == 2 && static_cast<unsigned char>(point[1]) < 0xA0);
    if (!control) {
      clean += point;
      // Dropped characters do not use up the limit: a tab between "A" and "B" leaves "AB" and a
      // count of 2.
      ++codePoints;
    }
  }
  return clean;
}

int UIProfileScreen::ValidIcon(int index) const {
  // With four icons a stored 7 becomes 3 and -1 becomes 0. An empty list must not reach clamp,
  // whose upper bound of -1 would lie below the lower one.
  return icons.empty() ? 0 : std::clamp(index, 0, static_cast<int>(icons.size()) - 1);
}

// 9. Bind the save button, show the stored icon as the one being chosen, fill in the rest.
void UIProfileScreen::Start() {
  if (engine::Button* create = btn_Create.Get()) {
    create->onClick.AddListener(*this, [this] { OnCreate(); });
  }
  if (engine::InputField* field = playerName.Get()) {
    field->characterLimit = kNameCharacterLimit;
    // Control characters never stay in the field, however they arrive.
    field->onValueChanged.AddListener(*this, [field](const std::string& text) {
      if (std::string clean = CleanPlayerName(text); clean != text) {
        // Set without notifying, or the correction would raise this same handler again.
        field->SetTextWithoutNotify(std::move(clean));
      }
    });
  }
  OnIconChange(Config::GetGameIntegerGameValue(Config::gamePlayerIcon));
  InitScreen();
}

// 10. Nothing is stored until the player saves.
void UIProfileScreen::OnIconChange(int index) {
  iconIndex = ValidIcon(index);
  if (!icons.empty()) {
    Show(currentIcon, icons[iconIndex]);
  }
  onIconChosen.Invoke(iconIndex);
  Config::PlayButtonSound();
}

void UIProfileScreen::InitScreen() {
  Show(txt_BossKills, StoredTotal(Config::gameBossKillsKey));
  Show(txt_Headshots, StoredTotal(Config::gameHeadShotsKey));
  Show(txt_Kills, StoredTotal(Config::gameKillsKey));
  const std::string name = Config::GetStringGameKeyValue(Config::gamePlayerNameKey);
  if (engine::InputField* field = playerName.Get()) {
    field->SetTextWithoutNotify(name);
    if (auto* placeholder = dynamic_cast<engine::Text*>(field->placeholder.Get())) {
      placeholder->text = name;
    }
  }
  if (!icons.empty()) {
    // Uses the stored icon, not iconIndex, so an unsaved choice shows only in currentIcon.
    SetPlayerIcon(icons[ValidIcon(Config::GetGameIntegerGameValue(Config::gamePlayerIcon))]);
  }
}

void UIProfileScreen::SetPlayerIcon(const engine::Sprite& picture) {
  Show(img_ProfileIcon, picture);
  // The name is read back from storage, so OnCreate has to store it before calling this.
  Show(txt_PlayerName, Config::GetStringGameKeyValue(Config::gamePlayerNameKey));
}

// 13. An empty name is a name too; the name and the icon land together.
void UIProfileScreen::OnCreate() {
  const engine::InputField* field = playerName.Get();
  const std::string name = CleanPlayerName(field != nullptr ? field->text() : "");
  Config::SetGameValuesTogether([&] {
    Config::SetStringGameKeyValue(Config::gamePlayerNameKey, name);
    Config::SetintegerGameValue(Config::gamePlayerIcon, iconIndex);
  });
  if (!icons.empty()) {
    SetPlayerIcon(icons[iconIndex]);
  }
  Config::PlayButtonSound();
}

}  // namespace game
