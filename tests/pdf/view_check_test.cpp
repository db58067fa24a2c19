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

#include "pdf/document_check.h"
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
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.takeFirst().startsWith("W 8 "));
    EXPECT_EQ(lines.takeFirst(), "O 8");
    QByteArrayList expected;
    for (const int page : c.order) expected << "D " + QByteArray::number(page) << "R " + QByteArray::number(page);
    expected << "P 8"
             << "";
    EXPECT_EQ(lines, expected);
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
