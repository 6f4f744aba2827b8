/*
 * Checks what the profile screen shows from the store when it starts, what choosing an icon
 * changes, and what is written on saving. Screen() builds the whole screen and steps one frame, so
 * a test sets its stored values before calling it. Icons are told apart by the x of their sprite's
 * pixels: indexes 0, 1 and 2 give 0, 8 and 16.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/menu/ScreenFixture.h"
#include "game/menu/UIProfileScreen.h"

namespace {

using game::UIProfileScreen;

class UIProfileScreenTest : public menu_test::ScreenTest {
 protected:
  // Builds a new screen on each call and points the member at it. The references are assigned
  // inside the inner block, which ends the BuildScope before the frame is stepped, so they are in
  // place when that frame runs.
  UIProfileScreen& Screen() {
    {
      engine::World::BuildScope scope(world);
      engine::Node& node = world.CreateNode("Player_Profile");
      screen = &node.AddComponent<UIProfileScreen>();
      screen->icons = {Picture(0), Picture(8), Picture(16)};
      const auto child = [&](const char* name) -> engine::Node& {
        return world.CreateNode(name, &node);
      };
      screen->currentIcon = child("CurrentIcon").AddComponent<engine::Image>();
      screen->img_ProfileIcon = child("ProfileIcon").AddComponent<engine::Image>();
      screen->txt_Headshots = child("Headshots").AddComponent<engine::Text>();
      screen->txt_Kills = child("Kills").AddComponent<engine::Text>();
      screen->txt_BossKills = child("BossKills").AddComponent<engine::Text>();
      screen->txt_PlayerName = child("PlayerName").AddComponent<engine::Text>();
      screen->btn_Create = child("Create").AddComponent<engine::Button>();
      engine::Node& field = child("NameField");
      auto& input = field.AddComponent<engine::InputField>();
      // Kept as a member too, because a test reads the placeholder's text apart from the field's
      // own.
      placeholder = &world.CreateNode("Placeholder", &field).AddComponent<engine::Text>();
      input.placeholder = *placeholder;
      screen->playerName = input;
    }
    StepFrames(1);
    return *screen;
  }

  UIProfileScreen* screen = nullptr;
  engine::Text* placeholder = nullptr;
};

// No boss kills and no name are stored here, so the "0" and the three "Player" texts are the
// defaults.
TEST_F(UIProfileScreenTest, ShowsTheStoredNameIconAndTotals) {
  store->SetInt("totalKills", 41);
  store->SetInt("headShots", 7);
  store->SetInt("playerIcon", 2);
  UIProfileScreen& profile = Screen();
  EXPECT_EQ(profile.txt_Kills->text, "41");
  EXPECT_EQ(profile.txt_Headshots->text, "7");
  EXPECT_EQ(profile.txt_BossKills->text, "0");
  EXPECT_EQ(profile.playerName->text(), "Player");
  EXPECT_EQ(placeholder->text, "Player");
  EXPECT_EQ(profile.txt_PlayerName->text, "Player");
  EXPECT_EQ(profile.img_ProfileIcon->sprite.pixels.x, 16.0f);
  EXPECT_EQ(profile.currentIcon->sprite.pixels.x, 16.0f);
  EXPECT_EQ(Clicks(), 1u) << "showing the stored icon is a choice, with its click";
}

TEST_F(UIProfileScreenTest, AChosenIconIsKeptOnlyWhenSaved) {
  UIProfileScreen& profile = Screen();
  profile.OnIconChange(1);
  // The choice shows in currentIcon at once, while img_ProfileIcon and the store still hold icon 0
  // until the save.
  EXPECT_EQ(profile.currentIcon->sprite.pixels.x, 8.0f);
  EXPECT_EQ(profile.img_ProfileIcon->sprite.pixels.x, 0.0f);
  EXPECT_EQ(store->GetInt("playerIcon"), 0);

  profile.playerName->SetText("Rook");
  // Goes through the button, which also proves that it is wired to the save; the later tests call
  // OnCreate directly.
  profile.btn_Create->onClick.Invoke();
  EXPECT_EQ(store->GetInt("playerIcon"), 1);
  EXPECT_EQ(store->GetString("playerName"), "Rook");
  EXPECT_EQ(profile.txt_PlayerName->text, "Rook");
  EXPECT_EQ(profile.img_ProfileIcon->sprite.pixels.x, 8.0f);
}

TEST_F(UIProfileScreenTest, AnEmptyNameIsSavedAndShownEmpty) {
  UIProfileScreen& profile = Screen();
  profile.playerName->SetText("");
  profile.OnCreate();
  // HasKey tells a saved empty name from a key that was never written. Once saved, the empty name
  // must not turn back into "Player".
  EXPECT_TRUE(store->HasKey("playerName"));
  EXPECT_EQ(store->GetString("playerName"), "");
  EXPECT_EQ(profile.txt_PlayerName->text, "");
}

TEST_F(UIProfileScreenTest, TheNameFieldRefusesControlCharactersAndKeepsToItsLimit) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  // Control characters are dropped one by one and the rest of the text closes up: of the escape
  // sequence only its first character goes, and "[31m" stays as ordinary text. The limit is 16
  // characters, so 26 letters end at P, and 18 two-byte letters become 16, which is 32 bytes.
  const Case cases[] = {
      {"Rook", "Rook"},
      {"  Rook  ", "  Rook  "},  // spaces are the player's own
      {"Ro\tok\n", "Rook"},
      {"\x1b[31mRed", "[31mRed"},
      {"Del\x7f", "Del"},
      {"C1\xc2\x85here", "C1here"},
      {"Zo\xc3\xab Ren\xc3\xa9", "Zo\xc3\xab Ren\xc3\xa9"},  // letters beyond ASCII stay
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
      {"\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab"
       "\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab",
       "\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab"
       "\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab\xc3\xab"},  // code points, not bytes
  };
  // One screen takes the cases in turn, each SetText replacing the text before it. The filtered
  // text, not the typed one, is what must reach the store.
  UIProfileScreen& profile = Screen();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    profile.playerName->SetText(test.typed);
    EXPECT_EQ(profile.playerName->text(), test.kept);
    profile.OnCreate();
    EXPECT_EQ(store->GetString("playerName"), test.kept);
  }
}

// With three icons the highest index is 2, so a stored 12 is shown as index 2, whose x is 16.
TEST_F(UIProfileScreenTest, AStoredIconBeyondTheSetShowsTheLastOne) {
  store->SetInt("playerIcon", 12);
  EXPECT_EQ(Screen().img_ProfileIcon->sprite.pixels.x, 16.0f);
}

}  // namespace
