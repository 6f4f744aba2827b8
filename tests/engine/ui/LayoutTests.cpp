/*
 * Checks where the UI layout puts things and what geometry it emits. The tests of anchors,
 * rotation, safe areas and layout groups build a canvas, step a frame, then compare rectangles in
 * canvas units or screen pixels with values worked out by hand. Several image and text tests call
 * Populate straight into a captured quad list and measure that instead. Canvas coordinates start
 * at the lower left with y up; screen pixels start at the upper left with y down.
 */
#include <cmath>

#include "UiTestScene.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMeshBuilder.h"

namespace {

using engine::Vector2;

class LayoutTest : public testing_support::UiTest {};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One screen and the canvas expected on it. The scale is the smaller of width / 1280 and height /
// 720, and the canvas is the pixels divided by it: 2340x1080 gives min(1.83, 1.5) = 1.5 and
// 1560x720, while 1024x768 gives min(0.8, 1.07) = 0.8 and 1280x960.
struct ScreenCase {
  const char* name;
  int width;
  int height;
  float scale;     // pixels per canvas unit
  Vector2 canvas;  // canvas units
};

class AnchoringTest : public LayoutTest, public testing::WithParamInterface<ScreenCase> {};

// The reference area always fits: a wide phone gets a wider canvas, a 4:3 tablet a taller one,
// and widgets anchored to edges and corners stay on them.
TEST_P(AnchoringTest, AnchorsFollowTheScreenAtEveryAspect) {
  const ScreenCase& screen = GetParam();
  SetScreen(screen.width, screen.height);
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& corner =
      MakeWidget(canvas.node(), "TopRight", {-20.0f, -10.0f}, {100.0f, 50.0f});
  // Pivot and anchor coincide at the corner, so the position is the plain offset from it in canvas
  // units: on the 2340-wide screen, 20 and 10 units become 30 and 15 pixels.
  corner.anchorMin = corner.anchorMax = corner.pivot = {1.0f, 1.0f};
  engine::RectTransform& bar = MakeWidget(canvas.node(), "BottomBar");
  // The anchors span the width but meet in height, so the size delta is added to the canvas's
  // width and is the bar's whole height: 1240 by 60 on a 1280-unit canvas. The centred pivot
  // splits the missing 40 evenly.
  bar.anchorMin = {0.0f, 0.0f};
  bar.anchorMax = {1.0f, 0.0f};
  bar.pivot = {0.5f, 0.0f};
  bar.sizeDelta = {-40.0f, 60.0f};  // 20 units in from both sides
  engine::RectTransform& centre =
      MakeWidget(canvas.node(), "Centre", {0.0f, 0.0f}, {200.0f, 100.0f});
  StepFrames(1);

  EXPECT_NEAR(canvas.scale(), screen.scale, 1e-4f);
  ExpectNear(canvas.size(), screen.canvas, 0.05f);
  const float width = static_cast<float>(screen.width);
  const float height = static_cast<float>(screen.height);
  // Corner: its upper-right corner 20 units left of and 10 below the screen's.
  ExpectNear(corner.LocalToScreen(corner.rect().max()),
             {width - 20.0f * screen.scale, 10.0f * screen.scale}, 0.05f);
  // Bar: full width less the insets, on the bottom edge.
  EXPECT_NEAR(bar.rect().width, screen.canvas.x - 40.0f, 0.05f);
  // Pixel y grows downwards, so the bar's lower edge lies at the full screen height.
  ExpectNear(bar.LocalToScreen(bar.rect().min()), {20.0f * screen.scale, height}, 0.05f);
  // Centre: keeps its shape and stays in the middle.
  ExpectNear(centre.LocalToScreen({0.0f, 0.0f}), {width / 2.0f, height / 2.0f}, 0.05f);
  EXPECT_NEAR(
      centre.LocalToScreen(centre.rect().max()).x - centre.LocalToScreen(centre.rect().min()).x,
      200.0f * screen.scale, 0.05f);
}

// The last argument names each case from its first field; GoogleTest accepts letters, digits and
// underscores there, hence 19_5x9 for 19.5:9.
INSTANTIATE_TEST_SUITE_P(
    Screens, AnchoringTest,
    testing::Values(ScreenCase{"Reference", 1280, 720, 1.0f, {1280.0f, 720.0f}},
                    ScreenCase{"Wide16x9", 1920, 1080, 1.5f, {1280.0f, 720.0f}},
                    ScreenCase{"Phone19_5x9", 2340, 1080, 1.5f, {1560.0f, 720.0f}},
                    ScreenCase{"Tablet4x3", 1024, 768, 0.8f, {1280.0f, 960.0f}}),
    [](const auto& screenCase) { return std::string(screenCase.param.name); });

TEST_F(LayoutTest, RotationAndScaleTurnAboutThePivotBothWays) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& parent =
      MakeWidget(canvas.node(), "Parent", {100.0f, 0.0f}, {200.0f, 200.0f});
  // The child's offset of 50 along the parent's x turns into 50 up, from 360 to 410. Its own point
  // (5, 0) is first doubled to 10, which gives 420.
  parent.node().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  engine::RectTransform& child = MakeWidget(parent.node(), "Child", {50.0f, 0.0f}, {10.0f, 10.0f});
  child.node().transform().SetLocalScale({2.0f, 2.0f, 1.0f});

  EXPECT_NEAR(parent.localRotationDegrees(), 90.0f, 1e-3f);
  // The parent's centre is at canvas (740, 360); its +x points up after the turn.
  ExpectNear(child.LocalToCanvas({0.0f, 0.0f}), {740.0f, 410.0f});
  ExpectNear(child.LocalToCanvas({5.0f, 0.0f}), {740.0f, 420.0f});  // scaled by 2
  const Vector2 pixels = child.LocalToScreen({3.0f, -2.0f});
  ExpectNear(child.ScreenToLocal(pixels), {3.0f, -2.0f}, 1e-3f);
  // The points are in the child's own units, before its scale: the 10-unit square reaches 5 from
  // its centre, so 4 is inside and 6 outside.
  EXPECT_TRUE(child.ContainsScreenPoint(child.LocalToScreen({4.0f, 4.0f})));
  EXPECT_FALSE(child.ContainsScreenPoint(child.LocalToScreen({6.0f, 0.0f})));
}

// The canvas's own insets and the screen's (a notch the platform reports) count together: the
// larger of the two on each side.
TEST_F(LayoutTest, SafeAreaKeepsClearOfTheCanvasAndScreenInsets) {
  // Insets are in pixels, at 1.5 pixels a unit. In the second case the left side takes 132 over 90
  // and the bottom 30 over 0, so the corner moves up to pixel row 1050 and the height becomes 1050
  // / 1.5 = 700 units.
  const struct {
    const char* name;
    engine::ScreenInsets screen;
    engine::Vector2 buttonCorner;  // drawable pixels
    engine::Vector2 safeSize;      // canvas units
  } cases[] = {
      {"canvas alone", {}, {132.0f, 1080.0f}, {(2340.0f - 198.0f) / 1.5f, 1080.0f / 1.5f}},
      {"with the screen's",
       {.left = 90.0f, .bottom = 30.0f},
       {132.0f, 1050.0f},
       {(2340.0f - 198.0f) / 1.5f, (1080.0f - 30.0f) / 1.5f}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SetScreen(2340, 1080);
    // Set for each case, even when empty, so that no inset carries over from the case before.
    engine::Input::Of(world).SetSafeAreaInsets(test.screen);
    engine::Canvas& canvas = MakeCanvas();
    canvas.safeAreaInsets = {.left = 132.0f, .right = 66.0f};
    engine::RectTransform& safe = MakeWidget(canvas.node(), "Safe");
    testing_support::AddAwake<engine::SafeArea>(safe.node());
    safe.StretchToParent();
    engine::RectTransform& button = MakeWidget(safe.node(), "Button", {0.0f, 0.0f}, {50.0f, 50.0f});
    // Anchor and pivot pin the button to the safe area's lower-left corner, so its local origin
    // marks that corner on the screen.
    button.anchorMin = button.anchorMax = button.pivot = {0.0f, 0.0f};
    StepFrames(1);
    ExpectNear(button.LocalToScreen({0.0f, 0.0f}), test.buttonCorner);
    EXPECT_NEAR(safe.rect().width, test.safeSize.x, 0.01f);
    EXPECT_NEAR(safe.rect().height, test.safeSize.y, 0.01f);
    world.Destroy(canvas.node());
    StepFrames(1);
  }
}

// Deeper down a SafeArea takes the part of its parent the safe area covers, so a screen's dim
// layer can fill the screen while its content keeps clear of the notch; the layout and the
// touches agree on where that is.
TEST_F(LayoutTest, ANestedSafeAreaTakesTheSafePartOfItsParent) {
  // 2400x1080 at 1.5 pixels a unit: the canvas is 1600x720 and its safe area starts at
  // (110/1.5, 30/1.5) and ends 40/1.5 short of the right edge.
  const float safeLeft = 110.0f / 1.5f;
  // About 1573.3; with safeLeft at about 73.3 and no inset at the top, the safe area is
  // 73.3..1573.3 by 20..720.
  const float safeRight = 1600.0f - 40.0f / 1.5f;
  const float safeBottom = 20.0f;
  // The expected corners are the parent's rectangle cut by the safe area. A 400x200 parent on the
  // left edge spans 0..400 by 260..460 and loses its first 73.3 units; a 200x100 one in the middle
  // spans 700..900 by 310..410 and loses nothing.
  const struct {
    const char* name;
    Vector2 anchor;  // the parent's, with its pivot; a zero size stretches it over the canvas
    Vector2 size;
    Vector2 safeMin;  // canvas units
    Vector2 safeMax;
  } cases[] = {
      {"full screen", {0.5f, 0.5f}, {0.0f, 0.0f}, {safeLeft, safeBottom}, {safeRight, 720.0f}},
      {"across the notch", {0.0f, 0.5f}, {400.0f, 200.0f}, {safeLeft, 260.0f}, {400.0f, 460.0f}},
      {"clear of it", {0.5f, 0.5f}, {200.0f, 100.0f}, {700.0f, 310.0f}, {900.0f, 410.0f}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SetScreen(2400, 1080);
    engine::Input::Of(world).SetSafeAreaInsets({.left = 110.0f, .right = 40.0f, .bottom = 30.0f});
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& parent = MakeWidget(canvas.node(), "Parent", {0.0f, 0.0f}, test.size);
    parent.anchorMin = parent.anchorMax = parent.pivot = test.anchor;
    if (test.size == Vector2(0.0f)) {
      parent.StretchToParent();
    }
    // A sibling without a SafeArea: it must still fill the whole parent, notch included.
    engine::RectTransform& dim = MakeWidget(parent.node(), "Dim");
    dim.StretchToParent();
    engine::RectTransform& content = MakeWidget(parent.node(), "Content");
    testing_support::AddAwake<engine::SafeArea>(content.node());
    content.StretchToParent();
    engine::Image& corner = MakeImage(content.node(), "Corner", {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* cornerRect = corner.node().GetComponent<engine::RectTransform>();
    // The 10-unit image is centred on the content's lower-left corner and so reaches 5 units into
    // it. The click 2 units in hits it, provided touches use the rectangle the layout chose.
    cornerRect->anchorMin = cornerRect->anchorMax = {0.0f, 0.0f};
    auto& button = testing_support::AddAwake<engine::Button>(corner.node());
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    StepFrames(1);

    ExpectNear(content.LocalToCanvas(content.rect().min()), test.safeMin);
    ExpectNear(content.LocalToCanvas(content.rect().max()), test.safeMax);
    ExpectNear(dim.LocalToCanvas(dim.rect().min()), parent.LocalToCanvas(parent.rect().min()));
    Click(canvas.CanvasToScreen(test.safeMin + Vector2(2.0f)));
    EXPECT_EQ(clicks, 1);
    world.Destroy(canvas.node());
    StepFrames(1);
  }
}

TEST_F(LayoutTest, LayoutGroupsPlaceChildrenInOrderAndFitTheirContent) {
  engine::Canvas& canvas = MakeCanvas();
  // The starting height of 10 must not survive: fitting the contents replaces it with 114, made of
  // two paddings, two children and one gap.
  engine::RectTransform& column =
      MakeWidget(canvas.node(), "Column", {0.0f, 0.0f}, {300.0f, 10.0f});
  auto& vertical = testing_support::AddAwake<engine::VerticalLayoutGroup>(column.node());
  vertical.padding = {.left = 10.0f, .top = 5.0f, .bottom = 5.0f};
  vertical.spacing = 4.0f;
  // Gives the children the column's width less its padding, 300 - 10 = 290, although they are made
  // with a width of 0.
  vertical.controlChildBreadth = true;
  vertical.fitToContents = true;
  engine::RectTransform& first = MakeWidget(column.node(), "First", {}, {0.0f, 40.0f});
  engine::RectTransform& hidden = MakeWidget(column.node(), "Hidden", {}, {0.0f, 40.0f});
  // An inactive child takes no room: neither its 40 units nor a second gap may show up, so Second
  // starts 5 + 40 + 4 = 49 below the top.
  hidden.node().SetActive(false);
  engine::RectTransform& second = MakeWidget(column.node(), "Second", {}, {0.0f, 60.0f});

  engine::RectTransform& grid = MakeWidget(canvas.node(), "Grid", {0.0f, 0.0f}, {330.0f, 300.0f});
  auto& cells = testing_support::AddAwake<engine::GridLayoutGroup>(grid.node());
  cells.cellSize = {100.0f, 50.0f};
  cells.spacing = {10.0f, 10.0f};
  std::vector<engine::RectTransform*> items;
  for (int index = 0; index < 4; ++index) {
    items.push_back(&MakeWidget(grid.node(), "Cell"));
  }
  StepFrames(1);

  EXPECT_NEAR(column.rect().height, 5.0f + 40.0f + 4.0f + 60.0f + 5.0f, 1e-3f);
  const Vector2 columnTopLeft = column.LocalToCanvas({column.rect().x, column.rect().max().y});
  ExpectNear(first.LocalToCanvas({first.rect().x, first.rect().max().y}),
             columnTopLeft + Vector2(10.0f, -5.0f));
  ExpectNear(second.LocalToCanvas({second.rect().x, second.rect().max().y}),
             columnTopLeft + Vector2(10.0f, -49.0f));
  EXPECT_NEAR(second.rect().width, 290.0f, 1e-3f);
  // Three 100-unit cells with 10 between fit in 330 across; the fourth starts the next row.
  const Vector2 gridTopLeft = grid.LocalToCanvas({grid.rect().x, grid.rect().max().y});
  // The third cell starts after two cells and two gaps, 2 * 110 = 220. A fourth beside it would
  // end at 430, past 330, so it goes down by 50 + 10 = 60 instead.
  ExpectNear(items[2]->LocalToCanvas({items[2]->rect().x, items[2]->rect().max().y}),
             gridTopLeft + Vector2(220.0f, 0.0f));
  ExpectNear(items[3]->LocalToCanvas({items[3]->rect().x, items[3]->rect().max().y}),
             gridTopLeft + Vector2(0.0f, -60.0f));
}

// The quads an image adds in its own space, for checking geometry without a screen.
struct CapturedQuads {
  // Must stay declared before the builder, which is constructed with it and writes its quads into
  // it.
  engine::ScreenDrawList list;
  engine::UiMeshBuilder builder{list};
  // The identity matrix leaves positions in the units of the rectangle passed to Populate.
  CapturedQuads() { builder.Begin(glm::mat3(1.0f), {}, 1.0f, 1.0f); }
  // Low and High give the bounding box, taken per axis. Without vertices they return their
  // starting values, 1e9 and -1e9, so emptiness is checked on the list instead.
  Vector2 Low() const {
    Vector2 low(1e9f);
    for (const auto& vertex : list.vertices()) {
      low = glm::min(low, vertex.position);
    }
    return low;
  }
  Vector2 High() const {
    Vector2 high(-1e9f);
    for (const auto& vertex : list.vertices()) {
      high = glm::max(high, vertex.position);
    }
    return high;
  }
};

TEST_F(LayoutTest, FilledImagesCoverTheirShareOfTheRectangle) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = MakeImage(canvas.node(), "Bar", {}, {200.0f, 20.0f});
  image.type = engine::Image::Type::Filled;
  const engine::UiRect rect{0.0f, 0.0f, 200.0f, 20.0f};
  struct Case {
    engine::Image::FillMethod method;
    bool fromEnd;
    float amount;
    Vector2 low;
    Vector2 high;
  };
  // A quarter taken from the far end of 200 units keeps 150..200. A radial quarter starts at the
  // top and runs clockwise, filling the upper-right quadrant, or the upper-left one when taken
  // from the other end.
  const Case cases[] = {
      {engine::Image::FillMethod::Horizontal, false, 0.5f, {0.0f, 0.0f}, {100.0f, 20.0f}},
      {engine::Image::FillMethod::Horizontal, true, 0.25f, {150.0f, 0.0f}, {200.0f, 20.0f}},
      {engine::Image::FillMethod::Vertical, false, 0.5f, {0.0f, 0.0f}, {200.0f, 10.0f}},
      {engine::Image::FillMethod::Radial360, false, 0.25f, {100.0f, 10.0f}, {200.0f, 20.0f}},
      {engine::Image::FillMethod::Radial360, true, 0.25f, {0.0f, 10.0f}, {100.0f, 20.0f}},
  };
  for (const Case& fill : cases) {
    image.fillMethod = fill.method;
    image.fillFromEnd = fill.fromEnd;
    image.fillAmount = fill.amount;
    // A new capture for each case, since leftover quads would widen the next bounds.
    CapturedQuads quads;
    image.Populate(quads.builder, rect);
    ExpectNear(quads.Low(), fill.low);
    ExpectNear(quads.High(), fill.high);
  }
  // Zero must add no quads at all, not quads without area. The radial method of the last case is
  // still set here.
  image.fillAmount = 0.0f;
  CapturedQuads empty;
  image.Populate(empty.builder, rect);
  EXPECT_TRUE(empty.list.empty());
}

TEST_F(LayoutTest, SlicedImagesKeepTheirBordersAndPreservedAspectFits) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Image& image = MakeImage(canvas.node(), "Panel", {}, {300.0f, 100.0f});
  image.sprite =
      engine::UiAtlas::Shared().MakeSprite({0.0f, 0.0f, 64.0f, 32.0f}, {16.0f, 8.0f, 16.0f, 8.0f});
  image.type = engine::Image::Type::Sliced;
  CapturedQuads sliced;
  image.Populate(sliced.builder, {0.0f, 0.0f, 300.0f, 100.0f});
  // Nine is three columns by three rows. It is asserted rather than expected because the lines
  // below index into the vertices.
  ASSERT_EQ(sliced.list.quadCount(), 9u);
  // The lower-left corner piece is the border's size, whatever the panel's.
  const auto& corner = sliced.list.vertices();
  EXPECT_NEAR(corner[2].position.x - corner[0].position.x, 16.0f, 1e-3f);
  EXPECT_NEAR(corner[2].position.y - corner[0].position.y, 8.0f, 1e-3f);

  image.type = engine::Image::Type::Simple;
  // The 64x32 sprite is twice as wide as it is high. In 300x100 the height is the tighter limit,
  // so it becomes 200x100, centred with 50 free on each side.
  image.preserveAspect = true;
  CapturedQuads fitted;
  image.Populate(fitted.builder, {0.0f, 0.0f, 300.0f, 100.0f});
  ExpectNear(fitted.Low(), {50.0f, 0.0f});
  ExpectNear(fitted.High(), {250.0f, 100.0f});
}

TEST_F(LayoutTest, TextWrapsAlignsAndReusesItsGlyphs) {
  if (engine::Font::Regular() == nullptr) {
    GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  engine::Canvas& canvas = MakeCanvas();
  auto& label = testing_support::AddAwake<engine::Text>(
      MakeWidget(canvas.node(), "Label", {}, {200.0f, 200.0f}).node());
  label.fontSize = 20.0f;
  label.text = "Wide words wrap onto several lines here";
  const engine::UiRect rect{0.0f, 0.0f, 200.0f, 200.0f};

  const engine::Text::CaretPlace start = label.CaretAt(0, rect, 1.0f);
  // 39 is the length of the text, so this is the caret after the last letter. With y up, wrapping
  // shows as a drop of at least one line height.
  const engine::Text::CaretPlace end = label.CaretAt(39, rect, 1.0f);
  EXPECT_NEAR(start.bottom.x, 0.0f, 1e-3f);
  EXPECT_LE(end.bottom.y, start.bottom.y - start.height + 0.01f);  // a later line
  EXPECT_LE(label.PreferredSize(200.0f).x, 200.0f);

  label.wrap = false;
  label.alignment = engine::Text::Alignment::MiddleRight;
  label.text = "Ünïcödé €";
  // Nine characters but fifteen bytes in UTF-8: the index counts characters, and 9 is the end of
  // the line.
  const engine::Text::CaretPlace afterLast = label.CaretAt(9, rect, 1.0f);
  EXPECT_NEAR(afterLast.bottom.x, 200.0f, 1e-3f);  // right-aligned: the line ends at the edge
  EXPECT_NEAR(afterLast.bottom.y + afterLast.height / 2.0f, 100.0f, 2.0f);

  // This frame may still rasterise glyphs; after it the cache count and the atlas revision must
  // stand still.
  StepFrames(1);
  const size_t glyphs = engine::Font::Regular()->cachedGlyphCount();
  const uint64_t revision = engine::UiAtlas::Shared().revision();
  StepFrames(3);
  EXPECT_EQ(engine::Font::Regular()->cachedGlyphCount(), glyphs);
  EXPECT_EQ(engine::UiAtlas::Shared().revision(), revision);  // nothing rasterised again
}

TEST_F(LayoutTest, TruncatedTextDropsLinesBelowItsRectangle) {
  if (engine::Font::Regular() == nullptr) {
    GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  auto& label = testing_support::AddAwake<engine::Text>(
      MakeWidget(MakeCanvas().node(), "Label", {}, {400.0f, 30.0f}).node());
  label.fontSize = 20.0f;
  label.text = "one\ntwo\nthree";
  const engine::UiRect rect{0.0f, 0.0f, 400.0f, 30.0f};
  // Both captures use the same text and rectangle, so the overflow setting alone explains the
  // difference. Newlines add no quads: 3 + 3 + 5 = 11 letters in full, and 3 once the lines that
  // do not fit in 30 units are dropped.
  CapturedQuads overflowing;
  label.Populate(overflowing.builder, rect);
  label.verticalOverflow = engine::Text::Overflow::Truncate;
  CapturedQuads truncated;
  label.Populate(truncated.builder, rect);
  EXPECT_EQ(truncated.list.quadCount(), 3u);  // "one"
  EXPECT_EQ(overflowing.list.quadCount(), 11u);
}

TEST_F(LayoutTest, AScreenFromTheAtlasIsOneBatchAndAHiddenGroupDrawsNothing) {
  if (engine::Font::Regular() == nullptr) {
    GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  engine::Canvas& canvas = MakeCanvas();
  // Images and text alternate among the siblings, so they can share one batch only if both draw
  // from the same atlas.
  for (int index = 0; index < 10; ++index) {
    MakeImage(canvas.node(), "Panel", {index * 20.0f, 0.0f}, {10.0f, 10.0f});
    auto& label = testing_support::AddAwake<engine::Text>(
        MakeWidget(canvas.node(), "Label", {index * 20.0f, 50.0f}, {100.0f, 30.0f}).node());
    label.text = "Label";
  }
  engine::RectTransform& popup = MakeWidget(canvas.node(), "Popup");
  auto& group = testing_support::AddAwake<engine::CanvasGroup>(popup.node());
  MakeImage(popup.node(), "Background", {}, {300.0f, 300.0f});
  StepFrames(1);
  const size_t shown = ui().drawList().quadCount();
  EXPECT_EQ(ui().drawList().batches().size(), 1u);
  // Ten panels, ten labels of five letters and the popup's background make 61 quads. The group
  // holds just the background, so an alpha of zero must take away exactly one.
  EXPECT_EQ(shown, 10u + 50u + 1u);

  group.alpha = 0.0f;
  StepFrames(1);
  EXPECT_EQ(ui().drawList().quadCount(), shown - 1);
}

}  // namespace
