#include <gtest/gtest.h>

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

}  // namespace
