#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

#include "../helpers/print_qstring.h"
#include "../signin/signin_fixture.h"
#include "app/ui/app/app.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/dashboard/dashboard_custom/filters_view.h"
#include "app/ui/view/drawer/drawer_view.h"
#include "app/ui/view/tickets/ticket_add_view.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/widget/app_bar.h"
#include "navigation/page_factories.h"
#include "painted_text.h"
#include "posted_work.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include "reactive/snackbar.h"
#include "ui/data_grid.h"

namespace {

// Every hue of an accent the colour sheet offers, in the dark theme and the light one.
struct Look {
  bool dark;
  QString name;
  int hue;
};
QList<Look> looksOf(const QString& name) {
  QList<Look> looks;
  for (const bool dark : {true, false})
    for (const int hue : {100, 200, 400, 700}) looks.append({dark, name, hue});
  return looks;
}
QList<Look> everyLook() {
  QList<Look> looks;
  for (const bool dark : {true, false})
    for (const QString& name : MyTheme::colorNames())
      for (const int hue : {100, 200, 400, 700}) looks.append({dark, name, hue});
  return looks;
}

// The whole program signed in to the stand-in, its theme switched as the settings page does it:
// MyTheme stores the choice and notifies, and the application applies it to every window.
class ThemeSwitchTexts : public SigninTest {
 protected:
  void SetUp() override {
    SigninTest::SetUp();
    app_ = signedInApp({1200, 800});
  }
  void TearDown() override {
    app_.reset();
    SigninTest::TearDown();
  }
  static std::shared_ptr<MyTheme> theme() { return reactive::ServiceLocator::instance().get<MyTheme>(); }

  // Switches to `look` as the settings page does; the program applies it before this returns.
  static void switchTo(const Look& look);

  std::unique_ptr<App> app_;
};

void ThemeSwitchTexts::switchTo(const Look& look) {
  if (theme()->isDarkMode() != look.dark) theme()->switchTheme(look.dark);
  theme()->switchColor(look.name, look.hue);
  ASSERT_TRUE(finishPostedWork());
}

QString describe(const Look& look) {
  return look.name + QLatin1Char(' ') + QString::number(look.hue) + (look.dark ? " dark" : " light");
}

// Every label with a text that `holder` shows, read in one picture of it: a label's own grab
// would miss the background its parents paint.
void expectLabelsRead(QWidget& holder) {
  const QImage shown = holder.grab().toImage();
  int read = 0;
  for (QLabel* label : holder.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&holder) || label->text().isEmpty() || !label->isEnabled()) continue;
    const QRect area(label->mapTo(&holder, QPoint(0, 0)), label->size());
    const PaintedText text = paintedText(shown, area);
    EXPECT_TRUE(text.readable()) << label->objectName().toStdString() << " \"" << label->text().toStdString()
                                 << "\": " << text;
    ++read;
  }
  EXPECT_GT(read, 0) << "no text in " << holder.objectName().toStdString();
}

// One accent's hues in both themes: every switch restyles the whole window, so each accent is a
// test of its own and every one ends well inside the time limit on a loaded machine.
class ThemeSwitchTextsOfAccent : public ThemeSwitchTexts, public testing::WithParamInterface<QString> {};

// On the dashboard, the building filter's list open with its prompt under the pointer and a plain
// entry below it, the Submit button, the drawer with its unread counter, a snack bar, and a grid
// as the reports show one (its header and rows; it selects none): each
// reads after every switch, on the colours of the theme just chosen (no widget keeps those of the
// one before). Disabled texts are left out, as contrast rules exempt them.
TEST_P(ThemeSwitchTextsOfAccent, FilterListButtonDrawerSnackBarAndGridReadInBothThemes) {
  app_->navigator().push(makeDashboardPage());
  auto* filters = app_->findChild<DashboardFilters*>();
  ASSERT_TRUE(filters);
  QComboBox* building = filters->comboBox(DashboardFilters::kBuilding);
  // Long enough never to fire first on a loaded machine; the list comes in well under a second.
  ASSERT_TRUE(QTest::qWaitFor([&] { return building->count() > 1; }, 60000));
  ASSERT_EQ(building->itemText(0), "Select Building");
  app_->navigator().current()->findChild<AppBar*>()->openDrawer();
  auto* drawer = app_->findChild<SideDrawer*>();
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(finishPostedWork());
  // The unread counter as the drawer shows it for a count.
  auto* counter = drawer->findChild<QLabel*>(QStringLiteral("unviewedBadge"));
  ASSERT_TRUE(counter);
  counter->setText(QStringLiteral("12"));
  counter->show();
  auto* snackBar = reactive::Snackbar::showIn(app_.get(), QStringLiteral("Saved"),
                                              QStringLiteral("The ticket was saved"), std::chrono::hours(1));
  QStandardItemModel rows(2, 2);
  rows.setHorizontalHeaderLabels({QStringLiteral("Device"), QStringLiteral("Usage")});
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column)
      rows.setItem(row, column, new QStandardItem(QStringLiteral("Pump %1 kWh").arg(row * 2 + column)));
  ui::DataGrid grid;
  grid.setSourceModel(&rows);
  grid.resize(400, 200);
  grid.show();

  for (const Look& look : looksOf(GetParam())) {
    SCOPED_TRACE(describe(look).toStdString());
    ASSERT_NO_FATAL_FAILURE(switchTo(look));
    const ThemeData data = AppTheme::currentThemeData(*theme());

    building->showPopup();
    QAbstractItemView* list = building->view();
    list->setCurrentIndex(list->model()->index(0, 0));
    const QImage shown = list->viewport()->grab().toImage();
    // Inside the highlight's outline.
    const auto item = [list](int row) { return list->visualRect(list->model()->index(row, 0)).adjusted(2, 2, -2, -2); };
    const PaintedText prompt = paintedText(shown, item(0));
    EXPECT_EQ(prompt.background, data.primary) << "the highlight of the theme chosen";
    EXPECT_TRUE(prompt.readable()) << "\"Select Building\" highlighted: " << prompt;
    const PaintedText entry = paintedText(shown, item(1));
    EXPECT_TRUE(entry.readable()) << building->itemText(1).toStdString() << ": " << entry;
    building->hidePopup();

    QPushButton* submit = filters->submitButton();
    const PaintedText button = paintedText(submit->grab().toImage(), submit->contentsRect().adjusted(4, 12, -4, -4));
    EXPECT_TRUE(button.readable()) << "Submit: " << button;

    expectLabelsRead(*drawer);
    expectLabelsRead(*snackBar);

    const QImage table = grid.grab().toImage();
    QHeaderView* header = grid.horizontalHeader();
    const QRect section(header->mapTo(&grid, QPoint(header->sectionViewportPosition(0), 0)),
                        QSize(header->sectionSize(0), header->height()));
    const PaintedText heading = paintedText(table, section.adjusted(2, 2, -2, -2));
    EXPECT_TRUE(heading.readable()) << "header: " << heading;
    const auto cell = [&grid](int row) {
      const QRect rect = grid.visualRect(grid.model()->index(row, 0));
      return QRect(grid.viewport()->mapTo(&grid, rect.topLeft()), rect.size()).adjusted(2, 2, -2, -2);
    };
    for (const int row : {0, 1}) {
      const PaintedText value = paintedText(table, cell(row));
      EXPECT_TRUE(value.readable()) << "row " << row << ": " << value;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAccent, ThemeSwitchTextsOfAccent, testing::ValuesIn(MyTheme::colorNames()),
                         [](const testing::TestParamInfo<QString>& info) {
                           return QString(info.param).remove(' ').toStdString();
                         });

// A new ticket's check messages ("Please this field must be filled") on the form's page.
TEST_F(ThemeSwitchTexts, ATicketFormsCheckMessagesReadInEveryThemeAndAccent) {
  auto* page = static_cast<TicketAddPage*>(makeTicketAddPage());
  app_->navigator().push(page);
  TicketFormView* form = page->view()->form();
  form->submitButton()->click();
  QLabel* check = form->checkLabel(QStringLiteral("subject"));
  ASSERT_TRUE(check && check->isVisible());
  ASSERT_EQ(check->text(), "Please this field must be filled");
  for (const Look& look : everyLook()) {
    SCOPED_TRACE(describe(look).toStdString());
    ASSERT_NO_FATAL_FAILURE(switchTo(look));
    const QImage shown = page->grab().toImage();
    const PaintedText text = paintedText(shown, QRect(check->mapTo(page, QPoint(0, 0)), check->size()));
    EXPECT_TRUE(text.readable()) << text;
  }
}

}  // namespace
