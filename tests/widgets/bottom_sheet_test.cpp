#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "posted_work.h"
#include "ui/bottom_sheet.h"

namespace bottom_sheet_test {

// Content that shows a thin busy bar at first, as a sheet whose content still loads.
QWidget* loadingContent() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  auto* busy = new QProgressBar;
  busy->setRange(0, 0);
  busy->setFixedHeight(6);
  layout->addWidget(busy);
  return content;
}

// Replaces the busy bar by `lines` text lines, 40 pixels each.
void arrive(QWidget* content, int lines) {
  QLayoutItem* busy = content->layout()->takeAt(0);
  delete busy->widget();
  delete busy;
  for (int i = 0; i < lines; ++i) {
    auto* label = new QLabel(QStringLiteral("line %1").arg(i));
    label->setFixedHeight(40);
    content->layout()->addWidget(label);
  }
}

TEST(BottomSheetTest, APanelKeepsItsShareOfTheWindowOrFollowsItsContent) {
  struct Case {
    const char* what;
    QSize window;
    qreal share;
    int lines;
    int openHeight;    // while the content still loads
    int loadedHeight;  // after it arrived
  };
  // 26 pixels was the busy bar's own height: a share keeps the panel at its height throughout.
  const Case cases[] = {
      {"alert sheet, 800 x 600", {800, 600}, 0.75, 30, 450, 450},
      {"alert sheet, short content", {800, 600}, 0.75, 1, 450, 450},
      {"filter sheet, 1600 x 1000", {1600, 1000}, 0.75, 7, 750, 750},
      {"details sheet as tall as its content", {800, 600}, 0, 5, -1, 5 * 40},
      {"details sheet up to the window's height", {800, 600}, 0, 30, -1, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.resize(c.window);
    window.show();
    QWidget* content = loadingContent();
    // A sheet sized by its content opens with it; a shared one opens while it loads.
    if (c.share <= 0) arrive(content, c.lines);
    QPointer<ui::BottomSheet> sheet = ui::BottomSheet::open(&window, content, c.share);
    ASSERT_TRUE(finishPostedWork());
    if (c.openHeight >= 0) {
      EXPECT_EQ(sheet->panel()->height(), c.openHeight) << c.what;
    }
    if (c.share > 0) arrive(content, c.lines);
    ASSERT_TRUE(finishPostedWork());
    if (c.share > 0) {
      EXPECT_EQ(sheet->panel()->height(), c.loadedHeight) << c.what;
    } else if (c.loadedHeight >= c.window.height()) {
      EXPECT_EQ(sheet->panel()->height(), c.window.height()) << c.what;
    } else {
      EXPECT_GE(sheet->panel()->height(), c.loadedHeight) << c.what;
      EXPECT_LT(sheet->panel()->height(), c.loadedHeight + 80) << c.what;
    }
    EXPECT_EQ(sheet->panel()->geometry().bottom(), c.window.height() - 1) << c.what << ": at the window's foot";

    // A resized window keeps the share.
    window.resize(c.window.width(), c.window.height() + 200);
    ASSERT_TRUE(finishPostedWork());
    if (c.share > 0) {
      EXPECT_EQ(sheet->panel()->height(), qRound((c.window.height() + 200) * c.share)) << c.what;
    }
    sheet->close();
    ASSERT_TRUE(finishPostedWork());
    EXPECT_TRUE(sheet.isNull()) << c.what << ": deleted once closed";
  }
}

}  // namespace bottom_sheet_test
