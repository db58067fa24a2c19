#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"

#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A line as the project's text layer draws it.
QByteArray orderProjectLine(const QString& line) {
  pdf::Document doc;
  doc.addPage().graphics().drawTextLine(line, pdf::Font(pdf::Font::Family::Helvetica, 16), Qt::black, {40, 40});
  return doc.save();
}

// Without the direction marks pdftotext puts around right-to-left text, presentation forms as
// the letters they draw, and without white space, which pdftotext places by its own measure.
QString orderPlain(QString text) {
  for (const char16_t mark : {u'\u202A', u'\u202B', u'\u202C', u'\u200E', u'\u200F'}) text.remove(QChar(mark));
  return text.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
}

struct OrderCase {
  const char* what;
  QString line;
  QStringList phrases;
  // Whether pdftotext reads it as typed, whoever wrote it: it places the marks of pointed Hebrew
  // apart from their letters, and runs a line the way most of its letters run.
  bool popplerReads = true;
  // Qt's writer draws colour emoji as pictures, without their text.
  bool qtWrites = true;
};

// Lines of both directions, as typed: each must read back as typed and each phrase be found once,
// whoever wrote the file.
const OrderCase orderCases[] = {
    {"left to right with a right-to-left phrase",
     QStringLiteral("Invoice 42 مرحبا لا end"),
     {QStringLiteral("مرحبا لا"), QStringLiteral("لا end"), QStringLiteral("Invoice 42 مرحبا")}},
    {"left to right with Hebrew at the end",
     QStringLiteral("Order 42 שלום עולם"),
     {QStringLiteral("שלום עולם"), QStringLiteral("42 שלום")},
     false},
    {"right to left with a left-to-right phrase and digits",
     QStringLiteral("مرحبا Veltrane 2026 بالعالم"),
     {QStringLiteral("مرحبا Veltrane"), QStringLiteral("Veltrane 2026"), QStringLiteral("2026 بالعالم")}},
    {"lam-alef", QStringLiteral("شكرا لا مرحبا"), {QStringLiteral("لا"), QStringLiteral("شكرا لا")}},
    {"Hebrew with points", QStringLiteral("שָׁלוֹם עולם"), {QStringLiteral("שָׁלוֹם"), QStringLiteral("שָׁלוֹם עולם")}, false},
    {"ZWJ emoji",
     QStringLiteral("Family 👨‍👩‍👧 and 🏳️‍🌈 flag"),
     {QStringLiteral("👨‍👩‍👧"), QStringLiteral("🏳️‍🌈"),
      QStringLiteral("and 🏳️‍🌈 flag")},
     true,
     false},
};

TEST(PdfTextOrder, LinesOfBothDirectionsReadAndAreFoundInTheOrderTheyWereTyped) {
  const struct {
    const char* writer;
    QByteArray (*write)(const QString&);
    bool project;
  } writers[] = {{"the project", orderProjectLine, true},
                 {"Qt's writer", [](const QString& line) { return pdffix::textPdf({line}); }, false}};
  for (const auto& w : writers) {
    for (const OrderCase& c : orderCases) {
      if (!w.project && !c.qtWrites) continue;
      SCOPED_TRACE(std::string(w.writer) + ": " + c.what);
      const QByteArray bytes = w.write(c.line);
      const pdf::TextExtractor extractor(bytes);
      EXPECT_EQ(extractor.text().simplified().toStdString(), c.line.toStdString());
      if (c.popplerReads) {
        EXPECT_EQ(orderPlain(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes)).toStdString(),
                  orderPlain(c.line).toStdString());
      }
      const pdf::TextFinder finder(extractor);
      for (const QString& phrase : c.phrases) {
        const QList<pdf::TextMatch> found = finder.find(phrase);
        EXPECT_EQ(found.size(), 1) << phrase.toStdString();
        for (const pdf::TextMatch& m : found) {
          ASSERT_EQ(m.rectangles.size(), 1) << phrase.toStdString();
          EXPECT_GT(m.rectangles.first().width(), 4) << phrase.toStdString();
        }
      }
    }
  }
}

}  // namespace
