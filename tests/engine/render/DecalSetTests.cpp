/*
 * Checks DecalSet's cap and its fade over time. One test overfills the set and tells the marks
 * apart by their x position; the other steps the world frame by frame through one mark's life.
 * AddSet fixes the capacity and the fade time, so the results do not depend on defaults.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/render/DecalSet.h"

namespace {

using engine::DecalSet;

class DecalSetTest : public testing_support::WorldTest {
 protected:
  DecalSet& AddSet(int capacity) {
    DecalSet& set = testing_support::AddAwake<DecalSet>(world.CreateNode("Marks"));
    set.capacity = capacity;
    set.fadeSeconds = 2.0f;
    return set;
  }

  static DecalSet::Decal At(float x, float lifetime = 10.0f) {
    return {.position = {x, 0.0f, 0.0f}, .normal = {0.0f, 1.0f, 0.0f}, .lifetime = lifetime};
  }
};

TEST_F(DecalSetTest, ANewMarkPastTheCapTakesThePlaceOfTheOldest) {
  DecalSet& set = AddSet(8);
  for (int i = 0; i < 11; ++i) {
    set.Add(At(static_cast<float>(i)));
  }
  ASSERT_EQ(set.decals().size(), 8u);
  // The first three went; the rest are there, oldest first.
  for (size_t i = 0; i < set.decals().size(); ++i) {
    EXPECT_EQ(set.decals()[i].position.x, static_cast<float>(i + 3));
  }
}

TEST_F(DecalSetTest, AMarkFadesOverTheEndOfItsLifeAndIsThenGone) {
  DecalSet& set = AddSet(8);
  // A 3 s life with a 2 s fade starts fading at 1 s; at 2 s, 1 s of the 2 is left, so alpha is
  // 0.5.
  set.Add(At(0.0f, 3.0f));
  StepFrames(59);  // just short of a second: not fading yet
  EXPECT_FLOAT_EQ(set.ColourOf(set.decals()[0]).w, 1.0f);
  StepFrames(61);  // two seconds in: halfway through its fade
  ASSERT_EQ(set.decals().size(), 1u);
  EXPECT_NEAR(set.ColourOf(set.decals()[0]).w, 0.5f, 0.02f);
  StepFrames(59);
  EXPECT_EQ(set.decals().size(), 1u);
  // Frames 180 and 181 pass the 3 s mark, with one frame to spare for rounding in the summed time.
  StepFrames(2);
  EXPECT_TRUE(set.decals().empty());
}

}  // namespace
