/*
 * Checks the reading of colour texts and the drawing of random colours near a palette. Reading is
 * compared with exact ARGB values, malformed texts included. Random colours have no fixed expected
 * value, so each draw is checked for its form and its distance from the palette.
 */
#include "helpers/colors_funciton.h"

#include "helpers/string_functions.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

TEST(HexToColor, Cases) {
  const struct {
    const char* in;
    QRgb argb;
  } cases[] = {
      {"#3366CC", 0xFF3366CC},
      {"3366cc", 0xFF3366CC},
      {" #3366CC ", 0xFF3366CC},
      {"#803366CC", 0x803366CC},
      {"#00000000", 0x00000000},
      {"#FFF", 0x00000FFF},  // not six digits: the number is the whole ARGB value
      // Malformed server colours give the fallback instead of failing.
      {"", kHexColorFallback},
      {"#", kHexColorFallback},
      {"#GG66CC", kHexColorFallback},
      {"red", kHexColorFallback},
      {"##3366CC", kHexColorFallback},
      {"#3366CC00FF", kHexColorFallback},
      {"-1", kHexColorFallback},
      {"+FF", kHexColorFallback},
      {"0x3366CC", kHexColorFallback},
  };
  for (const auto& c : cases) {
    const QColor colour = hexToColor(QString::fromUtf8(c.in));
    EXPECT_TRUE(colour.isValid()) << c.in;
    // rgba() is compared because it keeps the alpha: six digits become opaque, 3366CC giving
    // FF3366CC, while eight digits bring their own alpha in front.
    EXPECT_EQ(colour.rgba(), c.argb) << c.in << " gave " << std::hex << colour.rgba();
  }
}

TEST(RandomColorHexString, StaysWithinSixteenOfAPaletteColour) {
  const QRegularExpression form(QStringLiteral("^#[0-9a-f]{6}$"));
  // A fixed seed gives the same 2000 draws in every run, so a failure can be repeated.
  QRandomGenerator generator(42);
  for (int draw = 0; draw < 2000; ++draw) {
    const QString colour = randomColorHexString(generator);
    ASSERT_TRUE(form.match(colour).hasMatch()) << colour.toStdString();
    const QColor drawn(colour);
    const bool nearPalette = std::any_of(colorPalette.begin(), colorPalette.end(), [&](QLatin1String entry) {
      const QColor base{QString(entry)};
      // The allowed range is cut off at 0 and 255: around 250 it is 234 to 255. Red, green and
      // blue must all be near the same palette entry.
      const auto near = [](int value, int around) {
        return value == std::clamp(value, std::max(0, around - 16), std::min(255, around + 16));
      };
      return near(drawn.red(), base.red()) && near(drawn.green(), base.green()) && near(drawn.blue(), base.blue());
    });
    EXPECT_TRUE(nearPalette) << colour.toStdString();
  }
}

TEST(RandomColorHexString, DefaultGeneratorGivesTheSameForm) {
  const QRegularExpression form(QStringLiteral("^#[0-9a-f]{6}$"));
  for (int draw = 0; draw < 50; ++draw) EXPECT_TRUE(form.match(randomColorHexString()).hasMatch());
}
