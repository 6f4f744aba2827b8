/*
 * Opens windows through SDL's offscreen driver and checks what Window reports about them: the GL
 * context, the sizes in points and pixels, a simulated phone and the fullscreen flag. The fixture
 * sets the driver variable before each test body, so it is in place when Window::Create runs. The
 * last test stands outside the fixture and takes the driver and display settings away to check the
 * failure path. Each creation is asserted first, since a failed one has no window to inspect.
 */
#include <string>

#include "ScopedEnvironment.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

using testing_support::ScopedEnvironment;

// GL enums the checks need, so the test does not depend on a GL header either.
constexpr unsigned kGlVersion = 0x1F02;
constexpr unsigned kGlFramebuffer = 0x8D40;
// The default framebuffer names its attachments GL_DEPTH and GL_STENCIL; the GL_DEPTH_ATTACHMENT
// forms belong to framebuffer objects.
constexpr unsigned kGlDepth = 0x1801;
constexpr unsigned kGlStencil = 0x1802;
constexpr unsigned kGlDepthSize = 0x8216;
constexpr unsigned kGlStencilSize = 0x8217;

// Mesa's off-screen driver: a real GL context with no display server.
class OffscreenWindowTest : public ::testing::Test {
 protected:
  ScopedEnvironment driver_{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_F(OffscreenWindowTest, OpensAnEsThreeContextWithDepthAndStencil) {
  Result<std::unique_ptr<Window>> created = Window::Create();
  ASSERT_TRUE(created) << created.Error();
  Window& window = *created.Value();

  EXPECT_EQ(window.context().api, GraphicsApi::OpenGLES);
  EXPECT_EQ(window.context().majorVersion, 3);

  using GetString = const char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(window.GetProcAddress("glGetString"));
  // GL functions are fetched by name, and a null pointer must stop the test before the call.
  ASSERT_NE(getString, nullptr);
  EXPECT_TRUE(std::string(getString(kGlVersion)).starts_with("OpenGL ES 3."))
      << getString(kGlVersion);

  using GetAttachment = void (*)(unsigned, unsigned, unsigned, int*);
  auto getAttachment = reinterpret_cast<GetAttachment>(
      window.GetProcAddress("glGetFramebufferAttachmentParameteriv"));
  ASSERT_NE(getAttachment, nullptr);
  // Starting from zero makes a query that writes nothing fail the checks below.
  int depthBits = 0;
  int stencilBits = 0;
  getAttachment(kGlFramebuffer, kGlDepth, kGlDepthSize, &depthBits);
  getAttachment(kGlFramebuffer, kGlStencil, kGlStencilSize, &stencilBits);
  EXPECT_GE(depthBits, 24);
  EXPECT_EQ(stencilBits, 8);
  window.SwapBuffers();
}

TEST_F(OffscreenWindowTest, HasTheAskedSizeInWindowAndDrawablePixels) {
  Result<std::unique_ptr<Window>> defaults = Window::Create();
  ASSERT_TRUE(defaults) << defaults.Error();
  EXPECT_EQ(defaults.Value()->windowSize().width, 1280);
  EXPECT_EQ(defaults.Value()->windowSize().height, 720);
  EXPECT_EQ(defaults.Value()->drawableSize().width, 1280);
  EXPECT_EQ(defaults.Value()->drawableSize().height, 720);
  EXPECT_FLOAT_EQ(defaults.Value()->pixelDensity(), 1.0f);
  // Closes the first window before the second is created, so the two do not overlap.
  defaults.Value().reset();

  Result<std::unique_ptr<Window>> small = Window::Create({.width = 800, .height = 450});
  ASSERT_TRUE(small) << small.Error();
  EXPECT_EQ(small.Value()->drawableSize().width, 800);
  EXPECT_EQ(small.Value()->drawableSize().height, 450);
}

// A phone shown on the desktop keeps its shape and tells the game its points, its density and
// its notch, in the window's drawable pixels, whatever size the window was scaled down to.
TEST_F(OffscreenWindowTest, AShownPhoneHasItsShapePointsDensityAndNotch) {
  const DeviceProfile phone;
  Result<std::unique_ptr<Window>> created = Window::Create({.device = phone});
  ASSERT_TRUE(created) << created.Error();
  const Window& window = *created.Value();
  const PixelSize drawable = window.drawableSize();
  ASSERT_GT(drawable.width, 0);
  EXPECT_LE(drawable.width, phone.width);
  // The tolerance leaves room for rounding to whole pixels.
  EXPECT_NEAR(static_cast<float>(drawable.width) / drawable.height, 2400.0f / 1080.0f, 0.01f);

  // The window size is in points: 800 by 360 has the same 20:9 shape as 2400 by 1080. If the
  // drawable were scaled down to 1200 pixels wide, the density would be 1200 / 800 = 1.5, the
  // insets would halve (scale 0.5) and pointerScale would be 800 / 1200.
  EXPECT_EQ(window.windowSize().width, 800);
  EXPECT_EQ(window.windowSize().height, 360);
  EXPECT_FLOAT_EQ(window.pixelDensity(), drawable.width / 800.0f);
  EXPECT_TRUE(window.mouseAsTouch());
  const float scale = drawable.width / 2400.0f;
  EXPECT_FLOAT_EQ(window.safeAreaInsets().left, phone.safeArea.left * scale);
  EXPECT_FLOAT_EQ(window.safeAreaInsets().bottom, phone.safeArea.bottom * scale);
  EXPECT_FLOAT_EQ(window.pointerScale() * drawable.width, 800.0f) << "no high-DPI offscreen";
}

TEST_F(OffscreenWindowTest, GoesFullscreenAndBack) {
  Result<std::unique_ptr<Window>> created = Window::Create();
  ASSERT_TRUE(created) << created.Error();
  Window& window = *created.Value();
  EXPECT_FALSE(window.fullscreen());
  window.SetFullscreen(true);
  EXPECT_TRUE(window.fullscreen());
  window.SetFullscreen(false);
  EXPECT_FALSE(window.fullscreen());
}

TEST(WindowTest, WithoutADisplayFailsWithOneLineTellingThePlayerWhatToDo) {
  // Clears a driver chosen outside the test, such as offscreen, so SDL has to look for a real
  // display.
  ScopedEnvironment driver("SDL_VIDEODRIVER", std::nullopt);
  ScopedEnvironment x11("DISPLAY", "");
  ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
  LogCapture log;

  Result<std::unique_ptr<Window>> created = Window::Create();

  ASSERT_FALSE(created);
  EXPECT_EQ(created.Error(), kNoDisplayMessage);
  // Comparing the whole log also shows that nothing else was written.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string(kNoDisplayMessage)});
}

}  // namespace
}  // namespace engine
