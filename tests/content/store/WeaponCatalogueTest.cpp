/*
 * Tests how the store's JSON catalogue becomes weapon entries, each matched by name to a weapon of
 * the kit and given that weapon's index. The first test loads the shipped catalogue and the
 * shipped weapons file and holds one against the other. The other two parse short JSON texts
 * against the four weapons of KitWeapons, so their expected bars and messages follow from the
 * figures here and don't move when the shipped data does.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/player/WeaponsFile.h"
#include "content/store/WeaponCatalogue.h"

namespace {

using content::LoadDefaultWeaponCatalogue;
using content::ParseWeaponCatalogue;
using game::PurchaseType;
using game::Weapon;

// The result points into the vector passed in, so it is good only while that vector lives
// unchanged. It is null when no name matches, and a test has to assert on it before reading
// through it.
const Weapon* Find(const std::vector<Weapon>& weapons, const std::string& name) {
  for (const Weapon& weapon : weapons) {
    if (weapon.weaponName == name) {
      return &weapon;
    }
  }
  return nullptr;
}

// The shipped catalogue names the kit's weapons by their kit index, sells what the daily bonus
// may grant, and lets a new player buy a rifle with the starting cash (1500).
TEST(WeaponCatalogueTest, TheShippedCatalogueMatchesTheKitsWeapons) {
  auto catalogue = LoadDefaultWeaponCatalogue();
  ASSERT_TRUE(catalogue.Ok()) << catalogue.Error();
  auto kitWeapons = content::LoadWeaponsFile(content::DefaultWeaponsFile());
  ASSERT_TRUE(kitWeapons.Ok());
  for (const Weapon& weapon : catalogue.Value()) {
    SCOPED_TRACE(weapon.weaponName);
    // An assertion and not an expectation, because the next line uses the index as a subscript
    // into the kit's list.
    ASSERT_LT(weapon.weaponIndex, static_cast<int>(kitWeapons.Value().size()));
    EXPECT_EQ(kitWeapons.Value()[weapon.weaponIndex].name, weapon.weaponName);
    // A bar is a share of the best weapon on sale, so the best reaches exactly 1 and none may pass
    // it.
    for (float bar :
         {weapon.weaponDamage, weapon.weaponClipSize, weapon.weaponRange, weapon.weaponAccuracy}) {
      EXPECT_GT(bar, 0.0f);
      EXPECT_LE(bar, 1.0f);
    }
  }
  EXPECT_FALSE(catalogue.Value().front().isWeaponPurchaseable) << "the store opens on a free one";
  EXPECT_EQ(catalogue.Value().front().weaponIndex, 0) << "equipped on a fresh install";
  const Weapon* rifle = Find(catalogue.Value(), "AK-47");
  ASSERT_NE(rifle, nullptr);
  EXPECT_EQ(rifle->purchasingAttributes.purchaseType, PurchaseType::Cash);
  EXPECT_LE(rifle->purchasingAttributes.weaponPrice, 1500);
  EXPECT_NE(Find(catalogue.Value(), "Sniper"), nullptr);
}

// The figures give each bar a different leader: the shotgun for damage (8 pellets of 15), the
// pistol for magazine (12) and the sniper for range (400). The grenade has no figures, as it is
// here only to be refused.
std::vector<kit::WeaponConfig> KitWeapons() {
  kit::WeaponConfig pistol{.name = "Pistol", .index = 0, .weaponClass = kit::WeaponClass::Pistol};
  pistol.damage = 25;
  pistol.magazine = 12;
  pistol.range = 60;
  pistol.spread = 0.6f;
  kit::WeaponConfig sniper{.name = "Sniper", .index = 1, .weaponClass = kit::WeaponClass::Sniper};
  sniper.damage = 100;
  sniper.magazine = 5;
  sniper.range = 400;
  // Wider than the pistol's 0.6, so the sniper can lead on accuracy only if its scope is counted.
  sniper.spread = 3.0f;
  sniper.scoped = true;
  kit::WeaponConfig shotgun{.name = "Shotgun", .index = 2};
  shotgun.damage = 15;
  shotgun.pellets = 8;
  shotgun.magazine = 8;
  shotgun.range = 40;
  shotgun.spread = 5.0f;
  kit::WeaponConfig grenade{
      .name = "Grenade", .index = 3, .weaponClass = kit::WeaponClass::Grenade};
  return {pistol, sniper, shotgun, grenade};
}

// The file lists the weapons in another order than the kit: the shotgun comes first but must get
// index 2, not 0. The pistol has neither currency nor price, which makes it free.
TEST(WeaponCatalogueTest, EntriesTakeTheKitsIndexAndBarsAgainstTheBestOnSale) {
  auto catalogue = ParseWeaponCatalogue(R"({"catalogue": [
      {"weapon": "Shotgun", "currency": "cash", "price": 900},
      {"weapon": "Pistol"},
      {"weapon": "Sniper", "currency": "gold", "price": 40}]})",
                                        KitWeapons());
  ASSERT_TRUE(catalogue.Ok()) << catalogue.Error();
  const std::vector<Weapon>& weapons = catalogue.Value();
  ASSERT_EQ(weapons.size(), 3u);
  EXPECT_EQ(weapons[0].weaponName, "Shotgun") << "in the file's order";
  EXPECT_EQ(weapons[0].weaponIndex, 2);
  EXPECT_TRUE(weapons[0].isWeaponPurchaseable);
  EXPECT_EQ(weapons[0].purchasingAttributes.weaponPrice, 900);
  EXPECT_FALSE(weapons[1].isWeaponPurchaseable);
  EXPECT_EQ(weapons[2].purchasingAttributes.purchaseType, PurchaseType::Gold);
  // Damage counts every pellet: the shotgun's 120 beats the sniper's 100.
  EXPECT_FLOAT_EQ(weapons[0].weaponDamage, 1.0f);
  EXPECT_FLOAT_EQ(weapons[2].weaponDamage, 100.0f / 120.0f);
  EXPECT_FLOAT_EQ(weapons[1].weaponClipSize, 1.0f);
  EXPECT_FLOAT_EQ(weapons[2].weaponRange, 1.0f);
  // The pistol's 60 against the sniper's 400 gives 0.15.
  EXPECT_FLOAT_EQ(weapons[1].weaponRange, 60.0f / 400.0f);
  // Accuracy is the aimed spread: the scope makes the sniper the most accurate.
  EXPECT_FLOAT_EQ(weapons[2].weaponAccuracy, 1.0f);
  // Only the order is checked: a spread of 5.0 must score below one of 0.6.
  EXPECT_LT(weapons[0].weaponAccuracy, weapons[1].weaponAccuracy);
}

// Each text holds one fault, and the whole message is compared, so a change of wording in the
// parser has to be made here too. Positions count from zero: the second entry is catalogue[1].
TEST(WeaponCatalogueTest, ACatalogueThatDisagreesWithTheKitIsRefusedNamingTheEntry) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"catalogue": [{"weapon": "Pistol"}, {"weapon": "Rifle"}]})",
       "catalogue[1].weapon: \"Rifle\" is not a weapon of the kit"},
      {R"({"catalogue": [{"weapon": "Pistol"}, {"weapon": "Pistol"}]})",
       "catalogue[1].weapon: \"Pistol\" given twice"},
      {R"({"catalogue": [{"weapon": "Grenade"}]})",
       "catalogue[0].weapon: \"Grenade\" is thrown, not sold"},
      {R"({"catalogue": [{"weapon": "Sniper", "price": 40}]})",
       "catalogue[0] (Sniper).currency: missing beside the price"},
      {R"({"catalogue": [{"weapon": "Sniper", "currency": "gems", "price": 40}]})",
       "catalogue[0] (Sniper).currency: not cash or gold"},
      {R"({"catalogue": [{"weapon": "Sniper", "currency": "gold", "price": 0}]})",
       "catalogue[0] (Sniper).price: not a whole number of at least 1"},
      {R"({"catalogue": [{"weapon": "Sniper", "cost": 3}]})",
       "catalogue[0] (Sniper).cost: unknown field"},
      {R"({"catalogue": [{"name": "Sniper"}]})", "catalogue[0].weapon: missing or not a name"},
      {R"({"catalogue": []})", "catalogue: empty; the store opens on its first weapon"},
      {R"([1, 2])", "catalogue: expected {\"catalogue\": [...]}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto catalogue = ParseWeaponCatalogue(c.json, KitWeapons());
    ASSERT_FALSE(catalogue.Ok());
    EXPECT_EQ(catalogue.Error(), c.message);
  }
}

}  // namespace
