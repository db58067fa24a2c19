/*
 * Drives the modules page as a user sees it: tile grid, locked tiles, the empty text,
 * right-to-left layout and the logout question. Each test fills the boxes first, since the page is
 * created and pushed by showPage() and read right after. Size and direction are then changed on
 * the shared stack, and the effects are read from tile geometry, grabbed pixels, the navigator's
 * current page and the stored session.
 */
#include "app/ui/pages/home_modules/modules_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "grab_path.h"
#include "app/controller/home_modules/home_modules_controller.h"
#include "app/ui/view/home_modules/home_modules_view.h"
#include "app/ui/widget/app_bar.h"
#include "modules_fixture.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {

// The modules page in the app's window: a navigator over a stack, the page pushed first.
class ModulesPageTest : public ModulesFixture {
 protected:
  // The navigator goes into the container after the base set-up, which runs start-up and the
  // binding. It works on the address of `stack_`, a member, so the stack exists before it and
  // after it.
  void SetUp() override {
    ModulesFixture::SetUp();
    navigator_ = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack_));
  }
  void TearDown() override {
    // Taken out before the base tears down. `navigator_` still holds a reference, which is
    // released before `stack_` because members are destroyed in reverse order of declaration.
    reactive::Container::instance().remove<reactive::Navigator>(true);
    // The default locale belongs to the whole process; without this the German of one test would
    // reach the next.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ModulesFixture::TearDown();
  }
  ModulesPage* showPage(int width = 1000, int height = 700) {
    auto* page = new ModulesPage;
    navigator_->push(page);
    stack_.resize(width, height);
    stack_.show();
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&stack_));
    // Lets the pending layout and paint events run, so that callers read final positions.
    QCoreApplication::processEvents();
    return page;
  }
  // Six modules: five usable, "Energy Management" without a privilege row.
  static void addDemoModules() {
    // Ids 21 and 22 carry the same picture, so a locked and an open tile can be compared pixel by
    // pixel.
    const struct {
      qint64 id;
      const char* name;
      const char* image;
    } demo[] = {{1, "Dashboards", "/images/modules/dashboard.png"},
                {9, "Tickets", "/images/modules/tickets.png"},
                {12, "Locations", "/images/modules/locations.png"},
                {17, "Operator Reports", "/images/modules/operator_reports.png"},
                {18, "Advanced Reporting", "/images/modules/advanced_reporting.png"},
                {21, "Energy Management", "/images/modules/energy.png"},
                {22, "Energy Audit", "/images/modules/energy.png"}};
    for (const auto& m : demo) {
      // The picture is no parameter of addModule, so it is set on the returned record, before any
      // page is made.
      addModule(m.id, QString::fromLatin1(m.name))->image = QString::fromLatin1(m.image);
      if (m.id != 21) addPrivilege(m.id);
    }
  }
  // Finds a tile by its "moduleId" property and not by position, since locked tiles move to the
  // end. Gives nullptr for an id without a tile.
  static QWidget* tile(ModulesPage* page, qint64 id) {
    for (QWidget* t : page->view()->tileWidgets())
      if (t->property("moduleId").toLongLong() == id) return t;
    return nullptr;
  }

  QStackedWidget stack_;
  std::shared_ptr<reactive::Navigator> navigator_;
};

TEST_F(ModulesPageTest, ColumnsFollowTheWindowWidth) {
  addDemoModules();
  ModulesPage* page = showPage();
  // Pairs on both sides of each border: 800 still gives one column and 801 gives two, then one
  // more past each further 400, up to five at 2001.
  const std::pair<int, int> cases[] = {{800, 1},  {801, 2},  {1200, 2}, {1201, 3},
                                       {1600, 3}, {1601, 4}, {2000, 4}, {2001, 5}};
  for (const auto& [width, columns] : cases) {
    stack_.resize(width, 900);
    QCoreApplication::processEvents();
    // Stops here if the window did not take the requested width, as the expected column count
    // would then mean nothing.
    ASSERT_EQ(page->window()->width(), width);
    EXPECT_EQ(page->view()->columnCount(), columns) << width;
    // What the user sees: as many equal tiles side by side in the first row, 200 high, 8 apart.
    const QList<QWidget*> tiles = page->view()->tileWidgets();
    QList<QWidget*> firstRow;
    // Tiles with the top of the first tile form the first row. There are more demo tiles than the
    // five columns of the widest case, so the row is full.
    for (QWidget* t : tiles)
      if (t->y() == tiles.first()->y()) firstRow.append(t);
    EXPECT_EQ(firstRow.size(), columns) << width;
    for (QWidget* t : firstRow) {
      // One pixel of tolerance, as the width left after the gaps need not divide evenly by the
      // columns.
      EXPECT_NEAR(t->width(), firstRow.first()->width(), 1) << width;
      EXPECT_EQ(t->height(), ModulesView::kTileHeight);
    }
    if (firstRow.size() > 1) {
      // QRect::right() is the last pixel inside, hence the extra 1: a tile ending at pixel 107
      // with the next at 116 leaves 116 - 107 - 1 = 8.
      EXPECT_EQ(firstRow[1]->x() - firstRow[0]->geometry().right() - 1, ModulesView::kSpacing);
    }
  }
}

TEST_F(ModulesPageTest, TilesShowNameAndPictureAndALockedTileIsGreyedAndIgnoresTaps) {
  addDemoModules();
  ModulesPage* page = showPage(1300, 900);
  EXPECT_EQ(page->view()->appBar()->title(), QStringLiteral("Veltrane Modules"));
  EXPECT_EQ(page->view()->logoutButton()->toolTip(), QStringLiteral("Terminate a connection"));
  // Usable tiles first in id order, the locked one last.
  QStringList names;
  for (QWidget* t : page->view()->tileWidgets()) names << t->findChild<QLabel*>(QStringLiteral("moduleName"))->text();
  EXPECT_EQ(names, (QStringList{"Dashboards", "Tickets", "Locations", "Operator Reports", "Advanced Reporting",
                                "Energy Audit", "Energy Management"}));

  // Same picture, one locked: the locked one is darker at the same spot.
  QWidget* locked = tile(page, 21);
  QWidget* open = tile(page, 22);
  ASSERT_TRUE(locked && open);
  EXPECT_TRUE(locked->property("locked").toBool());
  const QImage lockedImage = locked->grab().toImage();
  const QImage openImage = open->grab().toImage();
  // Half way across and 40 down, where both tiles show their picture.
  const QPoint spot(lockedImage.width() / 2, 40);
  const QColor dark = lockedImage.pixelColor(spot);
  const QColor light = openImage.pixelColor(spot);
  // The locked tile keeps 70% of the brightness: a red of 200 has to come out between 137 and 143.
  EXPECT_NEAR(dark.red(), light.red() * 0.7, 3);
  EXPECT_NEAR(dark.green(), light.green() * 0.7, 3);
  EXPECT_GT(light.red() + light.green() + light.blue(), 100);  // a picture, not an empty box
  page->grab().save(grabPath(QStringLiteral("modules_page")));

  // Neither the page nor the selection may change, so both are checked before the open tile is
  // clicked.
  QTest::mouseClick(locked, Qt::LeftButton, {}, locked->rect().center());
  QCoreApplication::processEvents();
  EXPECT_EQ(navigator_->current(), page);
  EXPECT_FALSE(modules()->isModuleSelected());

  QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
  QCoreApplication::processEvents();
  EXPECT_NE(navigator_->current(), page);
  EXPECT_EQ(modules()->getSelectedModule(), 22);
}

TEST_F(ModulesPageTest, WithoutModulesItSaysNoModuleInTheUsersLanguage) {
  // The only module belongs to user 102 while 101 is signed in, so the list is empty through the
  // user filter, not through an empty box.
  addModule(1, QStringLiteral("Other's"), kOtherUser);
  ModulesPage* page = showPage();
  EXPECT_TRUE(page->view()->emptyLabel()->isVisible());
  EXPECT_EQ(page->view()->emptyLabel()->text(), QStringLiteral("No Module"));
  EXPECT_TRUE(page->view()->tileWidgets().isEmpty());

  // Set before the second page is constructed; the German texts are read from that new page, not
  // from the one already shown.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto* german = new ModulesPage;
  navigator_->push(german);
  QCoreApplication::processEvents();
  EXPECT_EQ(german->view()->emptyLabel()->text(), QStringLiteral("Kein Modul"));
  EXPECT_EQ(german->view()->appBar()->title(), QStringLiteral("Veltrane-Module"));
}

TEST_F(ModulesPageTest, SignOutAsksFirstAndDismissingKeepsTheSession) {
  addDemoModules();
  ModulesPage* page = showPage();
  page->view()->logoutButton()->click();
  QCoreApplication::processEvents();
  // Searched from the window, as the dialog is not a child of the page's view.
  auto* dialog = stack_.window()->findChild<reactive::MessageDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title(), QStringLiteral("Logout!"));
  EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to log out?"));
  EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Yes"));
  EXPECT_FALSE(dialog->cancelButton());
  // The question has no cancel button, so rejecting the dialog stands for dismissing it; the
  // "login" flag must survive.
  dialog->reject();
  QCoreApplication::processEvents();
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
  EXPECT_EQ(navigator_->current(), page);
}

TEST_F(ModulesPageTest, RightToLeftTheGridStartsAtTheRightEdge) {
  addDemoModules();
  ModulesPage* page = showPage(1300, 900);  // three columns
  const QList<QWidget*> tiles = page->view()->tileWidgets();
  ASSERT_GE(tiles.size(), 4);
  ASSERT_EQ(page->view()->columnCount(), 3);
  EXPECT_LT(tiles[0]->x(), tiles[1]->x());

  // Switched while the page is shown: Qt passes the direction on to child widgets that have none
  // of their own, and the same tile objects must move.
  stack_.setLayoutDirection(Qt::RightToLeft);
  QCoreApplication::processEvents();
  const int gridWidth = tiles[0]->parentWidget()->width();
  // The gap at the right edge: in a grid 1300 wide, a first tile ending at pixel 1291 leaves 1300
  // - 1291 - 1 = 8.
  EXPECT_EQ(gridWidth - tiles[0]->geometry().right() - 1, ModulesView::kSpacing) << "the first tile at the right";
  EXPECT_GT(tiles[0]->x(), tiles[1]->x());
  EXPECT_GT(tiles[1]->x(), tiles[2]->x());
  // With three columns, index 3 is the first tile of the second row.
  EXPECT_EQ(tiles[3]->x(), tiles[0]->x()) << "the second row starts at the right again";
  EXPECT_EQ(tiles[0]->findChild<QLabel*>("moduleName")->text(), "Dashboards");
  stack_.grab().save(grabPath(QStringLiteral("modules_rtl")));
}

TEST_F(ModulesPageTest, TheLogoutQuestionStaysOnOneLineOverADimmedPage) {
  addDemoModules();
  ModulesPage* page = showPage();
  // Average lightness of all pixels, from 0 for black to 255 for white; one number is enough to
  // tell a dimmed page from a bright one.
  const auto meanLightness = [](const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).lightness();
    return double(sum) / (image.width() * image.height());
  };
  // Measured before the click, as the reference for the dimmed page.
  const double before = meanLightness(stack_.grab().toImage());
  page->view()->logoutButton()->click();
  QCoreApplication::processEvents();
  auto* dialog = stack_.window()->findChild<reactive::MessageDialog*>();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  EXPECT_GE(dialog->width(), reactive::MessageDialog::kMinWidth);
  const auto* message = dialog->findChild<QLabel*>("dialogMessage");
  // Height catches a text that wraps to a second line; the width check after it catches one that
  // is cut off.
  EXPECT_LE(message->heightForWidth(message->width()), message->fontMetrics().height() + 2) << "one line";
  EXPECT_LE(message->fontMetrics().horizontalAdvance(message->text()), message->contentsRect().width());
  dialog->grab().save(grabPath(QStringLiteral("logout_dialog")));

  // The page behind is dimmed while the question is open, and only then.
  auto* barrier = stack_.window()->findChild<QWidget*>("modalBarrier");
  ASSERT_TRUE(barrier);
  EXPECT_TRUE(barrier->isVisible());
  EXPECT_EQ(barrier->geometry(), stack_.window()->rect());
  // A mean of 240 before the question has to fall below 144.
  EXPECT_LT(meanLightness(stack_.grab().toImage()), before * 0.6);
  dialog->reject();
  // An object given to deleteLater() goes away only when its DeferredDelete event is delivered. No
  // event loop runs between these lines, so the events are sent by hand before the barrier is
  // looked for.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(stack_.window()->findChild<QWidget*>("modalBarrier"), nullptr);
}

}  // namespace
