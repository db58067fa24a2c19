// The viewer's check: the checker says which page it draws as it goes and draws the page the
// viewer asks for first; the check hands on each drawn page at once.
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "pdf/document_check.h"
#include "pdf_fixtures.h"
#include "wait_until.h"

namespace {

// `pages` small pages, each with its number.
QByteArray viewCheckPages(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QSizeF(200, 150), QPageSize::Point));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      painter.drawText(QPointF(20, 40), QString::number(page + 1));
    }
  }
  return bytes;
}

// `bytes` of zeros, deflated a megabyte at a time.
QByteArray deflatedZeros(qint64 bytes) {
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  const QByteArray zeros(1 << 20, '\0');
  QByteArray deflated;
  QByteArray chunk(1 << 16, '\0');
  for (qint64 left = bytes; left > 0;) {
    const qint64 piece = std::min<qint64>(left, zeros.size());
    left -= piece;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    z.avail_in = uInt(piece);
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk.data());
      z.avail_out = uInt(chunk.size());
      deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      deflated.append(chunk.constData(), chunk.size() - qsizetype(z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return deflated;
}

// `pages` pages of a line of text each; with `bomb`, the last page's content unpacks to 300 MB of
// zeros, past the limit of one stream. Each page's objects follow the one before's.
QByteArray longDocument(int pages, bool bomb) {
  QByteArray kids;
  QList<QByteArray> objects{
      "<< /Type /Catalog /Pages 2 0 R >>", {}, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  for (int page = 0; page < pages; ++page) {
    kids += QByteArray::number(objects.size() + 1) + " 0 R ";
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 150] /Resources << /Font << /F1 3 0 R >> >> "
               "/Contents " +
                   QByteArray::number(objects.size() + 2) + " 0 R >>";
    objects << (bomb && page == pages - 1
                    ? pdffix::rawStream("/Filter /FlateDecode", deflatedZeros(300ll << 20))
                    : pdffix::rawStream("", "BT /F1 24 Tf 20 60 Td (" + QByteArray::number(page + 1) + ") Tj ET"));
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
  return pdffix::rawPdf(objects);
}

TEST(PdfViewCheck, TheCheckerDrawsTheAskedPageFirstThenTheRestRoundToTheStart) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("eight.pdf"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(viewCheckPages(8));
  }
  const struct {
    const char* asked;  // what the viewer writes after the empty password
    QList<int> order;
  } cases[] = {{"", {0, 1, 2, 3, 4, 5, 6, 7}},
               {"G 5\n", {5, 6, 7, 0, 1, 2, 3, 4}},
               {"G 2\nG 6\n", {6, 7, 0, 1, 2, 3, 4, 5}},
               {"G 8\n", {0, 1, 2, 3, 4, 5, 6, 7}},
               {"G -1\nG x\n", {0, 1, 2, 3, 4, 5, 6, 7}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // There before the checker starts, so it has them at its first page whatever the machine's speed.
    const QString input = dir.filePath(QStringLiteral("input"));
    QFile in(input);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(QByteArray(1, '\0') + c.asked);
    in.close();
    QProcess checker;
    checker.setStandardInputFile(input);
    checker.start(pdf::DocumentCheck::helperProgram(), {QStringLiteral("--render"), file});
    ASSERT_TRUE(checker.waitForFinished(120'000));
    EXPECT_EQ(checker.exitCode(), 0);
    QList<QByteArray> lines = checker.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.takeFirst(), "O 8");
    // The first page is drawn before the rest of the structure is walked, with what has been
    // decoded for it.
    const QByteArray first = "D " + QByteArray::number(c.order.first());
    EXPECT_TRUE(lines[0].startsWith(first + ' ')) << lines[0].toStdString();
    lines[0] = first;
    EXPECT_TRUE(lines.takeAt(2).startsWith("W 8 "));
    QByteArrayList expected;
    for (const int page : c.order) expected << "D " + QByteArray::number(page) << "R " + QByteArray::number(page);
    expected << "P 8"
             << "";
    EXPECT_EQ(lines, expected);
  }
}

// A long document, and one whose last page unpacks to more than a stream may: the first page is
// checked and drawn before the rest of the structure is walked (only its own content decoded for
// it), and the walk still stops at the bomb, naming it, before any other page is drawn.
TEST(PdfViewCheck, TheFirstPageIsDrawnBeforeTheWholeStructureIsWalkedAndTheRestStillMeetsTheLimits) {
  constexpr int kPages = 400;
  QTemporaryDir dir;
  for (const bool bomb : {false, true}) {
    SCOPED_TRACE(bomb ? "a bomb on the last page" : "ordinary");
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    {
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(longDocument(kPages, bomb));
    }
    QProcess checker;
    checker.start(pdf::DocumentCheck::helperProgram(), {QStringLiteral("--render"), file});
    ASSERT_TRUE(checker.waitForStarted());
    checker.write(QByteArray(1, '\0'));
    checker.closeWriteChannel();
    ASSERT_TRUE(checker.waitForFinished(120'000));
    const QList<QByteArray> lines = checker.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 4);
    // Decoded for the first page: its content alone.
    EXPECT_EQ(lines.mid(0, 3), (QByteArrayList{"O " + QByteArray::number(kPages), "D 0 31", "R 0"}));
    if (bomb) {
      EXPECT_EQ(checker.exitCode(), 5);
      EXPECT_EQ(lines.mid(3), (QByteArrayList{"L stream", ""})) << "nothing drawn past the first page";
      continue;
    }
    EXPECT_EQ(checker.exitCode(), 0);
    EXPECT_TRUE(lines[3].startsWith("W " + QByteArray::number(kPages) + ' ')) << lines[3].toStdString();
    EXPECT_EQ(lines.size(), 3 + 1 + 2 * (kPages - 1) + 2);
    EXPECT_EQ(lines[lines.size() - 2], "P " + QByteArray::number(kPages));
  }
}

TEST(PdfViewCheck, EachPageIsHandedOnAsItIsDrawnBeforeTheCheckEnds) {
  const QByteArray bytes = viewCheckPages(8);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("eight.pdf"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  pdf::DocumentCheck check;
  QList<int> opened;
  QList<int> drawn;
  bool endedAfterAll = false;
  std::optional<pdf::DocumentCheck::Outcome> outcome;
  QObject::connect(&check, &pdf::DocumentCheck::opened, [&](int pages) { opened << pages; });
  QObject::connect(&check, &pdf::DocumentCheck::pageChecked, [&](int page) {
    EXPECT_EQ(opened, QList<int>{8}) << "opened before any page";
    drawn << page;
  });
  QObject::connect(&check, &pdf::DocumentCheck::finished, [&](const pdf::DocumentCheck::Outcome& o) {
    endedAfterAll = drawn.size() == 8;
    outcome = o;
  });
  check.start(file, pdf::DocumentCheck::Use::view);
  ASSERT_TRUE(
      waitUntil([&] { return outcome.has_value(); },
                2 * pdf::DocumentCheck::workTimeLimitMs(bytes.size(), 8, 0) * pdf::DocumentCheck::kWallTimeFactor));
  EXPECT_TRUE(outcome->passed) << outcome->refusal.toStdString();
  EXPECT_EQ(outcome->failedPage, -1);
  EXPECT_EQ(drawn, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(endedAfterAll);
}

}  // namespace
