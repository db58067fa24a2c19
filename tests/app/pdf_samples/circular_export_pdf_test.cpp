/*
 * Presses the export button of the circular chart sample and checks the PDF that reaches the
 * noting opener, then what the snackbar says. The fixture registers that opener in the shared
 * reactive container before the sample is shown, and points the support folder at a temporary
 * directory. After the click both tests poll with waitUntil for the outcome, one for a saved file
 * and one for a failed save.
 */
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>
#include "pdf_tool.h"
#include "platform/fake_file_opener.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "reactive/snackbar.h"
#include "model/sample_view.h"
#include "noting_file_opener.h"
#include "../samples/sample_view_harness.h"
#include "sample_list.h"
#include "task_outcome.h"

namespace {

class CircularExportPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reactive::Container::instance().put<platform::FileOpener>(opener);
    view = shownSample(QStringLiteral("export_circular_chart"), 1, {900, 600});
    ASSERT_TRUE(view);
    opener->window = view->window();
  }
  void TearDown() override { reactive::Container::instance().remove<platform::FileOpener>(true); }

  QString toldTitle() const {
    const reactive::Snackbar* told = reactive::Snackbar::current(view->window());
    return told ? told->title() : QString();
  }

  QTemporaryDir root;
  platform::FoldersOverride folders{root.path()};
  std::shared_ptr<NotingFileOpener> opener = std::make_shared<NotingFileOpener>();
  std::unique_ptr<SampleView> view;
};

}  // namespace

TEST_F(CircularExportPdfTest, OnePageOfTheCapturesSizeThenTheNotice) {
  auto* chart = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chart);
  // Three times the chart's size, with one page point for each pixel: a chart of 300 x 200 must
  // give a page of 900 x 600 pts.
  const QSize captured = chart->size() * 3;
  auto* button = view->findChild<QPushButton*>(QStringLiteral("exportPdf"));
  ASSERT_TRUE(button);
  button->click();
  ASSERT_TRUE(waitUntil([&] { return !opener->opened.isEmpty(); }));
  // The title was noted at the moment of opening, so this line fixes the order: file first, notice
  // after.
  EXPECT_NE(opener->toldAtOpen, QStringLiteral("Chart has been exported as PDF document.")) << "not before the save";
  EXPECT_TRUE(opener->opened[0].endsWith(QStringLiteral("circular_chart.pdf")));
  ASSERT_TRUE(waitUntil([&] { return toldTitle() == QStringLiteral("Chart has been exported as PDF document."); }));

  QFile file(opener->opened[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, file.readAll());
  // A window wider than high: a landscape page as large as the capture.
  ASSERT_GT(captured.width(), captured.height());
  EXPECT_TRUE(
      info.contains(QStringLiteral("Page size:       %1 x %2 pts").arg(captured.width()).arg(captured.height())))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n"))));
}

TEST_F(CircularExportPdfTest, AFailedSaveSaysFailedAndOpensNothing) {
  // A folder with the PDF's own name stands in its place, so the file cannot be opened for
  // writing.
  QDir(platform::applicationSupportDir()).mkpath(QStringLiteral("circular_chart.pdf"));
  view->findChild<QPushButton*>(QStringLiteral("exportPdf"))->click();
  ASSERT_TRUE(waitUntil([&] { return toldTitle() == QStringLiteral("Failed!"); }));
  EXPECT_FALSE(reactive::Snackbar::current(view->window())->message().isEmpty());
  EXPECT_TRUE(opener->opened.isEmpty());
}
