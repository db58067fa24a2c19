/*
 * Checks that text a chosen font cannot draw goes to other installed faces, and that the result
 * still looks and copies as the original text. The tests draw strings through TextElement or
 * Graphics, save the document, and examine the bytes from outside: pdftotext for the text,
 * pdffonts for the faces, qpdf for validity and raw objects, and a rendered image for Arabic
 * shaping. The expected faces are DejaVu and Noto fonts, so the results depend on those being
 * installed. Some helpers parse pdffonts output or a TrueType program directly, so that the checks
 * do not rely on the library that wrote the file.
 */
#include "pdf/document.h"
#include "pdf/font.h"
#include "pdf/graphics.h"
#include "pdf/page.h"
#include "pdf/text_element.h"
#include "pdf/text_extractor.h"

#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray fallbackRoboto() {
  QFile f(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"));
  // A file that cannot be opened gives an empty array, which the callers pass on to Font::trueType
  // as it is.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The characters of `text` that the extracted text lacks (spaces aside).
QString fallbackMissing(const QString& text, const QString& extracted) {
  // Works on UTF-16 units and ignores order and repeats: a unit counts as present if it occurs
  // anywhere in the extracted text. That lets right-to-left or rearranged lines pass here; exact
  // text is compared in later tests.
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
  // A standard sans, a standard bold serif and a TrueType font loaded from its bytes, so that
  // fallback is tried from each kind of starting font.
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
    // Starting at -1 keeps the check below from passing on a value that no run of qpdf has set.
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
      // Only composite fonts are held to this, since the standard fonts are listed as Type 1. The
      // three "yes" columns of pdffonts are embedded, subset and has a ToUnicode map; a subset's
      // name starts with six capitals and a plus sign.
      if (line.contains(QLatin1String("CID"))) {
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << line.toStdString();
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")))) << line.toStdString();
      }
      dejavu = dejavu || line.contains(QLatin1String("DejaVu"));
      // The prefix matches both NotoSans and NotoSerif, so the bold serif font may take either.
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
    // A floor of 0.3 em for each UTF-16 unit catches characters measured as having no width: the
    // 19 of "Zoë Müller-Støvring" at size 20 must come to more than 114 points.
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
    // Centring alone would not show a wrong measure if drawing used another one, so the drawn
    // extent is also held to what textWidth returned.
    EXPECT_NEAR(right - left, width, 4);
  }
}

TEST(PdfTextFallback, ArabicIsJoinedAndRunsRightToLeft) {
  pdf::Document doc;
  const pdf::Font font(pdf::Font::Family::Helvetica, 40);
  pdf::Graphics& g = doc.addPage().graphics();
  // Two letters that join (beh, then lam) against the same two letters kept apart.
  g.drawTextLine(QStringLiteral("بل"), font, Qt::black, {0, 0});
  // The space keeps the letters from joining, which gives the gap count below something to differ
  // from.
  g.drawTextLine(QStringLiteral("ب ل"), font, Qt::black, {0, 100});
  const QByteArray bytes = doc.save();
  const QImage page = pdffix::render(bytes);
  ASSERT_FALSE(page.isNull());
  // Ink per column of the two lines' bands.
  auto ink = [&](int top, int bottom) {
    // Pixels are read as points: the client area starts at 40, so index 0 of the list is x 40, and
    // the bands 40 to 100 and 140 to 200 hold the lines drawn at y 0 and y 100.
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
    // Counts the blank stretches between inked columns, whatever their width, and leaves out the
    // margins on both sides. Ink in columns 2, 3 and 7 is one gap, because 7 is more than one past
    // 3.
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
  // A blank band leaves first and last at -1, a difference of 0, and would have no gaps either;
  // this stops it from passing as joined.
  ASSERT_GT(last - first, 20);
  EXPECT_EQ(gaps(joined), 0);
  EXPECT_GE(gaps(apart), 1);
  // Right to left: the lam, second in the text, is the one letter reaching up to the top of the
  // line; its stem stands where it joins the beh on its right, not at the line's right end as
  // left-to-right order would put it.
  int stem = -1;
  // Scans columns from the left through the top 12 rows only, where the lam alone has ink, and
  // ends at the first column with a dark pixel. The value is made relative to x 40 to compare with
  // first and last.
  for (int x = 40; x < 200 && stem < 0; ++x)
    for (int y = 40; y < 52; ++y)
      if (qGray(page.pixel(x, y)) < 128) stem = x - 40;
  EXPECT_GE(stem, first);
  // With ink from 2 to 42 the stem must stand left of 32, three quarters of the way across.
  EXPECT_LT(stem, first + (last - first) * 3 / 4);
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  EXPECT_TRUE(text.contains(QStringLiteral("بل"))) << text.toStdString();
}

TEST(PdfTextFallback, ACharacterNoFaceHasIsReportedAndStillCopiesOutAsItself) {
  pdf::Document doc;
  // No installed face has the skin tone modifier; Noto's symbols draw the thumb.
  const QString text = QStringLiteral("A👍🏽B Zoë");
  // A character without a glyph must not stop the drawing; it is collected in undrawnCharacters()
  // instead, and only it, since the thumb before it has a face.
  EXPECT_NO_THROW(
      doc.addPage().graphics().drawTextLine(text, pdf::Font(pdf::Font::Family::Helvetica, 12), Qt::black, {0, 0}));
  EXPECT_EQ(doc.undrawnCharacters(), QStringLiteral("🏽"));
  const QByteArray bytes = doc.save();
  const QString extracted = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  // The whole string has to come back in one piece, so the undrawn modifier keeps its place
  // between the thumb and the B.
  EXPECT_TRUE(extracted.contains(text)) << extracted.toStdString();
  EXPECT_TRUE(pdf::TextExtractor(bytes).text().contains(text));
  EXPECT_TRUE(runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes).contains(QLatin1String("NotoSansSymbols2")));
}

// The PostScript name of every font pdffonts lists.
QStringList fallbackFaceNames(const QByteArray& bytes) {
  QStringList names;
  // The first two lines of pdffonts are the column heads and a rule. The name is the first column,
  // less its subset tag: "ABCDEF+DejaVuSans" gives "DejaVuSans", and a name without a plus sign
  // stays whole.
  for (const QString& line : runPdfTool(QStringLiteral("pdffonts"), {"{}"}, bytes).split('\n').mid(2))
    if (!line.isEmpty()) names << line.section(' ', 0, 0).section('+', -1);
  return names;
}

TEST(PdfTextFallback, EveryScriptAnInstalledFaceCoversIsDrawnInTheFontsStyleAndWeight) {
  const pdf::Font sans(pdf::Font::Family::Helvetica, 16);
  const pdf::Font serifBold(pdf::Font::Family::TimesRoman, 16, pdf::Font::Style::Bold);
  // Devanagari comes twice, so that only the font's family and weight can account for the
  // different face. The Linear B letters lie outside the Basic Multilingual Plane and take two
  // UTF-16 units each.
  const struct {
    const char* script;
    QString text;
    pdf::Font font;
    QString face;
  } cases[] = {
      {"Devanagari", QStringLiteral("नमस्ते दुनिया"), sans, QStringLiteral("NotoSansDevanagari-Regular")},
      {"Devanagari bold serif", QStringLiteral("नमस्ते दुनिया"), serifBold, QStringLiteral("NotoSerifDevanagari-Bold")},
      {"Thai", QStringLiteral("สวัสดี ครับ"), sans, QStringLiteral("NotoSansThai-Regular")},
      {"Bengali", QStringLiteral("নমস্কার"), sans, QStringLiteral("NotoSansBengali-Regular")},
      {"Ethiopic", QStringLiteral("ሰላም"), sans, QStringLiteral("NotoSansEthiopic-Regular")},
      {"Linear B", QString::fromUcs4(U"\U00010000\U00010001"), sans, QStringLiteral("NotoSansLinearB-Regular")},
      {"Symbol", QStringLiteral("👍"), sans, QStringLiteral("NotoSansSymbols2-Regular")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    pdf::Document doc;
    doc.addPage().graphics().drawTextLine(c.text, c.font, Qt::black, {0, 0});
    EXPECT_EQ(doc.undrawnCharacters(), QString());
    const QByteArray bytes = doc.save();
    EXPECT_TRUE(fallbackFaceNames(bytes).contains(c.face)) << fallbackFaceNames(bytes).join(' ').toStdString();
    // Compared whole, unlike the character check above, so order and combining marks must survive
    // as well. Trimming drops the line and page ends that pdftotext adds.
    EXPECT_EQ(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).trimmed(), c.text);
    EXPECT_EQ(pdf::TextExtractor(bytes).text().trimmed(), c.text);
  }
}

TEST(PdfTextFallback, AWordThatNeedsAFallbackFaceIsDrawnWhollyInIt) {
  // z-dot, l-stroke and c-acute are outside Helvetica's set; a, o-acute and Z are inside.
  const struct {
    QString text;
    QStringList faces;
  } cases[] = {{QStringLiteral("Zażółć gęślą"), {QStringLiteral("DejaVuSans")}},
               {QStringLiteral("Zoë Müller"), {QStringLiteral("Helvetica")}},
               {QStringLiteral("Zoë Łukasiewicz"), {QStringLiteral("Helvetica"), QStringLiteral("DejaVuSans")}}};
  // Faces are compared as complete sorted lists, because their order in the file does not matter
  // but an extra one does. In "Zażółć gęślą" both words need the fallback, so Helvetica must not
  // appear at all, not even for the space or the letters it has; in "Zoë Łukasiewicz" the first
  // word must keep it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    pdf::Document doc;
    doc.addPage().graphics().drawTextLine(c.text, pdf::Font(pdf::Font::Family::Helvetica, 16), Qt::black, {0, 0});
    const QByteArray bytes = doc.save();
    QStringList faces = fallbackFaceNames(bytes);
    faces.sort();
    QStringList expected = c.faces;
    expected.sort();
    EXPECT_EQ(faces, expected);
    EXPECT_EQ(runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes).trimmed(), c.text);
  }
}

TEST(PdfTextFallback, KanaAndTextTaggedJapaneseTakeTheJapaneseFace) {
  const pdf::Font font(pdf::Font::Family::Helvetica, 16);
  // The same two Han characters appear with three language settings, so the tag alone decides
  // their face: Japanese for "ja", Traditional Chinese for "zh-TW", Simplified Chinese without
  // one. In the first case there is no tag, and the kana decide for the kanji beside them.
  const struct {
    QString text;
    pdf::Font font;
    QString face;
  } cases[] = {
      {QStringLiteral("ひらがなと漢字"), font, QStringLiteral("NotoSansCJKjp-Regular")},
      {QStringLiteral("漢字"), font.withLanguage(QStringLiteral("ja")), QStringLiteral("NotoSansCJKjp-Regular")},
      {QStringLiteral("漢字"), font, QStringLiteral("NotoSansCJKsc-Regular")},
      {QStringLiteral("漢字"), font.withLanguage(QStringLiteral("zh-TW")), QStringLiteral("NotoSansCJKtc-Regular")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + ' ' + c.font.language().toStdString());
    pdf::Document doc;
    doc.addPage().graphics().drawTextLine(c.text, c.font, Qt::black, {0, 0});
    // Equality with a one-item list also rules out a run split between two faces, such as kana in
    // the Japanese one and kanji in the Chinese one.
    EXPECT_EQ(fallbackFaceNames(doc.save()), QStringList{c.face});
  }
}

TEST(PdfTextFallback, ArabicAfterHebrewInOneRunIsJoinedWithItsLigature) {
  pdf::Document doc;
  // Both scripts run right to left, so they can end up in one run; the Arabic must still be shaped
  // as Arabic although Hebrew comes first.
  doc.addPage().graphics().drawTextLine(QStringLiteral("שלום مرحبا لا"), pdf::Font(pdf::Font::Family::Helvetica, 20),
                                        Qt::black, {0, 0});
  const QByteArray bytes = doc.save();
  // The lam-alef ligature is one glyph that copies out as both letters (the one character Unicode
  // has for the pair, which readers take whole); unshaped, the two letters stand apart as glyphs
  // of their own.
  const QString expanded = runPdfTool(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", "{}", "-"}, bytes);
  // U+FEFB is the isolated lam-alef ligature. The --qdf form leaves streams uncompressed, so the
  // code can be searched for as plain text in the font's ToUnicode map.
  EXPECT_TRUE(expanded.contains(QLatin1String("<FEFB>"))) << "no lam-alef";
  const QString text = runPdfTool(QStringLiteral("pdftotext"), {"{}", "-"}, bytes);
  // Compatibility normalization turns U+FEFB into lam and alef, so the check holds whether
  // pdftotext gives the ligature or the two letters.
  EXPECT_TRUE(text.normalized(QString::NormalizationForm_KC).contains(QStringLiteral("مرحبا لا")))
      << text.toStdString();
}

// Big-endian reads of a font program.
quint32 fallbackRead(const QByteArray& font, qsizetype at, int bytes) {
  // Bytes 01 02 read as 0x0102, or 258. Reading stops at the end of the data, so a position past
  // it gives 0; up to four bytes fit the result.
  quint32 v = 0;
  for (int i = 0; i < bytes && at + i < font.size(); ++i) v = (v << 8) | uchar(font[at + i]);
  return v;
}

// The glyphs of a TrueType program that have outlines, from its loca table.
QList<int> fallbackGlyphsWithOutlines(const QByteArray& font) {
  // The table directory follows a 12-byte header with the table count at byte 4; each 16-byte
  // record has its tag first and its offset at byte 8. The program must have head, maxp and loca
  // tables, since a missing one would look up as offset 0.
  QHash<QByteArray, qsizetype> tables;
  const int count = int(fallbackRead(font, 4, 2));
  for (int i = 0; i < count; ++i)
    tables.insert(font.mid(12 + 16 * i, 4), qsizetype(fallbackRead(font, 12 + 16 * i + 8, 4)));
  // The field at byte 50 of head gives the format of loca: 1 for 32-bit offsets, 0 for 16-bit ones
  // stored halved, hence the doubling below.
  const bool longOffsets = fallbackRead(font, tables.value("head") + 50, 2) == 1;
  const int glyphs = int(fallbackRead(font, tables.value("maxp") + 4, 2));
  const qsizetype loca = tables.value("loca");
  auto offset = [&](int g) {
    return longOffsets ? fallbackRead(font, loca + 4 * g, 4) : 2 * fallbackRead(font, loca + 2 * g, 2);
  };
  QList<int> out;
  // loca has one entry more than there are glyphs, so g + 1 is valid for the last one too. Equal
  // neighbours mean a glyph without an outline, such as a space.
  for (int g = 0; g < glyphs; ++g)
    if (offset(g + 1) > offset(g)) out << g;
  return out;
}

TEST(PdfTextFallback, TheCidSetListsEveryGlyphTheSubsetHolds) {
  // Arabic reaches its joining forms through the layout tables: the subset holds glyphs that no
  // text drew, and PDF/A wants each of them in the CIDSet.
  pdf::Document doc(pdf::Conformance::A1B);
  pdf::TextElement(QStringLiteral("مرحبا بالعالم لا سلام"), pdf::Font::trueType(fallbackRoboto(), 12), Qt::black)
      .draw(doc.addPage(), {0, 0, 515, 0});
  const QByteArray bytes = doc.save();
  // In qpdf's JSON version 2 the "qpdf" array holds file information first and the objects second.
  // Inline data with generalized decoding gives the streams as base64 with their compression
  // already undone.
  const QJsonObject objects =
      QJsonDocument::fromJson(
          runPdfTool(QStringLiteral("qpdf"),
                     {"--json=2", "--json-key=qpdf", "--json-stream-data=inline", "--decode-level=generalized", "{}"},
                     bytes)
              .toUtf8())
          .object()["qpdf"]
          .toArray()
          .at(1)
          .toObject();
  // A reference such as "12 0 R" is looked up under the key "obj:12 0 R". A missing object yields
  // an empty array, as each JSON step falls back to an empty value.
  auto stream = [&](const QJsonValue& reference) {
    return QByteArray::fromBase64(objects[QStringLiteral("obj:") + reference.toString()]
                                      .toObject()["stream"]
                                      .toObject()["data"]
                                      .toString()
                                      .toLatin1());
  };
  int checked = 0;
  for (const QJsonValue& v : objects) {
    const QJsonObject dict = v.toObject()["value"].toObject();
    if (dict["/Type"].toString() != QLatin1String("/FontDescriptor") || !dict.contains("/CIDSet")) continue;
    // FontFile2 holds a TrueType program, the kind whose loca table can be read here. DejaVu is
    // the face that takes the Arabic.
    if (!dict.contains("/FontFile2") || !dict["/FontName"].toString().contains(QLatin1String("DejaVu"))) continue;
    SCOPED_TRACE(dict["/FontName"].toString().toStdString());
    const QByteArray cidSet = stream(dict["/CIDSet"]);
    const QByteArray program = stream(dict["/FontFile2"]);
    const QList<int> glyphs = fallbackGlyphsWithOutlines(program);
    // Guards against a program that parsed to nothing, for which no glyph could be unlisted.
    ASSERT_GT(glyphs.size(), 5);
    QList<int> unlisted;
    // CIDSet has one bit for each CID, highest bit first: glyph 10 is in byte 1 under mask 0x20.
    // Glyph numbers are used as CIDs, and one beyond the end of the stream counts as unlisted.
    for (int g : glyphs)
      if (g / 8 >= cidSet.size() || !(uchar(cidSet[g / 8]) & (0x80 >> (g % 8)))) unlisted << g;
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.size() << " glyphs unlisted, first " << unlisted.value(0);
    ++checked;
  }
  // Without this the test would pass when the filters above skip every descriptor.
  EXPECT_GE(checked, 1);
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
    // Roboto has neither Chinese nor Arabic, so at least two more faces must join it. Here every
    // listed font has to be embedded, with no exception for standard ones as in the first test.
    ASSERT_GE(faces.size(), 3);
    for (const QString& line : faces)
      EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("yes +yes +yes")))) << line.toStdString();
  }
}

}  // namespace
