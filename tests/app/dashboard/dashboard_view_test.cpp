#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QRegularExpression>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <chart/view/chart_view.h>

#include "app/ui/pages/dashboard/dashboard_page.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_details_dialog.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_view.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/view/dashboard/dashboard_custom/meter_list_delegate.h"
#include "app/ui/view/dashboard/dashboard_custom/meter_list_model.h"
#include "app/ui/widget/toggle_icon.h"
#include "dashboard_fixture.h"
#include "ink.h"
#include "painted_texts.h"
#include "platform/platform.h"
#include "reactive/service_locator.h"

namespace dashboard_test {
namespace {

class DashboardViewTest : public DashboardTest {
 protected:
  DashboardPage* open(QSize size) {
    page_ = std::make_unique<DashboardPage>();
    page_->resize(size);
    page_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    return page_.get();
  }
  template <class T = QWidget>
  T* find(const char* name) const {
    return page_->findChild<T*>(QLatin1String(name));
  }
  DashboardFilters* filters() const { return page_->findChild<DashboardFilters*>(); }
  int emptyCharts() const { return int(page_->findChildren<QWidget*>(QStringLiteral("dashboardEmptyChart")).size()); }
  // The widgets a chart slot shows.
  int slotContent(const char* name) const {
    return int(find(name)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
  }
  // A closed dialog is deleted later, as the event loop comes round.
  bool dialogGone() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !filters()->detailsDialog();
  }
  // A page opened at `size` with building 1 chosen in the panel and its structure come.
  void openWithBuildingOne(QSize size) {
    open(size);
    waitForStart();
    chooseBuildingInPanel(1);
    ASSERT_TRUE(waitUntil([&] { return controller()->buildingStructure().buildingId == 1; }));
  }
  // The dialog a click on Details opens.
  DashboardDetailsDialog* clickDetails() {
    QTest::mouseClick(filters()->detailsButton(), Qt::LeftButton);
    return qobject_cast<DashboardDetailsDialog*>(filters()->detailsDialog());
  }
  // The Details dialog of building 1 in a window of `size`, laid out in `direction`.
  void openDetailsIn(QSize size, Qt::LayoutDirection direction, DashboardDetailsDialog** dialog) {
    QApplication::setLayoutDirection(direction);
    ASSERT_NO_FATAL_FAILURE(openWithBuildingOne(size));
    *dialog = clickDetails();
    ASSERT_NE(*dialog, nullptr);
  }
  void chooseBuildingInPanel(int index) {
    QComboBox* building = filters()->comboBox(DashboardFilters::kBuilding);
    building->setCurrentIndex(index);
    emit building->activated(index);
  }
  void TearDown() override {
    page_.reset();
    DashboardTest::TearDown();
  }

  std::unique_ptr<DashboardPage> page_;
};

TEST_F(DashboardViewTest, PanelsStayEmptyUntilSubmitThenShowChartsAndTables) {
  struct Case {
    QSize size;
    bool labels;
  };
  for (const Case& c : {Case{{1920, 1080}, true}, Case{{1600, 900}, false}}) {
    SCOPED_TRACE(c.size.width());
    reactive::Container::instance().remove<DashboardController>();
    open(c.size);
    waitForStart();
    EXPECT_EQ(emptyCharts(), 4);
    EXPECT_EQ(slotContent("dashboardDistributionEnergy"), 0);
    EXPECT_EQ(slotContent("dashboardDistributionGeneral"), 0);
    EXPECT_EQ(find<QTableWidget>("dashboardTotalUsage")->rowCount(), 0);
    EXPECT_EQ(find<QTableWidget>("dashboardTotalUsageByArea")->rowCount(), 0);
    EXPECT_EQ(page_->findChild<AppBar*>()->title(), "INTERACTIVE DASHBOARD");
    EXPECT_EQ(find<QComboBox>("dashboardYear")->currentText(), QString::number(QDate::currentDate().year()));

    // Labels only on wide windows; the icons always.
    for (int row = 0; row < DashboardFilters::kRowCount; ++row) {
      EXPECT_EQ(filters()->label(DashboardFilters::Row(row))->isVisible(), c.labels) << row;
    }
    // Controls: the building's always on; the property's absent until its list came; the
    // building part's on with its entries.
    EXPECT_TRUE(filters()->comboBox(DashboardFilters::kBuilding)->isEnabled());
    EXPECT_FALSE(filters()->comboBox(DashboardFilters::kProperty)->isVisible());
    EXPECT_TRUE(filters()->comboBox(DashboardFilters::kBuildingPart)->isEnabled());
    EXPECT_EQ(filters()->comboBox(DashboardFilters::kBuilding)->currentText(), "Select Building");

    chooseBuildingInPanel(1);
    ASSERT_TRUE(waitUntil([&] { return filters()->comboBox(DashboardFilters::kProperty)->isVisible(); }));
    EXPECT_TRUE(filters()->comboBox(DashboardFilters::kProperty)->isEnabled());
    EXPECT_FALSE(filters()->comboBox(DashboardFilters::kTower)->isVisible());
    QTest::mouseClick(filters()->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
      return emptyCharts() == 0 && slotContent("dashboardDistributionEnergy") == 1 &&
             slotContent("dashboardDistributionGeneral") == 1 &&
             find<QTableWidget>("dashboardTotalUsage")->rowCount() == 4;
    }));
    // The charts draw once laid out: wait until every slot shows one.
    const char* const chartSlots[] = {"dashboardAnnual", "dashboardThreeYear3", "dashboardDistributionEnergy",
                                      "dashboardDistributionGeneral"};
    QImage shot;
    EXPECT_TRUE(waitUntil(
        [&] {
          shot = page_->grab().toImage();
          for (const char* slot : chartSlots)
            if (inkOf(shot, *find(slot), 4, 60).pixels <= 2000) return false;
          return true;
        },
        10000));
    for (const char* slot : chartSlots) {
      SCOPED_TRACE(slot);
      EXPECT_GT(inkOf(shot, *find(slot), 4, 60).pixels, 2000);
    }
    const auto* usage = find<QTableWidget>("dashboardTotalUsageByArea");
    ASSERT_EQ(usage->rowCount(), 4);
    EXPECT_EQ(usage->item(0, 0)->text(), "Energy Meter");
    EXPECT_TRUE(usage->item(0, 1)->text().endsWith(" kWh/m2")) << usage->item(0, 1)->text().toStdString();
    EXPECT_TRUE(usage->item(0, 1)->text().contains(QRegularExpression("^\\S*\\d+\\.\\d+ kWh/m2$")));
    page_.reset();
  }
}

// In a small window a filter's prompt ends in an ellipsis instead of losing its first letters,
// and shows whole again where the box has room.
TEST_F(DashboardViewTest, AFilterTooNarrowForItsPromptEndsItInAnEllipsis) {
  open(QSize(800, 600));
  QComboBox* part = filters()->comboBox(DashboardFilters::kBuildingPart);
  ASSERT_TRUE(waitUntil([&] { return part->currentText() == "Select Building Part"; }));
  part->setFixedWidth(110);
  const QStringList narrow = PaintedTexts(*part).texts();
  ASSERT_EQ(narrow.size(), 1);
  EXPECT_TRUE(narrow[0].endsWith(QChar(0x2026))) << narrow[0].toStdString();
  EXPECT_TRUE(QString("Select Building Part").startsWith(narrow[0].chopped(1))) << narrow[0].toStdString();
  part->setFixedWidth(400);
  EXPECT_EQ(PaintedTexts(*part).texts(), QStringList{"Select Building Part"});
}

// In a small window a usage value and its unit stay on one line: the value column has room.
TEST_F(DashboardViewTest, UsageValuesKeepTheirUnitsOnTheirLineInASmallWindow) {
  open(QSize(800, 600));
  waitForStart();
  chooseBuildingInPanel(1);
  ASSERT_TRUE(waitUntil([&] { return filters()->comboBox(DashboardFilters::kProperty)->isVisible(); }));
  QTest::mouseClick(filters()->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] {
    return find<QTableWidget>("dashboardTotalUsage")->rowCount() == 4 &&
           find<QTableWidget>("dashboardTotalUsageByArea")->rowCount() == 4;
  }));
  QCoreApplication::processEvents();
  for (const char* name : {"dashboardTotalUsage", "dashboardTotalUsageByArea"}) {
    auto* table = find<QTableWidget>(name);
    for (int row = 0; row < table->rowCount(); ++row) {
      const QTableWidgetItem* value = table->item(row, 1);
      SCOPED_TRACE(value->text().toStdString());
      const int needed = QFontMetrics(table->font()).horizontalAdvance(value->text());
      EXPECT_GE(table->visualItemRect(value).width(), needed) << name << ": the unit wraps under its value";
      EXPECT_LE(table->visualItemRect(value).right(), table->viewport()->width()) << name;
    }
  }
}

// The filter prompts are drawn in the normal weight: a light one resolves to a hair-thin face.
TEST_F(DashboardViewTest, FilterPromptsAreNotDrawnInALightWeight) {
  open(QSize(800, 600));
  QComboBox* building = filters()->comboBox(DashboardFilters::kBuilding);
  ASSERT_TRUE(waitUntil([&] { return building->currentText() == "Select Building"; }));
  for (int row = 0; row < DashboardFilters::kRowCount; ++row) {
    QComboBox* combo = filters()->comboBox(DashboardFilters::Row(row));
    if (combo->count() == 0) continue;
    EXPECT_GE(combo->itemData(0, Qt::FontRole).value<QFont>().weight(), QFont::Normal) << row;
  }
}

TEST_F(DashboardViewTest, DetailsDialogCountsTheChosenLevelsAndListsTheMetersByType) {
  ASSERT_NO_FATAL_FAILURE(openWithBuildingOne(QSize(1920, 1080)));
  auto* dialog = clickDetails();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return dialog->meterCount()->text().startsWith("Meters (22)"); }))
      << dialog->meterCount()->text().toStdString();
  EXPECT_EQ(dialog->levelCell(0, 1), "12,500 m2");
  EXPECT_EQ(dialog->levelCell(0, 2), "22");
  EXPECT_EQ(dialog->levelCell(1, 1), "");  // no property chosen
  EXPECT_EQ(dialog->levelCell(4, 3), "");
  // Per meter type a heading and its devices: 22 devices of 3 types.
  const MeterListModel* model = dialog->meterModel();
  EXPECT_EQ(model->rowCount(), 22 + 3);
  EXPECT_EQ(model->index(0).data().toString(), "Energy Meter (14)");
  EXPECT_FALSE(model->index(1).data(MeterListModel::kIsHeadingRole).toBool());
  EXPECT_EQ(dialog->panel()->width(), page_->width() / 2);

  QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return dialogGone(); }));
  // A press beside the panel closes it too; the device lists stay.
  dialog = clickDetails();
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(waitUntil([&] { return dialogGone(); }));
  ASSERT_TRUE(waitUntil([&] { return controller()->deviceList.size() == 22; }));

  // Escape closes it, as it closes every dialog: the key goes where the keyboard is.
  page_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page_.get()));
  dialog = clickDetails();
  ASSERT_NE(dialog, nullptr);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus && (focus == dialog || dialog->isAncestorOf(focus)));
  QTest::keyClick(focus, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return dialogGone(); }));
}

// In an 800 x 600 window the panel is 400 px square: the header cells still show whole and the
// panel scrolls as one, with no scroll bar inside another; a large window keeps the meters in
// their own 200 px box.
TEST_F(DashboardViewTest, DetailsInASmallWindowShowWholeHeadersAndOneScrollArea) {
  struct Case {
    QSize window;
    Qt::LayoutDirection direction;
    int scrollBars;
  };
  for (const Case& c : {Case{{800, 600}, Qt::LeftToRight, 1}, Case{{800, 600}, Qt::RightToLeft, 1},
                        Case{{1920, 1080}, Qt::LeftToRight, 1}}) {
    SCOPED_TRACE(c.window.width());
    SCOPED_TRACE(c.direction);
    DashboardDetailsDialog* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDetailsIn(c.window, c.direction, &dialog));
    ASSERT_TRUE(waitUntil([&] { return dialog->meterModel()->rowCount() == 22 + 3; }));
    QApplication::processEvents();
    for (const char* text : {"Area", "Total Meter", "Attached Meter", "Name", "Space", "Purpose"}) {
      SCOPED_TRACE(text);
      QLabel* header = nullptr;
      for (auto* label : dialog->findChildren<QLabel*>())
        if (label->text() == QLatin1String(text)) header = label;
      ASSERT_TRUE(header);
      const QRect room = header->isRightToLeft() ? header->contentsRect().adjusted(0, 0, -header->indent(), 0)
                                                 : header->contentsRect().adjusted(header->indent(), 0, 0, 0);
      const QRect needed =
          header->fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 1000)),
                                             header->wordWrap() ? int(Qt::TextWordWrap) : 0, header->text());
      EXPECT_LE(needed.width(), room.width()) << "cut at the sides";
      EXPECT_LE(needed.height(), room.height()) << "cut at the top or bottom";
      const QWidget* viewport = dialog->panel()->findChild<QScrollArea*>()->viewport();
      const QRect inView(header->mapTo(viewport, QPoint(0, 0)), header->size());
      EXPECT_LE(dialog->panel()->findChild<QScrollArea*>()->widget()->width(), viewport->width())
          << "the column is wider than the panel shows";
      EXPECT_GE(inView.left(), 0) << "past the panel's side";
      EXPECT_LE(inView.right(), viewport->width() - 1) << "past the panel's side";
    }
    const auto scrolling = [dialog] {
      int shown = 0;
      for (auto* bar : dialog->panel()->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0) ++shown;
      return shown;
    };
    // Scroll ranges follow the layout a turn of the event loop later.
    waitUntil([&] { return scrolling() == c.scrollBars; });
    EXPECT_EQ(scrolling(), c.scrollBars) << "scroll areas that can scroll";
    for (auto* bar : dialog->panel()->findChildren<QScrollBar*>())
      if (bar->orientation() == Qt::Horizontal) {
        EXPECT_FALSE(bar->isVisible()) << "rows wider than the list";
      }
    if (c.window.height() < 800) {
      // Every meter is reachable through the one scroll bar.
      EXPECT_GE(dialog->meterList()->height(), dialog->meterList()->sizeHintForRow(1) * 22);
    } else {
      EXPECT_EQ(dialog->meterList()->height(), 200);
    }
    page_.reset();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// On an Arabic page the Details dialog's cells keep to the right, 10 px in, Latin texts too.
TEST_F(DashboardViewTest, DetailsCellsKeepToThePagesStart) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction);
    QApplication::setLayoutDirection(direction);
    open({1920, 1080});
    waitForStart();
    auto* dialog = clickDetails();
    ASSERT_NE(dialog, nullptr);
    QLabel* area = nullptr;
    for (auto* label : dialog->findChildren<QLabel*>())
      if (label->text() == "Area") area = label;
    ASSERT_TRUE(area);
    QApplication::processEvents();
    // Where the ink of "Area" sits inside its cell.
    const QImage cell = area->grab().toImage();
    const QColor ground = cell.pixelColor(cell.width() / 2, 1);
    int first = cell.width(), last = -1;
    for (int x = 0; x < cell.width(); ++x)
      for (int y = 0; y < cell.height(); ++y)
        if (qAbs(qGray(cell.pixel(x, y)) - qGray(ground.rgb())) > 60) {
          first = qMin(first, x);
          last = qMax(last, x);
        }
    ASSERT_GE(last, 0);
    const int dpr = int(cell.devicePixelRatio());
    if (direction == Qt::LeftToRight) {
      EXPECT_NEAR(first / dpr, 10, 2);
    } else {
      EXPECT_NEAR(area->width() - 1 - last / dpr, 10, 2);
    }
    const auto* heading = find<QLabel>("dashboardTotalUsageHeading");
    EXPECT_EQ(int(heading->alignment() & (Qt::AlignLeft | Qt::AlignRight)),
              int(direction == Qt::LeftToRight ? Qt::AlignLeft : Qt::AlignRight));
    EXPECT_TRUE(heading->alignment() & Qt::AlignAbsolute);
    page_.reset();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// In a narrow window the level names are wider than a quarter of the table: the values still
// sit under their headings, and each level's icon keeps 10 px in from the page's start.
TEST_F(DashboardViewTest, DetailsValuesStayUnderTheirHeadingsAndIconsKeepTheirInset) {
  struct Case {
    QSize window;
    Qt::LayoutDirection direction;
  };
  for (const Case& c :
       {Case{{800, 600}, Qt::LeftToRight}, Case{{800, 600}, Qt::RightToLeft}, Case{{1920, 1080}, Qt::RightToLeft}}) {
    SCOPED_TRACE(c.window.width());
    SCOPED_TRACE(c.direction);
    DashboardDetailsDialog* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDetailsIn(c.window, c.direction, &dialog));
    ASSERT_TRUE(waitUntil([&] { return !dialog->levelCell(0, 2).isEmpty(); }));
    QApplication::processEvents();
    const auto labelled = [dialog](const char* text) {
      for (auto* label : dialog->findChildren<QLabel*>())
        if (label->text() == QLatin1String(text)) return label;
      return static_cast<QLabel*>(nullptr);
    };
    QLabel* area = labelled("Area");
    QLabel* building = labelled("Building");
    ASSERT_TRUE(area && building);
    auto* header = qobject_cast<QGridLayout*>(area->parentWidget()->layout());
    QWidget* levelsFrame = building->parentWidget()->parentWidget();
    auto* levels = qobject_cast<QGridLayout*>(levelsFrame->layout());
    ASSERT_TRUE(header && levels);
    QWidget* content = dialog->panel()->findChild<QScrollArea*>()->widget();
    const auto span = [content](QLayoutItem* item) {
      QWidget* cell = item->widget();
      const QPoint at = cell->mapTo(content, QPoint(0, 0));
      return std::pair{at.x(), at.x() + cell->width()};
    };
    for (int column = 0; column < 4; ++column) {
      SCOPED_TRACE(column);
      EXPECT_EQ(span(header->itemAtPosition(0, column)), span(levels->itemAtPosition(0, column)))
          << "a value apart from its heading";
    }
    // The icon of the Building row, measured from the table's start edge.
    QLabel* icon = nullptr;
    for (auto* label : building->parentWidget()->findChildren<QLabel*>())
      if (label != building) icon = label;
    ASSERT_TRUE(icon);
    const QRect iconBox(icon->mapTo(levelsFrame, QPoint(0, 0)), icon->size());
    const int inset = c.direction == Qt::LeftToRight ? iconBox.left() : levelsFrame->width() - 1 - iconBox.right();
    EXPECT_NEAR(inset, 10 + levelsFrame->contentsRect().left(), 2) << "icon away from the start edge";
    EXPECT_EQ(int(building->alignment() & (Qt::AlignLeft | Qt::AlignRight)),
              int(c.direction == Qt::LeftToRight ? Qt::AlignLeft : Qt::AlignRight))
        << "the name apart from its icon";
    page_.reset();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// A purpose cut short in a narrow window ends in its ellipsis on an Arabic page: at the text's
// right end stand the three low dots, not the last letter.
TEST_F(DashboardViewTest, ACutMeterTextEndsInItsEllipsisOnARightToLeftPage) {
  QApplication::setLayoutDirection(Qt::RightToLeft);
  ASSERT_NO_FATAL_FAILURE(openWithBuildingOne(QSize(800, 600)));
  auto* dialog = clickDetails();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return dialog->meterModel()->rowCount() == 22 + 3; }));
  QApplication::processEvents();
  QListView* list = dialog->meterList();
  const QModelIndex first = dialog->meterModel()->index(1, 0);
  ASSERT_EQ(first.data(MeterListModel::kPurposeRole).toString(), "Common Area");
  const QRect row = list->visualRect(first).adjusted(0, MeterListDelegate::kRowGap, -1, -1);
  // Right to left, the purpose is the row's leftmost column.
  const int purposeWidth = row.width() - MeterListDelegate::columnStarts(row.width()).second;
  const QRect cell(row.left() + 2, row.top() + 2, purposeWidth - 4, row.height() - 4);
  ASSERT_LT(QFontMetrics(list->font()).horizontalAdvance("Common Area"), 2 * purposeWidth) << "the text is not cut";
  const QImage shown = list->viewport()->grab().toImage();
  const qreal dpr = shown.devicePixelRatio();
  const QColor ground = shown.pixelColor(QPoint(cell.left() + 1, cell.top() + 1) * dpr);
  const auto inked = [&](int x, int y) {
    return qAbs(qGray(shown.pixel(QPoint(x, y) * dpr)) - qGray(ground.rgb())) > 80;
  };
  int right = -1;
  for (int x = cell.left(); x <= cell.right(); ++x)
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      if (inked(x, y)) right = qMax(right, x);
  ASSERT_GE(right, 0) << "no text in the purpose cell";
  // The ink of the text's last 4 px: the dots of an ellipsis are low, a letter is tall.
  int top = cell.bottom(), bottom = cell.top();
  for (int x = right - 3; x <= right; ++x)
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      if (inked(x, y)) top = qMin(top, y), bottom = qMax(bottom, y);
  EXPECT_LE(bottom - top + 1, 3) << "the cut text ends in a letter";
  page_.reset();
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// A short window keeps the charts' shares (annual 3, each three-year chart 2) at a height where
// they can be read, and scrolls the body; a tall one shows it all without scrolling.
TEST_F(DashboardViewTest, AShortWindowKeepsTheChartsReadableAndScrolls) {
  for (const QSize size : {QSize(800, 600), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    open(size);
    waitForStart();
    auto* scroll = find<QScrollArea>("dashboardBodyScroll");
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(waitUntil([&] { return find("dashboardThreeYear3")->height() > 0; }));
    const int annual = find("dashboardAnnual")->height();
    for (const char* name : {"dashboardThreeYear1", "dashboardThreeYear2", "dashboardThreeYear3"}) {
      const int threeYear = find(name)->height();
      EXPECT_GE(threeYear, DashboardView::kThreeYearMinHeight) << name;
      EXPECT_NEAR(annual * 2, threeYear * 3, 6) << name;
    }
    const bool tall = size.height() >= 1000;
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, !tall);
    // Scrolled to its end, the last chart's bottom is in view.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QWidget* last = find("dashboardThreeYear3");
    const QPoint bottom = last->mapTo(scroll->viewport(), QPoint(0, last->height() - 1));
    EXPECT_TRUE(scroll->viewport()->rect().contains(bottom));
    page_.reset();
  }
}

TEST_F(DashboardViewTest, TheFooterFollowsTheWindowSizeAndSwitchesTheTheme) {
  EXPECT_EQ(DashboardView::sizeText({1536, 864}), "1536.0 * 864.0");
  open({1920, 1080});
  EXPECT_EQ(find<QLabel>("dashboardWindowSize")->text(), "1920.0 * 1080.0");
  page_->resize(1600, 900);
  ASSERT_TRUE(waitUntil([&] { return find<QLabel>("dashboardWindowSize")->text() == "1600.0 * 900.0"; }));

  const auto theme = reactive::ServiceLocator::instance().get<MyTheme>();
  auto* toggle = find<ToggleIcon>("dashboardThemeToggle");
  const bool first = toggle->value();
  EXPECT_EQ(first, theme->isDarkMode());  // the icon shows the theme in use
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->value(), !first);
  EXPECT_EQ(theme->isDarkMode(), !first);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_EQ(toggle->value(), first);
  EXPECT_EQ(theme->isDarkMode(), first);
  EXPECT_FALSE(theme->useSystemTheme());
}

// After Submit and after a theme switch, each rebuilding the charts, the pies show their finished
// state (labels included) in the window once their animation ends, with nothing else repainting.
TEST_F(DashboardViewTest, ThePiesShowTheirFinishedStateAfterSubmitAndAThemeSwitch) {
  open({1920, 1080});
  waitForStart();
  chooseBuildingInPanel(1);
  ASSERT_TRUE(waitUntil([&] { return filters()->comboBox(DashboardFilters::kProperty)->isVisible(); }));
  QTest::mouseClick(filters()->submitButton(), Qt::LeftButton);
  // Every report has come, so no later one rebuilds the charts under the test.
  ASSERT_TRUE(waitUntil([&] {
    return emptyCharts() == 0 && slotContent("dashboardDistributionEnergy") == 1 &&
           slotContent("dashboardDistributionGeneral") == 1 &&
           find<QTableWidget>("dashboardTotalUsage")->rowCount() == 4;
  }));
  for (const char* step : {"submit", "theme switch"}) {
    SCOPED_TRACE(step);
    if (QLatin1String(step) == QLatin1String("theme switch"))
      QTest::mouseClick(find<ToggleIcon>("dashboardThemeToggle"), Qt::LeftButton);
    const QPointer<chart::ChartView> pie = find("dashboardDistributionEnergy")->findChild<chart::ChartView*>();
    ASSERT_TRUE(pie);
    // From here the pie's time is the test's: its animation is mid-way at the clock's start.
    const auto clock = std::make_shared<chart::ManualClock>();
    pie->setClock(clock);
    pie->update();
    QCoreApplication::processEvents();
    clock->advance(10000);
    EXPECT_TRUE(waitUntil([&] { return !pie || pie->isSettled(); }));
    ASSERT_TRUE(pie) << "no rebuild replaced the pie meanwhile";
    // What the window last painted against the finished pie over the slot's background.
    const QImage window = page_->screen()->grabWindow(page_->winId()).toImage();
    const QImage shown = window.copy(QRect(pie->mapTo(page_.get(), QPoint(0, 0)), pie->size()));
    QImage finished(pie->size(), QImage::Format_ARGB32_Premultiplied);
    finished.fill(pie->palette().color(QPalette::Window));
    QPainter(&finished).drawImage(0, 0, pie->toImage());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb a = shown.pixel(x, y), b = finished.pixel(x, y);
        differing += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 60;
      }
    EXPECT_LT(differing, shown.width() * shown.height() / 200) << "the window shows the finished pie";
  }
}

TEST_F(DashboardViewTest, OnAPhoneOnlyTheNoticeShows) {
  platform::PlatformOverride phone(true);
  open({400, 800});
  EXPECT_EQ(find<QLabel>("dashboardPhoneNotice")->text(), "Dashboard view only supports in desktop version.");
  EXPECT_EQ(find("dashboardAnnual"), nullptr);
  EXPECT_EQ(find("dashboardFilters"), nullptr);
  EXPECT_NE(find("dashboardYear"), nullptr);
  waitForStart();  // the lists still load
}

}  // namespace
}  // namespace dashboard_test
