/*
 * Judges the icon font by what it draws and by its own list of names. The drawing tests compare
 * pictures with each other or count their coloured pixels, so no stored images are needed. The
 * source scan first loads the installed font's list into a map, then walks the program's sources
 * line by line with two patterns and looks up what they capture. The arrow test changes the
 * application's layout direction, which the whole process shares, and sets it to left to right at
 * its end.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>

#include "app/ui/icons/device_type_icons.h"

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
  // 48 by 48 is 2304 pixels, so roughly one in twelve must be drawn. That rules out an empty
  // picture without fixing the glyph's exact shape.
  EXPECT_GT(pixelsUnlike(palette, Qt::transparent), 200);
  EXPECT_NE(palette, eye);
  // rgb() leaves alpha out, so this compares the colour alone.
  EXPECT_EQ(palette.pixelColor(24, 24).rgb(), teal.rgb()) << "centre of the palette icon";

  const QImage fromIcon = IconFont::icon(kPalette, teal).pixmap(QSize(32, 32)).toImage();
  EXPECT_GT(pixelsUnlike(fromIcon, Qt::transparent), 80);
}

TEST(IconFontTest, UnknownCodePointDrawsAVisiblePlaceholder) {
  EXPECT_FALSE(IconFont::hasIcon(0x1F600));
  const QImage missing = IconFont::pixmap(0x1F600, 48, Qt::red).toImage();
  EXPECT_GT(pixelsUnlike(missing, Qt::transparent), 50);
  // Size and colour are the same in both pictures, so a difference can come only from the shape.
  EXPECT_NE(missing, IconFont::pixmap(kPalette, 48, Qt::red).toImage());
}

// The installed font's own list of names and code points.
QHash<QString, char32_t> fontCodePoints() {
  QFile file(QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"));
  QHash<QString, char32_t> names;
  // An unreadable file gives an empty map, which the caller's size check turns into a failure
  // before anything is looked up.
  if (!file.open(QIODevice::ReadOnly)) return names;
  // Captures a quoted name and its four or five lower-case hex digits: "palette": e40a gives
  // palette and 0xE40A. The raw string needs its own delimiter because the pattern itself contains
  // a bracket followed by a quote, which would end a plain one.
  static const QRegularExpression entry(QStringLiteral(R"re("([a-z0-9_]+)":\s*([0-9a-f]{4,5}))re"));
  for (auto it = entry.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
    const auto m = it.next();
    names.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
  }
  return names;
}

TEST(IconFontTest, EveryNamedCodePointOfTheProgramIsThatIconInTheInstalledFont) {
  const auto names = fontCodePoints();
  ASSERT_GT(names.size(), 1000) << "the font's list of code points";
  // Iterating a QHash yields its values, here the code points. Names that share a code point
  // collapse into one entry, which is enough to ask whether a constant is an icon at all.
  QSet<char32_t> glyphs;
  for (const char32_t c : names) glyphs.insert(c);

  // The sources beside this test: tests/app/theme/ is three folders below the root.
  const QString root = QDir::cleanPath(
      QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath(QStringLiteral("../../../src")));
  // The root is derived from the path the compiler was given, so a wrong one stops here instead of
  // giving a scan that finds no files.
  ASSERT_TRUE(QFileInfo(root + QStringLiteral("/app")).isDir()) << root.toStdString();
  // A glyph constant, and the icon's name in the comment after it ("// 14 door_front" too).
  static const QRegularExpression constant(QStringLiteral(R"(char32_t\s+\w+\s*=\s*0x([0-9A-Fa-f]{4})\b)"));
  // The name must be the last thing on the line and a single lower-case word, so a comment in
  // prose after a number does not match. No slash may stand between the number and the comment
  // signs.
  static const QRegularExpression named(
      QStringLiteral(R"(\b0x([0-9A-Fa-f]{4})\b[^/]*//\s*(?:\d+\s+)?([a-z][a-z0-9_]*)\s*$)"));
  int checked = 0;
  for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    int number = 0;
    for (const QByteArray& bytes : file.readAll().split('\n')) {
      ++number;
      const QString line = QString::fromUtf8(bytes);
      // Skips the root and the slash after it, so a failure reads like app/x.cpp:12.
      const QString where = QStringLiteral("%1:%2").arg(path.mid(root.size() + 1)).arg(number);
      if (const auto m = constant.match(line); m.hasMatch()) {
        const char32_t code = char32_t(m.captured(1).toUInt(nullptr, 16));
        // U+E000 to U+F8FF is Unicode's private use area, where the icons checked here lie. Other
        // char32_t constants, such as punctuation, are passed over.
        if (code >= 0xE000 && code <= 0xF8FF) {
          EXPECT_TRUE(glyphs.contains(code)) << where.toStdString() << " is no icon";
        }
      }
      if (const auto m = named.match(line); m.hasMatch()) {
        const char32_t code = char32_t(m.captured(1).toUInt(nullptr, 16));
        if (code < 0xE000 || code > 0xF8FF) continue;
        ++checked;
        // Ends the test at an unknown name, because value() would give 0 for it and the comparison
        // below would report a misleading code. A mere mismatch lets the scan go on.
        ASSERT_TRUE(names.contains(m.captured(2)))
            << where.toStdString() << ": no icon named " << m.captured(2).toStdString();
        EXPECT_EQ(quint32(names.value(m.captured(2))), quint32(code))
            << where.toStdString() << ": " << m.captured(2).toStdString() << " is 0x" << std::hex
            << quint32(names.value(m.captured(2)));
      }
    }
  }
  // Without this floor, patterns that stopped matching the sources would let the test pass with
  // nothing compared.
  EXPECT_GT(checked, 30) << "named code points found";

  // The device types by the names their table gives, where the font has them.
  const std::pair<qint64, const char*> devices[] = {{1, "local_fire_department"},
                                                    {2, "no_meeting_room"},
                                                    {3, "tune"},
                                                    {4, "swap_horiz"},
                                                    {5, "pan_tool_alt"},
                                                    {6, "emoji_people"},
                                                    {7, "room_preferences"},
                                                    {8, "local_pharmacy"},
                                                    {9, "info"},
                                                    {11, "monitor"},
                                                    {12, "dns"},
                                                    {13, "lightbulb"},
                                                    {15, "lock"},
                                                    {16, "assessment"},
                                                    {17, "mic_external_on"},
                                                    {18, "volume_down"},
                                                    {0, "info"}};
  // A name the font lacks gives 0 here, so a misspelt entry fails unless the function returns 0 as
  // well. Type 0 expects the same icon as type 9.
  for (const auto& [id, name] : devices)
    EXPECT_EQ(quint32(deviceTypeIcon(id)), quint32(names.value(QLatin1String(name)))) << id;
}

// A back arrow points the way of the reading order: mirrored for right to left, fixed or
// following the application's direction at each paint.
TEST(IconFontTest, ArrowsMirrorForRightToLeft) {
  constexpr char32_t kBack = 0xE5C4;
  // The glyph's shape, whatever its colour.
  const auto shape = [](const QIcon& icon) {
    // Alpha8 keeps coverage and drops colour, so the black icon and the one coloured from the
    // palette can be compared with the same reference.
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_Alpha8);
  };
  const QImage ahead = shape(IconFont::icon(kBack, Qt::black));
  const QImage mirrored = ahead.mirrored(true, false);
  // Pixels clearly apart: a glyph drawn mirrored differs from the mirrored picture of the glyph
  // only by its smoothing.
  const auto apart = [](const QImage& a, const QImage& b) {
    int n = 0;
    // An edge pixel of alpha 100 against 200 differs by 100 and is not counted; full ink against
    // nothing differs by 255 and is.
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += qAbs(a.pixelColor(x, y).alpha() - b.pixelColor(x, y).alpha()) > 128;
    return n;
  };
  ASSERT_GT(apart(ahead, mirrored), 40) << "the arrow is not symmetric";
  // Asks for a fourfold margin: 5 pixels off the expected picture and 60 off the other passes, as
  // 20 < 60. An empty drawing is equally far from both pictures and fails.
  const auto pointsAs = [&](const QImage& drawn, bool expectMirrored) {
    const int toExpected = apart(drawn, expectMirrored ? mirrored : ahead);
    const int toOther = apart(drawn, expectMirrored ? ahead : mirrored);
    return toExpected * 4 < toOther;
  };
  struct Case {
    Qt::LayoutDirection application, icon;
    bool expectMirrored;
  };
  // An explicit direction of the icon wins over the application's, as the third case shows; the
  // automatic one follows the application.
  for (const Case& c :
       {Case{Qt::LeftToRight, Qt::LeftToRight, false}, Case{Qt::LeftToRight, Qt::RightToLeft, true},
        Case{Qt::RightToLeft, Qt::LeftToRight, false}, Case{Qt::LeftToRight, Qt::LayoutDirectionAuto, false},
        Case{Qt::RightToLeft, Qt::LayoutDirectionAuto, true}}) {
    SCOPED_TRACE(testing::Message() << c.application << " " << c.icon);
    QGuiApplication::setLayoutDirection(c.application);
    EXPECT_TRUE(pointsAs(shape(IconFont::icon(kBack, Qt::black, c.icon)), c.expectMirrored));
    EXPECT_TRUE(pointsAs(shape(IconFont::themedIcon(kBack, QPalette::WindowText, c.icon)), c.expectMirrored));
  }
  // The direction outlives this test, so it is put back for those that run later in the process.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
