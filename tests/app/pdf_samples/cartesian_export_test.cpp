/*
 * Clicks the export buttons of a chart sample and checks the PNG or PDF left on disk, the image
 * page and the title of the snackbar. The fixture points the app's folders at a temporary
 * directory and puts a file opener that takes notes into the shared container, so a test can read
 * which path was opened and what was being said then. PNG results are checked straight after the
 * click, while PDF results need waitUntil because the save finishes later. Failures are provoked
 * by blocking the target path or by passing an empty capture straight to the export functions.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>
#include "model/sample_view.h"
#include "noting_file_opener.h"
#include "pdf_tool.h"
#include "platform/fake_file_opener.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "reactive/snackbar.h"
#include "../samples/sample_view_harness.h"
#include "sample_list.h"
#include "samples/chart/common/chart_export.h"
#include "task_outcome.h"

namespace cartesian_export_test {
namespace {

const QString kPngDone = QStringLiteral("Chart has been exported as PNG image");
const QString kPdfDone = QStringLiteral("Chart has been exported as PDF document.");

class CartesianExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reactive::Container::instance().put<platform::FileOpener>(opener);
    view = shownSample(QStringLiteral("exporting_chart"), 1, {900, 600});
    ASSERT_TRUE(view);
    opener->window = view->window();
    chart = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chart);
  }
  void TearDown() override { reactive::Container::instance().remove<platform::FileOpener>(true); }

  QString toldTitle() const {
    const reactive::Snackbar* told = reactive::Snackbar::current(view->window());
    return told ? told->title() : QString();
  }
  QToolButton* button(const char* name) const { return view->findChild<QToolButton*>(QLatin1String(name)); }
  // Several labels may carry this name, so the visible one is taken; null means no image page is
  // showing.
  QLabel* shownImage() const {
    for (QLabel* label : view->findChildren<QLabel*>(QStringLiteral("exportedImage")))
      if (label->isVisible()) return label;
    return nullptr;
  }

  QTemporaryDir root;
  // Must stay below root: members are built in declaration order and this one reads root.path().
  // Destruction runs in reverse, so the override ends before the directory is deleted.
  platform::FoldersOverride folders{root.path()};
  std::shared_ptr<NotingFileOpener> opener = std::make_shared<NotingFileOpener>();
  std::unique_ptr<SampleView> view;
  chart::ChartView* chart = nullptr;
};

}  // namespace

TEST_F(CartesianExportTest, PngIsThreeTimesTheChartAndEachExportShowsItsOwnFile) {
  const QString path = QDir(platform::documentsDir()).absoluteFilePath(QStringLiteral("cartesianchart.png"));
  ASSERT_TRUE(button("exportImage"));
  const QSize first = chart->size();
  button("exportImage")->click();
  EXPECT_EQ(toldTitle(), kPngDone);
  EXPECT_EQ(QImage(path).size(), first * 3);
  ASSERT_TRUE(shownImage());
  EXPECT_EQ(shownImage()->pixmap().size(), first * 3);

  view->findChild<QPushButton*>(QStringLiteral("imagePageBack"))->click();
  view->resize(640, 700);
  // Lets the layout pass the new window size on to the chart before it is measured.
  QCoreApplication::processEvents();
  const QSize second = chart->size();
  // With equal sizes, an image left over from the first export would pass the checks below.
  ASSERT_NE(second, first);
  button("exportImage")->click();
  EXPECT_EQ(QImage(path).size(), second * 3);
  QCoreApplication::processEvents();
  ASSERT_TRUE(shownImage());
  EXPECT_EQ(shownImage()->pixmap().size(), second * 3) << "the new file, not the one read before";
}

TEST_F(CartesianExportTest, AnUnwritablePngSaysFailedNotDone) {
  const QString path = QDir(platform::documentsDir()).absoluteFilePath(QStringLiteral("cartesianchart.png"));
  // A directory standing at the PNG's own path makes opening it for writing fail.
  ASSERT_TRUE(QDir().mkpath(path));
  button("exportImage")->click();
  EXPECT_EQ(toldTitle(), QStringLiteral("Failed!"));
  EXPECT_FALSE(reactive::Snackbar::current(view->window())->message().isEmpty());
  EXPECT_FALSE(shownImage()) << "no image page";
}

TEST_F(CartesianExportTest, PdfPageIsTheImageLandscapeWhenWideAndSaidDoneOnceSaved) {
  struct Case {
    QSize window;
    bool landscape;
  };
  for (const Case& c : {Case{{900, 600}, true}, Case{{500, 800}, false}}) {
    SCOPED_TRACE(c.landscape);
    view->resize(c.window);
    QCoreApplication::processEvents();
    const QSize captured = chart->size() * 3;
    // Both cases share one opener, so without this the wait below would end at once on the first
    // case's path.
    opener->opened.clear();
    button("exportPdf")->click();
    ASSERT_TRUE(waitUntil([&] { return !opener->opened.isEmpty(); }));
    EXPECT_NE(opener->toldAtOpen, kPdfDone) << "not done before the save";
    EXPECT_TRUE(opener->opened[0].startsWith(QDir::toNativeSeparators(platform::applicationSupportDir())));
    EXPECT_TRUE(opener->opened[0].endsWith(QStringLiteral("cartesian_chart.pdf")));
    ASSERT_TRUE(waitUntil([&] { return toldTitle() == kPdfDone; }));

    QFile file(opener->opened[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, file.readAll());
    // Confirms that the window size really gave the chart the shape the case names; the page
    // itself is compared next.
    EXPECT_EQ(captured.width() > captured.height(), c.landscape);
    // One captured pixel becomes one point: a chart of 400 x 300 is captured at 1200 x 900 and
    // needs a page of 1200 x 900 pts.
    EXPECT_TRUE(
        info.contains(QStringLiteral("Page size:       %1 x %2 pts").arg(captured.width()).arg(captured.height())))
        << info.toStdString();
    // The newline right after the 1 keeps counts such as 10 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
  }
}

TEST_F(CartesianExportTest, AFailedPdfSaveSaysFailedAndOpensNothing) {
  QDir(platform::applicationSupportDir()).mkpath(QStringLiteral("cartesian_chart.pdf"));
  button("exportPdf")->click();
  ASSERT_TRUE(waitUntil([&] { return toldTitle() == QStringLiteral("Failed!"); }));
  EXPECT_FALSE(reactive::Snackbar::current(view->window())->message().isEmpty());
  // Read only after the failure has been told, since an earlier look would find the list empty in
  // any case.
  EXPECT_TRUE(opener->opened.isEmpty());
}

// A capture that came back empty (no chart on screen) is a failure of either export, not a
// success: nothing is written or opened.
TEST_F(CartesianExportTest, AnEmptyCaptureSaysFailed) {
  EXPECT_TRUE(chart_export::writePng(view->window(), QByteArray(), QStringLiteral("cartesianchart.png")).isEmpty());
  EXPECT_EQ(toldTitle(), QStringLiteral("Failed!"));
  EXPECT_FALSE(QFile::exists(QDir(platform::documentsDir()).absoluteFilePath(QStringLiteral("cartesianchart.png"))));
  // Takes away the PNG's message, so that the same title further down has to come from the PDF
  // export.
  reactive::Snackbar::current(view->window())->dismiss();
  const Outcome<Done> saved = run([&]() -> QCoro::Task<Done> {
    co_await chart_export::savePdf(
        view->window(), [] { return QByteArray(); }, true, QStringLiteral("cartesian_chart.pdf"));
    co_return Done{};
  }());
  EXPECT_TRUE(saved.value);
  EXPECT_EQ(toldTitle(), QStringLiteral("Failed!"));
  EXPECT_TRUE(opener->opened.isEmpty());
}

}  // namespace cartesian_export_test
