#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QComboBox>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QAbstractItemView>
#include <functional>
#include <vector>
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
    app_ = signedInApp({800, 420});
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

// Whether `box` has entries to choose from and its middle is in sight under the pointer; closed
// filter panels are opened and the page is scrolled to it on the way.
bool inSight(QWidget* window, QComboBox* box) {
  for (auto* panel : window->findChildren<FilterPanel*>())
    if (panel->isVisible() && !panel->isExpanded()) panel->setExpanded(true);
  if (!box->isVisible() || box->count() < 2) return false;
  for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      area->ensureWidgetVisible(box);
      break;
    }
  QWidget* under = window->childAt(box->mapTo(window, box->rect().center()));
  return under && (under == box || box->isAncestorOf(under));
}

// The first drop-down `name` in sight, if any.
QComboBox* shownDropDown(QWidget* window, const char* name) {
  for (auto* box : window->findChildren<QComboBox*>(QLatin1String(name)))
    if (inSight(window, box)) return box;
  return nullptr;
}

// Every drop-down the window shows.
QList<QPointer<QComboBox>> shownDropDowns(QWidget* window) {
  QList<QPointer<QComboBox>> shown;
  for (auto* box : window->findChildren<QComboBox*>())
    if (box->isVisible()) shown.append(box);
  return shown;
}

TEST_F(DropDownWheel, TheWheelOverAnUnchosenDropDownScrollsAroundItAndNeverChangesIt) {
  struct Case {
    const char* name;
    std::function<reactive::Page*()> make;
    // The drop-downs whose entries come from the server: each must have some before the wheel
    // turns over every drop-down the screen shows.
    std::vector<const char*> dropDowns;
    // Opens what holds the drop-downs, when the page does not show them at once.
    std::function<void(reactive::Page*)> open;
  };
  const auto fromAnAlert = [] {
    return makeTicketAddPage(TicketAddArguments{"Subject", "Description", 4, 4001, std::nullopt});
  };
  const Case cases[] = {
      {"new ticket", [] { return makeTicketAddPage(); }, {"datapointType", "priority", "purpose"}, nullptr},
      {"new ticket from an alert", fromAnAlert, {"datapoint", "datapointType", "priority", "purpose"}, nullptr},
      {"ticket update",
       [] { return makeTicketUpdatePage(101); },
       {"datapoint", "datapointType", "priority", "purpose"},
       nullptr},
      // The form gives its Status the focus as it opens; that is no choice of the user's.
      {"ticket status change", [] { return makeTicketActionPage(101); }, {"action", "status", "timeType"}, nullptr},
      {"ticket list status title", [] { return makeTicketListPage(); }, {"ticketFilterCombo"}, nullptr},
      {"dashboard",
       [] { return makeDashboardPage(); },
       {"dashboardFilter0", "dashboardFilter5", "dashboardYear"},
       nullptr},
      {"annual power usage",
       [] { return makeAnnualPowerUsagePage(); },
       {"userBuildingsFilterDropdown", "valueTypesFilterDropdown", "yearFilterDropdown"},
       nullptr},
      {"monthly power usage",
       [] { return makeMonthlyPowerUsagePage(); },
       {"monthFilterDropdown1", "monthFilterDropdown2", "userBuildingsFilterDropdown", "yearFilterDropdown1",
        "yearFilterDropdown2"},
       nullptr},
      {"operator report",
       [] { return makeOperatorReportPage(); },
       {"contractFilterDropdown", "reportFilterDropdown"},
       nullptr},
      {"water leakage",
       [] { return makeAdvancedReportPage(); },
       {"usageFilterDropdown"},
       [](reactive::Page* page) {
         auto* view = page->findChild<AdvancedReportView*>();
         ASSERT_TRUE(view);
         view->openFilterSheet();
       }},
      {"settings language", [] { return makeSettingPage(); }, {"languageList"}, nullptr},
      {"notifications", [] { return makeNotificationPage(); }, {"notificationGroupBy", "notificationSource"}, nullptr},
  };
  QSet<QString> listed;
  for (const Case& c : cases)
    for (const char* name : c.dropDowns) listed.insert(QLatin1String(name));
  int scrollingPages = 0;
  for (const Case& c : cases) {
    reactive::Page* page = c.make();
    app_->navigator().offAll(page);
    QCoreApplication::processEvents();
    if (c.open) c.open(page);
    for (const char* name : c.dropDowns) {
      ASSERT_TRUE(waitUntil([&] { return shownDropDown(app_.get(), name) != nullptr; }))
          << c.name << ": " << name << " shows its entries";
    }
    EXPECT_TRUE(finishPostedWork());
    for (const QPointer<QComboBox>& box : shownDropDowns(app_.get())) {
      const std::string name = box->objectName().toStdString();
      SCOPED_TRACE(std::string(c.name) + ": " + name);
      // A drop-down some screen fills is in the table.
      EXPECT_TRUE(listed.contains(box->objectName()));
      // Still in sight where the pointer is: a late answer (the alert's picture) may have moved it.
      if (!waitUntil([&] { return box && inSight(app_.get(), box); })) {
        EXPECT_LT(box ? box->count() : 0, 2) << "a drop-down with entries is in sight";
        continue;
      }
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
    }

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
  // The program's only tab bar; a screen that gains one adds it here.
  EXPECT_EQ(app_->findChildren<QTabBar*>().size(), 1);
  // Each notch on its own, whichever way another tab lies: the wheel over the tabs never shows one.
  for (const int shown : {0, 1}) {
    for (const bool horizontal : {false, true}) {
      for (const int notch : {-1, 1}) {
        SCOPED_TRACE(tabs->tabText(shown).toStdString() + (horizontal ? ", sideways " : ", ") +
                     (notch < 0 ? "down" : "up"));
        tabs->setCurrentIndex(shown);
        EXPECT_TRUE(finishPostedWork());
        turnWheel(tabs, notch, horizontal);
        EXPECT_TRUE(finishPostedWork());
        EXPECT_EQ(tabs->currentIndex(), shown);
      }
    }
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
