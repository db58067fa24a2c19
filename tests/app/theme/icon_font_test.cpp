#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/ui/icons/icon_font.h"
#include "settings_box_fixture.h"

namespace {

constexpr char32_t kPalette = 0xE40A;
constexpr char32_t kVisibility = 0xE8F4;

TEST(IconFontTest, FontIsInstalledAndDrawsIconsByCodePoint) {
  ASSERT_TRUE(IconFont::isAvailable());
  EXPECT_EQ(IconFont::family(), "Material Icons");
  EXPECT_TRUE(IconFont::hasIcon(kPalette));

  const QColor teal = QColor::fromRgba(0xFF1DE9B6);
  const QImage palette = IconFont::pixmap(kPalette, 48, teal).toImage();
  const QImage eye = IconFont::pixmap(kVisibility, 48, teal).toImage();
  EXPECT_EQ(palette.size(), QSize(48, 48));
  EXPECT_GT(pixelsUnlike(palette, Qt::transparent), 200);
  EXPECT_NE(palette, eye);
  EXPECT_EQ(palette.pixelColor(24, 24).rgb(), teal.rgb()) << "centre of the palette icon";

  const QImage fromIcon = IconFont::icon(kPalette, teal).pixmap(QSize(32, 32)).toImage();
  EXPECT_GT(pixelsUnlike(fromIcon, Qt::transparent), 80);
}

TEST(IconFontTest, UnknownCodePointDrawsAVisiblePlaceholder) {
  EXPECT_FALSE(IconFont::hasIcon(0x1F600));
  const QImage missing = IconFont::pixmap(0x1F600, 48, Qt::red).toImage();
  EXPECT_GT(pixelsUnlike(missing, Qt::transparent), 50);
  EXPECT_NE(missing, IconFont::pixmap(kPalette, 48, Qt::red).toImage());
}

// A back arrow points the way of the reading order: mirrored for right to left, fixed or
// following the application's direction at each paint.
TEST(IconFontTest, ArrowsMirrorForRightToLeft) {
  constexpr char32_t kBack = 0xE5C4;
  // The glyph's shape, whatever its colour.
  const auto shape = [](const QIcon& icon) {
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_Alpha8);
  };
  const QImage ahead = shape(IconFont::icon(kBack, Qt::black));
  const QImage mirrored = ahead.mirrored(true, false);
  // Pixels clearly apart: a glyph drawn mirrored differs from the mirrored picture of the glyph
  // only by its smoothing.
  const auto apart = [](const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += qAbs(a.pixelColor(x, y).alpha() - b.pixelColor(x, y).alpha()) > 128;
    return n;
  };
  ASSERT_GT(apart(ahead, mirrored), 40) << "the arrow is not symmetric";
  const auto pointsAs = [&](const QImage& drawn, bool expectMirrored) {
    const int toExpected = apart(drawn, expectMirrored ? mirrored : ahead);
    const int toOther = apart(drawn, expectMirrored ? ahead : mirrored);
    return toExpected * 4 < toOther;
  };
  struct Case {
    Qt::LayoutDirection application, icon;
    bool expectMirrored;
  };
  for (const Case& c : {Case{Qt::LeftToRight, Qt::LeftToRight, false}, Case{Qt::LeftToRight, Qt::RightToLeft, true},
                        Case{Qt::RightToLeft, Qt::LeftToRight, false},
                        Case{Qt::LeftToRight, Qt::LayoutDirectionAuto, false},
                        Case{Qt::RightToLeft, Qt::LayoutDirectionAuto, true}}) {
    SCOPED_TRACE(testing::Message() << c.application << " " << c.icon);
    QGuiApplication::setLayoutDirection(c.application);
    EXPECT_TRUE(pointsAs(shape(IconFont::icon(kBack, Qt::black, c.icon)), c.expectMirrored));
    EXPECT_TRUE(pointsAs(shape(IconFont::themedIcon(kBack, QPalette::WindowText, c.icon)), c.expectMirrored));
  }
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
