// The screen's colour depth as its context reports it, asked of Xvfb screens of several depths:
// read from the display itself, also where the X11 backend refuses to draw.

#include "platform/controls/Controls.h"
#include "platform/graphics/DeviceCaps.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace {

struct TScreenCaps {
  Integer BitsPerPixel, NumColors;
};

TScreenCaps AskTheScreen() {
  HDC dc = GetDC(nullptr);
  const TScreenCaps caps{GetDeviceCaps(dc, BITSPIXEL), GetDeviceCaps(dc, NUMCOLORS)};
  ReleaseDC(nullptr, dc);
  return caps;
}

TEST(ScreenDepth, TheScreensContextReportsTheDisplaysColourDepth) {
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  const struct {
    const char* Screen;
    Integer BitsPerPixel, NumColors;
    bool Drawable;
  } cases[] = {
      {"640x480x8", 8, 256, false},
      {"640x480x16", 16, -1, false},
      {"640x480x24", 32, -1, true},  // 24 colour bits stored in 32
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Screen);
    TXvfb server;
    std::string whyNot;
    ASSERT_TRUE(server.Start(whyNot, false, c.Screen)) << whyNot;
    const TScreenCaps caps = AskTheScreen();
    EXPECT_EQ(caps.BitsPerPixel, c.BitsPerPixel);
    EXPECT_EQ(caps.NumColors, c.NumColors);
    String why;
    const bool drawable = CreateX11WindowSystem(&why) != nullptr;
    EXPECT_EQ(drawable, c.Drawable) << UTF8Encode(why);
    if (!c.Drawable) {
      EXPECT_NE(why.find(u"no 24-bit true-colour visual"), String::npos) << UTF8Encode(why);
    }
    server.Stop();
  }
  // Without a display the contexts are memory surfaces of 32 bits.
  unsetenv("DISPLAY");
  const TScreenCaps caps = AskTheScreen();
  EXPECT_EQ(caps.BitsPerPixel, 32);
  EXPECT_EQ(caps.NumColors, -1);
}

}  // namespace
