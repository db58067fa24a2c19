#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QLineEdit>
#include <QRawFont>
#include <QTextLayout>

namespace {

// What a user types that the default font lacks (emoji, CJK) is drawn by an installed fallback
// font with real glyphs, not as empty boxes.
TEST(FallbackFont, TypedEmojiAndCjkFindGlyphs) {
  QLineEdit field;  // the font a typed text is drawn in
  struct Case {
    const char* what;
    QString text;
  };
  for (const Case& c : {Case{"emoji", QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D")},
                        Case{"Chinese", QString::fromUtf8("\xE6\xBC\xA2\xE5\xAD\x97")},
                        Case{"Japanese", QString::fromUtf8("\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA")},
                        Case{"Korean", QString::fromUtf8("\xED\x95\x9C\xEA\xB8\x80")}}) {
    SCOPED_TRACE(c.what);
    QTextLayout layout(c.text, field.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) {
      SCOPED_TRACE(run.rawFont().familyName().toStdString());
      for (const quint32 glyph : run.glyphIndexes()) EXPECT_NE(glyph, 0u) << "a missing glyph";
    }
  }
}

}  // namespace
