/*
 * Checks the loading of weapon definitions: the default file must give the expected weapons in
 * order, and faulty JSON must be refused with a useful message. Both loaders return a result that
 * is asked with Ok before its Value or Error is read.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/player/WeaponsFile.h"

namespace {

TEST(WeaponsFileTest, TheShippedFileHasTheCatalogueWeaponsInIndexOrder) {
  auto weapons = content::LoadWeaponsFile(content::DefaultWeaponsFile());
  ASSERT_TRUE(weapons.Ok()) << weapons.Error();
  const std::vector<std::string> expected = {"Pistol", "AK-47",  "M4",     "Shotgun",
                                             "SMG",    "Sniper", "Grenade"};
  // Stops here on a wrong count, because the loop and the fixed positions 5 and 6 below index into
  // the list.
  ASSERT_EQ(weapons.Value().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(weapons.Value()[i].name, expected[i]);
    EXPECT_EQ(weapons.Value()[i].index, static_cast<int>(i));
  }
  EXPECT_TRUE(weapons.Value()[5].scoped);
  EXPECT_EQ(weapons.Value()[6].weaponClass, kit::WeaponClass::Grenade);
}

struct BadFile {
  const char* json;
  const char* mentions;  // part of the message that says what is wrong
};

class BadWeaponsFileTest : public ::testing::TestWithParam<BadFile> {};

// Looks for the text anywhere in the message, so the wording around it may change freely.
TEST_P(BadWeaponsFileTest, IsRefusedWithAMessageNamingTheField) {
  auto weapons = content::ParseWeapons(GetParam().json);
  ASSERT_FALSE(weapons.Ok());
  EXPECT_NE(weapons.Error().find(GetParam().mentions), std::string::npos) << weapons.Error();
}

// After the first row, which has a list where an object belongs, each row holds one mistake in
// otherwise valid JSON, so no other check can refuse it first. The repeated name, for instance,
// comes with correct indices 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadWeaponsFileTest,
    ::testing::Values(
        BadFile{"[1, 2]", "weapons"},
        BadFile{R"({"weapons": [{"name": "A", "index": 0, "class": "rifle"}]})", "damage"},
        BadFile{R"({"weapons": [{"name": "A", "index": 0, "class": "laser", "damage": 1}]})",
                "class"},
        BadFile{R"({"weapons": [{"name": "A", "index": 1, "class": "rifle", "damage": 1}]})",
                "index"},
        BadFile{R"({"weapons": [{"name": "A", "index": 0, "class": "rifle", "damage": 1,
                                 "fireRat": 0.1}]})",
                "fireRat"},
        BadFile{R"({"weapons": [{"name": "A", "index": 0, "class": "rifle", "damage": 1},
                                {"name": "A", "index": 1, "class": "rifle", "damage": 1}]})",
                "twice"},
        BadFile{R"({"weapons": [{"name": "A", "index": 0, "class": "rifle", "damage": "x"}]})",
                "type"},
        BadFile{R"({"weapons": [{"name": "A", "index": 0, "class": "rifle", "damage": 1,
                                 "meleeRange": 0}]})",
                "melee"}));

}  // namespace
