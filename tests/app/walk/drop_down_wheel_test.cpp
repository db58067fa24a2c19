#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QComboBox>
#include <QMap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QAbstractItemView>
#include <functional>
#include <gtest/gtest.h>

#include "png_bytes.h"
#include "../signin/signin_fixture.h"
#include "app/ui/app/app.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/view/advanced_reporting/advanced_reporting_view.h"
#include "app/ui/widget/filter_panel.h"
#include "navigation/page_factories.h"
#include "posted_work.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include "ui/bottom_sheet.h"
#include "wait_until.h"
#include "wheel_notch.h"

namespace drop_down_wheel_test {

// The program signed in to the stand-in in a low window, where forms have to be scrolled.
class DropDownWheel : public SigninTest {
 protected:
  void SetUp() override {
    SigninTest::SetUp();
    chooseStandin();
    signIn(QStringLiteral("demo@example.com"), QStringLiteral("Demo#Pass123"));
    app_ = std::make_unique<App>();
    app_->resize(800, 420);
    app_->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    app_.reset();
    SigninTest::TearDown();
  }

  std::unique_ptr<App> app_;
};

// What an alert of an energy meter hands the new-ticket form, with the picture of its chart.
TicketAddArguments fromAnAlert() {
  QImage chart(640, 400, QImage::Format_RGB32);
  chart.fill(Qt::darkCyan);
  return TicketAddArguments{"Usage above the weekly mean", "Chiller 2", 4, 4001, pngBytes(chart)};
}

// The nearest scroll area around `widget` that can still scroll down, if any.
QScrollBar* scrollerAround(QWidget* widget) {
  for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
      if (area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum()) return area->verticalScrollBar();
  return nullptr;
}

// The drop-down `name` with entries to choose from, its middle in sight; closed filter panels
// are opened and the page is scrolled to it on the way.
QComboBox* shownDropDown(QWidget* window, const char* name) {
  for (auto* panel : window->findChildren<FilterPanel*>())
    if (panel->isVisible() && !panel->isExpanded()) panel->setExpanded(true);
  for (auto* box : window->findChildren<QComboBox*>(QLatin1String(name))) {
    if (!box->isVisible() || box->count() < 2) continue;
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) {
        area->ensureWidgetVisible(box);
        break;
      }
    if (box->visibleRegion().contains(box->rect().center())) return box;
  }
  return nullptr;
}

TEST_F(DropDownWheel, TheWheelOverAnUnchosenDropDownScrollsAroundItAndNeverChangesIt) {
  struct Case {
    const char* name;
    std::function<reactive::Page*()> make;
    const char* dropDown;
    // Opens what holds the drop-down, when the page does not show it at once.
    std::function<void(reactive::Page*)> open;
  };
  const Case cases[] = {
      {"new ticket: Datapoint Type", [] { return makeTicketAddPage(); }, "datapointType", nullptr},
      {"new ticket from an alert: Datapoint",
       [] {
         return makeTicketAddPage(TicketAddArguments{"Subject", "Description", 4, 4001, std::nullopt});
       },
       "datapoint", nullptr},
      {"new ticket from an alert: Datapoint Type",
       [] {
         return makeTicketAddPage(TicketAddArguments{"Subject", "Description", 4, 4001, std::nullopt});
       },
       "datapointType", nullptr},
      {"ticket list status title", [] { return makeTicketListPage(); }, "ticketFilterCombo", nullptr},
      {"dashboard filter", [] { return makeDashboardPage(); }, "dashboardFilter0", nullptr},
      {"dashboard year", [] { return makeDashboardPage(); }, "dashboardYear", nullptr},
      {"annual power usage", [] { return makeAnnualPowerUsagePage(); }, "yearFilterDropdown", nullptr},
      {"monthly power usage", [] { return makeMonthlyPowerUsagePage(); }, "monthFilterDropdown1", nullptr},
      {"water leakage", [] { return makeAdvancedReportPage(); }, "usageFilterDropdown",
       [](reactive::Page* page) {
         auto* view = page->findChild<AdvancedReportView*>();
         ASSERT_TRUE(view);
         view->openFilterSheet();
       }},
      {"settings language", [] { return makeSettingPage(); }, "languageList", nullptr},
      {"notification source", [] { return makeNotificationPage(); }, "notificationSource", nullptr},
      // The form gives its Status the focus as it opens; that is no choice of the user's.
      {"ticket status change", [] { return makeTicketActionPage(101); }, "status", nullptr},
  };
  int scrollingPages = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reactive::Page* page = c.make();
    app_->navigator().offAll(page);
    QCoreApplication::processEvents();
    if (c.open) c.open(page);
    QComboBox* box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = shownDropDown(app_.get(), c.dropDown)) != nullptr; }))
        << "the drop-down shows its entries";
    EXPECT_TRUE(finishPostedWork());
    // Still in sight where the pointer is: a late answer (the alert's picture) may have moved it.
    ASSERT_TRUE(waitUntil([&] {
      box = shownDropDown(app_.get(), c.dropDown);
      QWidget* under = box ? app_->childAt(box->mapTo(app_.get(), box->rect().center())) : nullptr;
      return under && (under == box || box->isAncestorOf(under));
    })) << "the drop-down is under the pointer";
    const QString shown = box->currentText();
    const bool focused = box->hasFocus();
    QScrollBar* scroller = scrollerAround(box);
    const int scrolled = scroller ? scroller->value() : 0;

    turnWheel(box, -3);
    EXPECT_EQ(box->currentText().toStdString(), shown.toStdString()) << "three notches down";
    EXPECT_EQ(box->hasFocus(), focused) << "the wheel gives no focus";
    if (scroller) {
      EXPECT_GT(scroller->value(), scrolled) << "the page around it scrolls instead";
      ++scrollingPages;
    }
    turnWheel(box, 3);
    EXPECT_EQ(box->currentText().toStdString(), shown.toStdString()) << "and up";

    for (auto* sheet : app_->findChildren<ui::BottomSheet*>()) sheet->close();
    EXPECT_TRUE(finishPostedWork());
  }
  EXPECT_GE(scrollingPages, 2) << "the forms from an alert had to be scrolled";
}

TEST_F(DropDownWheel, TheWheelOverTheAlertsAndReportsTabsKeepsTheShownTab) {
  app_->navigator().offAll(makeNotificationPage());
  QTabBar* tabs = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    tabs = app_->findChild<QTabBar*>(QStringLiteral("notificationTabs"));
    return tabs && tabs->isVisible() && tabs->count() >= 2;
  }));
  EXPECT_TRUE(finishPostedWork());
  for (const int shown : {0, 1}) {
    SCOPED_TRACE(tabs->tabText(shown).toStdString());
    tabs->setCurrentIndex(shown);
    EXPECT_TRUE(finishPostedWork());
    turnWheel(tabs, -2);
    EXPECT_EQ(tabs->currentIndex(), shown) << "two notches down";
    turnWheel(tabs, 2);
    EXPECT_EQ(tabs->currentIndex(), shown) << "and up";
  }
}

// The row of the open list's highlighted entry as the window last painted it: its fill, and the
// contrast of its most distinct pixel (the core of the text) against that fill.
struct HighlightedRow {
  QColor fill;
  double contrast = 1;
};
HighlightedRow highlightedRow(QComboBox* box) {
  QAbstractItemView* list = box->view();
  QWidget* popup = list->window();
  const QImage image = popup->screen()->grabWindow(popup->winId()).toImage();
  QRect row = list->visualRect(list->currentIndex());
  row.moveTopLeft(list->viewport()->mapTo(popup, row.topLeft()));
  row = QRect(row.topLeft() * image.devicePixelRatio(), row.size() * image.devicePixelRatio()) & image.rect();
  QMap<QRgb, int> counts;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x <= row.right(); ++x) ++counts[image.pixel(x, y)];
  HighlightedRow found;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      found.fill = QColor::fromRgb(it.key());
    }
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    found.contrast = std::max(found.contrast, ThemeData::contrast(QColor::fromRgb(it.key()), found.fill));
  return found;
}

TEST_F(DropDownWheel, TheHighlightedEntryOfAnOpenListReadsInTheDarkTheme) {
  struct Case {
    const char* name;
    std::function<reactive::Page*()> make;
    const char* dropDown;
  };
  const Case cases[] = {
      {"settings language", [] { return makeSettingPage(); }, "languageList"},
      {"dashboard filter", [] { return makeDashboardPage(); }, "dashboardFilter0"},
      {"new ticket priority", [] { return makeTicketAddPage(); }, "priority"},
  };
  auto theme = reactive::ServiceLocator::instance().get<MyTheme>();
  for (const bool dark : {true, false}) {
    theme->switchTheme(dark);
    EXPECT_TRUE(finishPostedWork());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (dark ? ", dark" : ", light"));
      app_->navigator().offAll(c.make());
      QComboBox* box = nullptr;
      ASSERT_TRUE(waitUntil([&] { return (box = shownDropDown(app_.get(), c.dropDown)) != nullptr; }));
      box->showPopup();
      QWidget* popup = box->view()->window();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
      box->view()->setCurrentIndex(box->model()->index(1, 0));
      EXPECT_TRUE(finishPostedWork());
      const HighlightedRow row = highlightedRow(box);
      EXPECT_GE(row.contrast, 4.5) << "text on " << row.fill.name().toStdString();
      box->hidePopup();
      EXPECT_TRUE(finishPostedWork());
    }
  }
}

}  // namespace drop_down_wheel_test
