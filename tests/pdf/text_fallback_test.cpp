#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/text_element.h"

#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray fallbackRoboto() {
  QFile f(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The characters of `text` that the extracted text lacks (spaces aside).
QString fallbackMissing(const QString& text, const QString& extracted) {
  QString missing;
  for (QChar c : text)
    if (!c.isSpace() && !extracted.contains(c)) missing += c;
  return missing;
}

struct FallbackCase {
  const char* script;
  QString text;
};

const FallbackCase fallbackCases[] = {
    {"Latin", QStringLiteral("Zoë Müller-Støvring")},
    {"Polish", QStringLiteral("Zoë Łukasiewicz, Żółć gęślą jaźń")},
    {"Greek", QStringLiteral("Ωmega Αλέξανδρος Παπαδόπουλος")},
    {"Chinese", QStringLiteral("王小明 学习中心")},
    {"Arabic", QStringLiteral("محمد عبد الله")},
    {"Mixed", QStringLiteral("Zoë Łukasiewicz 王小明 Ωmega")},
};

TEST(PdfTextFallback, EveryCharacterIsDrawnInAnEmbeddedFaceAndCopiesOut) {
  const pdf::Font fonts[] = {pdf::Font(pdf::Font::Family::Helvetica, 14),
                             pdf::Font(pdf::Font::Family::TimesRoman, 14, pdf::Font::Style::Bold),
                             pdf::Font::trueType(fallbackRoboto(), 14)};
  for (const pdf::Font& font : fonts) {
    pdf::Document doc;
    pdf::Page& page = doc.addPage();
    double y = 0;
    for (const FallbackCase& c : fallbackCases) {
      pdf::TextElement(c.text, font, Qt::black).draw(page, {0, y, 515, 0});
      y += 30;
    }
    const QByteArray bytes = doc.save();
    int code = -1;
    runPdfTool(QStringLiteral("qpdf"), {"--check", "{}"}, bytes, &code);
    EXPECT_EQ(code, 0);
    const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
    for (const FallbackCase& c : fallbackCases)
      EXPECT_EQ(fallbackMissing(c.text, text), QString()) << c.script << ' ' << text.toStdString();
    // Every face is embedded as a subset; the standard font itself stays unembedded.
    const QStringList faces =
        runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes).split('\n', Qt::SkipEmptyParts).mid(2);
    bool dejavu = false, noto = false;
    for (const QString& line : faces) {
      if (line.contains(QLatin1String("CID"))) {
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << line.toStdString();
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")))) << line.toStdString();
      }
      dejavu = dejavu || line.contains(QLatin1String("DejaVu"));
      noto = noto || line.contains(QLatin1String("NotoS"));
    }
    EXPECT_TRUE(dejavu);
    EXPECT_TRUE(noto);
  }
}

TEST(PdfTextFallback, WidthsAreThoseOfTheDrawnTextSoCentringHolds) {
  // Centred lines end up centred where pdftotext finds the words.
  for (const FallbackCase& c : fallbackCases) {
    SCOPED_TRACE(c.script);
    pdf::Document doc;
    const pdf::Font font(pdf::Font::Family::Helvetica, 20);
    const double width = doc.textWidth(font, c.text);
    EXPECT_GT(width, 20.0 * c.text.size() * 0.3);
    pdf::Graphics& g = doc.addPage().graphics();
    g.drawString(c.text, font, Qt::black, QRectF(0, 0, 515, 40), {pdf::TextAlignment::Center});
    const QList<PdfWord> words = pdfWords(doc.save());
    ASSERT_FALSE(words.isEmpty());
    double left = 1e9, right = 0;
    for (const PdfWord& w : words) {
      left = std::min(left, w.xMin);
      right = std::max(right, w.xMax);
    }
    // The client area starts 40 points in and is 515 wide: the text's middle is at 297.5.
    EXPECT_NEAR((left + right) / 2, 297.5, 3) << left << ' ' << right;
    EXPECT_NEAR(right - left, width, 4);
  }
}

TEST(PdfTextFallback, ArabicIsJoinedAndRunsRightToLeft) {
  pdf::Document doc;
  const pdf::Font font(pdf::Font::Family::Helvetica, 40);
  pdf::Graphics& g = doc.addPage().graphics();
  // Two letters that join (beh, then lam) against the same two letters kept apart.
  g.drawTextLine(QStringLiteral("بل"), font, Qt::black, {0, 0});
  g.drawTextLine(QStringLiteral("ب ل"), font, Qt::black, {0, 100});
  const QByteArray bytes = doc.save();
  const QImage page = pdffix::render(bytes);
  ASSERT_FALSE(page.isNull());
  // Ink per column of the two lines' bands.
  auto ink = [&](int top, int bottom) {
    QList<int> columns;
    for (int x = 40; x < 200; ++x) {
      int dark = 0;
      for (int y = top; y < bottom; ++y) dark += qGray(page.pixel(x, y)) < 128;
      columns << dark;
    }
    return columns;
  };
  const QList<int> joined = ink(40, 100), apart = ink(140, 200);
  auto gaps = [](const QList<int>& columns) {
    int gaps = 0, first = -1, last = -1;
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i]) {
        if (last >= 0 && i > last + 1) ++gaps;
        if (first < 0) first = i;
        last = i;
      }
    return gaps;
  };
  // Joined letters touch: no blank column between their ink; apart they leave one.
  int first = -1, last = -1;
  for (int i = 0; i < joined.size(); ++i)
    if (joined[i]) {
      if (first < 0) first = i;
      last = i;
    }
  ASSERT_GT(last - first, 20);
  EXPECT_EQ(gaps(joined), 0);
  EXPECT_GE(gaps(apart), 1);
  // Right to left: the lam, second in the text, is the one letter reaching up to the top of the
  // line; its stem stands where it joins the beh on its right, not at the line's right end as
  // left-to-right order would put it.
  int stem = -1;
  for (int x = 40; x < 200 && stem < 0; ++x)
    for (int y = 40; y < 52; ++y)
      if (qGray(page.pixel(x, y)) < 128) stem = x - 40;
  EXPECT_GE(stem, first);
  EXPECT_LT(stem, first + (last - first) * 3 / 4);
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  EXPECT_TRUE(text.contains(QStringLiteral("بل"))) << text.toStdString();
}

TEST(PdfTextFallback, ACharacterNoFaceHasIsAVisibleReplacement) {
  pdf::Document doc;
  // A Linear B syllable: neither DejaVu nor Noto CJK has it.
  const QString text = QStringLiteral("A") + QString::fromUcs4(U"\U00010000") + QStringLiteral("B");
  EXPECT_NO_THROW(
      doc.addPage().graphics().drawTextLine(text, pdf::Font(pdf::Font::Family::Helvetica, 12), Qt::black, {0, 0}));
  const QByteArray bytes = doc.save();
  const QString extracted = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  EXPECT_TRUE(extracted.contains(QStringLiteral("A\uFFFDB"))) << extracted.toStdString();
}

TEST(PdfTextFallback, PdfADocumentsEmbedTheFallbackFacesToo) {
  for (const auto level : {pdf::Conformance::A1B, pdf::Conformance::A3B}) {
    pdf::Document doc(level);
    pdf::TextElement(QStringLiteral("Zoë Łukasiewicz 王小明 محمد"), pdf::Font::trueType(fallbackRoboto(), 12),
                     Qt::black)
        .draw(doc.addPage(), {0, 0, 515, 0});
    const QByteArray bytes = doc.save();
    int code = -1;
    runPdfTool(QStringLiteral("qpdf"), {"--check", "{}"}, bytes, &code);
    EXPECT_EQ(code, 0);
    const QStringList faces =
        runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(faces.size(), 3);
    for (const QString& line : faces)
      EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << line.toStdString();
  }
}

}  // namespace
