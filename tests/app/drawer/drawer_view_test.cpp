/*
 * Drives the side drawer with simulated mouse clicks and key presses and checks what a user would
 * read on it and where its rows lead. The free functions find visible rows by object name and join
 * their label texts, so the tests rely on names such as "moduleRow" and not on positions. SetUp
 * stores a small set of modules, sections and pages, and openDrawer() puts a fresh page on the
 * navigator and clicks its menu button. A closed drawer shows as a null bar->drawer(), while the
 * navigator's current page and depth tell whether a page was pushed, replaced or left alone.
 */
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "grab_path.h"
#include "app/ui/icons/icon_glyph.h"
#include "app/ui/pages/under_development/under_development.h"
#include "app/ui/view/drawer/drawer_view.h"
#include "app/ui/widget/app_bar.h"
#include "drawer_fixture.h"
#include "platform/fake_url_launcher.h"
#include "platform/platform.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {

// The texts a user reads on a row, joined by a space.
QString rowText(const QWidget* row) {
  // Labels count at any depth, but only those with the object name "rowText", so other labels in
  // the row stay out of the compared string. The row must not be null.
  QStringList parts;
  for (const QLabel* label : row->findChildren<QLabel*>(QStringLiteral("rowText"))) parts << label->text();
  return parts.join(QLatin1Char(' '));
}

// isVisibleTo() asks whether the row would show if the drawer did, so hidden rows are skipped even
// while the window itself is not on screen. The order is that of the child widgets, and callers
// compare it too.
QStringList rowTexts(const QWidget* drawer, const QString& rowName) {
  QStringList out;
  for (const QWidget* row : drawer->findChildren<QWidget*>(rowName))
    if (row->isVisibleTo(drawer)) out << rowText(row);
  return out;
}

// The text matches as a part, so "Water" finds the favourite "2. Water", and the first visible
// match wins. Null means that no such row is showing, which some tests use to learn whether a
// level of the tree is open.
QWidget* rowNamed(const QWidget* drawer, const QString& rowName, const QString& text) {
  for (QWidget* row : drawer->findChildren<QWidget*>(rowName))
    if (row->isVisibleTo(drawer) && rowText(row).contains(text)) return row;
  return nullptr;
}

// Unlike rowNamed() this wants the whole label text to be equal, and it looks at labels of any
// object name.
bool showsText(const QWidget* root, const QString& text) {
  for (const QLabel* label : root->findChildren<QLabel*>())
    if (label->isVisibleTo(root) && label->text() == text) return true;
  return false;
}

// The page on show: its class, or for a placeholder the name of the page it stands for.

void click(QWidget* widget) {
  // A failed ASSERT leaves only this function: the test is marked as failed and goes on after the
  // call. It keeps a lookup that found nothing from being handed to mouseClick(), which without a
  // position clicks the middle of the widget.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

// The shared contents give two favourites, Dashboard and Water, two listed modules and one module
// that must stay hidden. Changing a title, a favourite flag or an id here changes the expected
// rows and numbers in the tests below.
class SideDrawerTest : public DrawerFixture {
 protected:
  void SetUp() override {
    DrawerFixture::SetUp();
    addModule(1, QStringLiteral("Dashboards"));
    addModule(12, QStringLiteral("Locations"));
    // This module has status 1 instead of the default 0 but gets the same privilege as the others,
    // so its absence from the drawer comes from the status and not from a missing privilege.
    addModule(30, QStringLiteral("Building Automation"), 1);
    for (qint64 id : {1, 12, 30}) addPrivilege(id);
    addSection(142, 1, QStringLiteral("On Demand"));
    addSection(153, 1, QStringLiteral("Overview"));
    addSection(140, 12, QStringLiteral("Energy"));
    // The stored count is 7, yet the row is expected to read "( 4 )": the number comes from the
    // four on-demand notifications added at the end, and a drawer showing the stored count would
    // fail.
    addPage(543, 142, 1, QStringLiteral("Dashboard"), true, 7);
    addPage(574, 153, 1, QStringLiteral("Interactive"), false);
    addPage(575, 153, 1, QStringLiteral("Water"), true);
    addPage(546, 140, 12, QStringLiteral("Annual"), false);
    for (int id = 1; id <= 4; ++id) addOnDemand(id, 1);
  }
  void TearDown() override {
    // The default locale belongs to the whole process and some tests change it. Putting it back
    // here also works after a failed ASSERT, since TearDown still runs then; otherwise later tests
    // would meet Arabic or German texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DrawerFixture::TearDown();
  }

  // The under-development page on show with its drawer open.
  SideDrawer* openDrawer(const QString& title = QStringLiteral("Start")) {
    auto* page = new UnderDevelopment(title);
    // offAll() drops the pages of an earlier pass, so a test may call openDrawer() repeatedly and
    // start from depth 1 each time. The window is shown as well, because isVisible() is true only
    // when the parents are shown too.
    navigator().offAll(page);
    window.show();
    auto* bar = page->findChild<AppBar*>();
    // EXPECT is used because ASSERT does not compile in a function that returns a value. Callers
    // therefore check the returned drawer with ASSERT_TRUE before using it.
    EXPECT_NE(bar, nullptr);
    EXPECT_NE(bar->menuButton(), nullptr);
    click(bar->menuButton());
    SideDrawer* drawer = bar->drawer();
    EXPECT_NE(drawer, nullptr);
    return drawer;
  }
};

TEST_F(SideDrawerTest, ShowsTheUserFavouritesAndFixedEntries) {
  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  EXPECT_TRUE(drawer->isVisible());
  EXPECT_TRUE(showsText(drawer, QStringLiteral("Dana Demo")));

  // Favourites open at first, in page-list order (by title), with the on-demand count.
  EXPECT_EQ(drawer->findChild<QLabel*>(QStringLiteral("favouritesTitle"))->text(), "Your Favorites (2)");
  // The leading number is the place in the favourites list. Only Dashboard, in the "On Demand"
  // section, has a count behind its title.
  EXPECT_EQ(rowTexts(drawer, QStringLiteral("favouriteRow")), (QStringList{"1. Dashboard ( 4 )", "2. Water"}));
  // Modules closed at first; locked modules never listed.
  EXPECT_TRUE(rowTexts(drawer, QStringLiteral("moduleRow")).isEmpty());
  click(drawer->findChild<QWidget*>(QStringLiteral("modulesHeading")));
  EXPECT_EQ(rowTexts(drawer, QStringLiteral("moduleRow")), (QStringList{"Dashboards", "Locations"}));

  // The fixed entries, Notifications included on the desktop; no badge while nothing is unviewed.
  EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("notificationsEntry"))), "Notifications");
  EXPECT_EQ(drawer->findChild<QWidget*>(QStringLiteral("notificationsEntry"))->toolTip(), "Go to notification page");
  // The badge label exists even when there is nothing to count, so the test asks for its
  // visibility and not for its presence.
  EXPECT_FALSE(drawer->findChild<QLabel*>(QStringLiteral("unviewedBadge"))->isVisibleTo(drawer));
  EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("settingsEntry"))), "Settings");
  EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("featuresEntry"))), "Veltrane Features");
  EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("logoutEntry"))), "Logout");
  EXPECT_EQ(drawer->findChild<QWidget*>(QStringLiteral("clientLogoBox"))->toolTip(), "Visit us");

  // The picture is written for people to look at: it is not compared with anything, and the result
  // of save() does not affect the test.
  const QImage image = window.grab().toImage();
  EXPECT_FALSE(image.isNull());
  image.save(grabPath(QStringLiteral("drawer_en")));
}

TEST_F(SideDrawerTest, TreeExpandsMarksFavouritesAndOpensPages) {
  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  // The levels open one at a time, so the order matters: section rows need their module open, and
  // page rows need their section open.
  click(drawer->findChild<QWidget*>(QStringLiteral("modulesHeading")));
  QWidget* module = rowNamed(drawer, QStringLiteral("moduleRow"), QStringLiteral("Dashboards"));
  ASSERT_TRUE(module);
  EXPECT_EQ(module->toolTip(), "Expand menu");
  click(module);
  EXPECT_EQ(rowTexts(drawer, QStringLiteral("sectionRow")), (QStringList{"On Demand", "Overview"}));
  // The row is looked up again instead of using `module`, since the click may have redrawn the
  // tree and replaced the old row widget.
  EXPECT_EQ(rowNamed(drawer, QStringLiteral("moduleRow"), QStringLiteral("Dashboards"))->toolTip(), "Collapse menu");
  click(rowNamed(drawer, QStringLiteral("sectionRow"), QStringLiteral("Overview")));
  EXPECT_EQ(rowTexts(drawer, QStringLiteral("pageRow")), (QStringList{"Interactive", "Water"}));

  // The star of "Interactive" makes it the third favourite.
  QWidget* interactive = rowNamed(drawer, QStringLiteral("pageRow"), QStringLiteral("Interactive"));
  // The star is a button inside the page row. Its click must not count as a click on the row,
  // which would open the page, and the checks that follow still need this drawer.
  auto* star = interactive->findChild<QToolButton*>(QStringLiteral("favouriteButton"));
  EXPECT_EQ(star->toolTip(), "Make it favorite");
  click(star);
  EXPECT_EQ(drawer->findChild<QLabel*>(QStringLiteral("favouritesTitle"))->text(), "Your Favorites (3)");
  // Favourites are sorted by title, so Interactive goes between the other two and the number of
  // Water moves from 2 to 3.
  EXPECT_EQ(rowTexts(drawer, QStringLiteral("favouriteRow")),
            (QStringList{"1. Dashboard ( 4 )", "2. Interactive", "3. Water"}));
  EXPECT_EQ(rowNamed(drawer, QStringLiteral("pageRow"), QStringLiteral("Interactive"))
                ->findChild<QToolButton*>(QStringLiteral("favouriteButton"))
                ->toolTip(),
            "Make it disfavor");
  // The expanded tree survived the redraw.
  EXPECT_EQ(rowTexts(drawer, QStringLiteral("pageRow")), (QStringList{"Interactive", "Water"}));
  window.grab().save(grabPath(QStringLiteral("drawer_tree")));

  // A page opens in place of everything, titled with its section and its own title.
  click(rowNamed(drawer, QStringLiteral("pageRow"), QStringLiteral("Water")));
  auto* shown = qobject_cast<UnderDevelopment*>(navigator().current());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title(), "Overview / Water");
  EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(SideDrawerTest, TheSelectedPageOnlyClosesTheDrawer) {
  // this->drawer() is the fixture's controller, not the SideDrawer widget that the local `drawer`
  // names further down. The ids are the module, section and page of Water from SetUp, which makes
  // its row the selected one.
  this->drawer()->navigation(1, 153, 575, QStringLiteral("Overview / Water"));
  auto* page = qobject_cast<UnderDevelopment*>(navigator().current());
  ASSERT_TRUE(page);
  window.show();
  auto* bar = page->findChild<AppBar*>();
  click(bar->menuButton());
  SideDrawer* drawer = bar->drawer();
  ASSERT_TRUE(drawer);
  click(drawer->findChild<QWidget*>(QStringLiteral("modulesHeading")));
  click(rowNamed(drawer, QStringLiteral("moduleRow"), QStringLiteral("Dashboards")));
  click(rowNamed(drawer, QStringLiteral("sectionRow"), QStringLiteral("Overview")));
  click(rowNamed(drawer, QStringLiteral("pageRow"), QStringLiteral("Water")));
  // The pointer is compared and not the title, because a newly built page for Water would have the
  // same title.
  EXPECT_EQ(navigator().current(), page);
  EXPECT_EQ(bar->drawer(), nullptr);

  // From the favourites the same page opens afresh.
  click(bar->menuButton());
  // The title is the same as before, so only the different address shows that a new page was
  // built. The old page may be gone by now, and `page` is no longer dereferenced.
  click(rowNamed(bar->drawer(), QStringLiteral("favouriteRow"), QStringLiteral("Water")));
  EXPECT_NE(navigator().current(), page);
  EXPECT_EQ(qobject_cast<UnderDevelopment*>(navigator().current())->title(), "Overview / Water");
}

TEST_F(SideDrawerTest, FixedEntriesOpenTheirPages) {
  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  click(drawer->findChild<QWidget*>(QStringLiteral("settingsEntry")));
  EXPECT_EQ(navigator().depth(), 2);
  EXPECT_EQ(routeOf(navigator().current()), "SettingPage");
  navigator().back();

  // After Back the first page is current again and its bar can be fetched. `bar` stays usable for
  // the rest of the test because the other pages are pushed over this one and do not replace it.
  auto* bar = navigator().current()->findChild<AppBar*>();
  click(bar->menuButton());
  click(bar->drawer()->findChild<QWidget*>(QStringLiteral("featuresEntry")));
  EXPECT_EQ(routeOf(navigator().current()), "FeaturesPage");
  // A page pushed over the first one has the back button.
  auto* features = navigator().current()->findChild<AppBar*>();
  EXPECT_TRUE(features->backButton()->isVisible());
  EXPECT_FALSE(bar->backButton()->isVisible());
  click(features->backButton());
  EXPECT_EQ(navigator().depth(), 1);

  // The notification page is waited for: only its own back answer (true) re-reads the count.
  // The count is read afresh each time the drawer opens.
  bar->closeDrawer();
  // One unviewed and one viewed message must give a badge of "1". The pointer to the unviewed one
  // is kept so that the loop below can mark it as viewed.
  const auto unread = addInboxMessage(QStringLiteral("31"), false);
  addInboxMessage(QStringLiteral("32"), true);
  click(bar->menuButton());
  SideDrawer* drawer2 = bar->drawer();
  auto* badge = drawer2->findChild<QLabel*>(QStringLiteral("unviewedBadge"));
  EXPECT_TRUE(badge->isVisibleTo(drawer2));
  EXPECT_EQ(badge->text(), "1");
  window.grab().save(grabPath(QStringLiteral("drawer_badge")));
  // The empty answer has to come first. The message is already marked as viewed at that point, yet
  // the count stays at 1 because nothing re-read it; with true first, the count would already be 0
  // and the kept value could not be seen.
  for (const QVariant& answer : {QVariant(), QVariant(true)}) {
    // The first pass finds the drawer still open from the badge check. Opening the notification
    // page closes it, so the second pass has to open it again, and a click while it is open is
    // avoided.
    if (!bar->drawer()) click(bar->menuButton());
    click(bar->drawer()->findChild<QWidget*>(QStringLiteral("notificationsEntry")));
    EXPECT_EQ(routeOf(navigator().current()), "NotificationPage");
    unread->isViewed = true;
    EXPECT_TRUE(navigator().back(answer));
    EXPECT_EQ(this->drawer()->unViewedCount(), answer.isValid() ? 0 : 1) << answer.isValid();
  }
  EXPECT_EQ(navigator().depth(), 1);
}

TEST_F(SideDrawerTest, APageOpenedFromTheDrawerClosesItAndEscapeClosesIt) {
  for (const char* entry : {"settingsEntry", "featuresEntry", "notificationsEntry"}) {
    SideDrawer* drawer = openDrawer();
    ASSERT_TRUE(drawer);
    // The bar is fetched before the click, since afterwards current() is the pushed page and no
    // longer the one that owns this drawer.
    auto* bar = navigator().current()->findChild<AppBar*>();
    click(drawer->findChild<QWidget*>(QLatin1String(entry)));
    EXPECT_EQ(navigator().depth(), 2) << entry;
    EXPECT_EQ(bar->drawer(), nullptr) << entry << ": left open under the page";
    navigator().back();
    EXPECT_EQ(bar->drawer(), nullptr) << entry << ": open again on Back";
  }

  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  auto* bar = navigator().current()->findChild<AppBar*>();
  // The key is sent to the widget that has the focus right after opening, as a real key press
  // would be. The assert keeps a null widget out of keyClick().
  ASSERT_TRUE(window.focusWidget());
  QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(bar->drawer(), nullptr) << "Escape left it open";
  // Escape from a row inside the drawer too.
  click(bar->menuButton());
  QWidget* row = bar->drawer()->findChild<QWidget*>(QStringLiteral("settingsEntry"));
  row->setFocus();
  // Confirms that the row really took the focus; otherwise the key press below would not stand for
  // one made from inside the drawer.
  EXPECT_EQ(window.focusWidget(), row);
  QTest::keyClick(row, Qt::Key_Escape);
  EXPECT_EQ(bar->drawer(), nullptr) << "Escape inside the drawer left it open";
}

TEST_F(SideDrawerTest, LogoutAsksFirstAndDismissingDoesNothing) {
  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  click(drawer->findChild<QWidget*>(QStringLiteral("logoutEntry")));
  // The click returns while the question is still open, so the dialog can be looked up among the
  // window's children and driven from here.
  auto* dialog = window.findChild<reactive::MessageDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title(), "Logout!");
  EXPECT_EQ(dialog->message(), "Are you sure you want to log out?");
  EXPECT_EQ(dialog->confirmButton()->text(), "Yes");
  // There is no button for "no", so dismissing the dialog, done here with reject(), is the way to
  // decline. The "login" preference must then still be true.
  EXPECT_EQ(dialog->cancelButton(), nullptr);
  dialog->reject();
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
}

TEST_F(SideDrawerTest, FooterOpensOnlyTheWebSite) {
  // The fake goes into the container before the drawer is opened, so that a click on the logo is
  // recorded in `launched` instead of reaching a real launcher.
  const auto launcher = std::make_shared<platform::FakeUrlLauncher>();
  reactive::Container::instance().put<platform::UrlLauncher>(launcher);
  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  click(drawer->findChild<QWidget*>(QStringLiteral("clientLogoBox")));
  // An ASSERT, because first() on an empty list is undefined.
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched.first(), QUrl(QStringLiteral("https://www.example.com")));

  // The preference changes while the drawer is open. The count must stay at 1, so the file address
  // is not launched and the earlier web address is not launched a second time either.
  prefs()->preferences->setString(QStringLiteral("client_site"), QStringLiteral("file:///etc/passwd"));
  click(drawer->findChild<QWidget*>(QStringLiteral("clientLogoBox")));
  EXPECT_EQ(launcher->launched.size(), 1);
}

TEST_F(SideDrawerTest, PhoneInLandscapeShowsOnlyTheModules) {
  // The override lasts as long as this object, so it has to be created before the drawer and live
  // to the end of the test. A width of 760 against a height of 420 makes the window landscape.
  const platform::PlatformOverride phone(true);
  window.resize(760, 420);
  SideDrawer* drawer = openDrawer();
  ASSERT_TRUE(drawer);
  QCoreApplication::processEvents();
  for (const char* hidden : {"favourites", "fixedEntries", "logoFooter", "userProfile"})
    EXPECT_FALSE(drawer->findChild<QWidget*>(QLatin1String(hidden))->isVisibleTo(drawer)) << hidden;
  EXPECT_TRUE(drawer->findChild<QWidget*>(QStringLiteral("modulesHeading"))->isVisibleTo(drawer));

  // Held upright, everything shows again.
  window.resize(420, 760);
  // Lets the pending resize and layout events be handled before the visibility is read.
  QCoreApplication::processEvents();
  for (const char* shown : {"favourites", "fixedEntries", "logoFooter", "userProfile"})
    EXPECT_TRUE(drawer->findChild<QWidget*>(QLatin1String(shown))->isVisibleTo(drawer)) << shown;
}

// Each level of the tree steps in from the leading edge: the left, or the right in Arabic.
TEST_F(SideDrawerTest, TreeRowsStepInFromTheLeadingEdgeInEitherDirection) {
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "right to left" : "left to right");
    QLocale::setDefault(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English, QLocale::UnitedStates));
    // Changing the default locale does not turn existing widgets round, so the direction of the
    // window is set by hand to match it.
    window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    SideDrawer* drawer = openDrawer();
    ASSERT_TRUE(drawer);
    // The tree keeps what was opened before: open only what is still closed.
    if (!rowNamed(drawer, QStringLiteral("moduleRow"), QStringLiteral("Dashboards")))
      click(drawer->findChild<QWidget*>(QStringLiteral("modulesHeading")));
    // A visible section row means that its module is open, and clicking the module then would
    // collapse it. In the second pass the levels opened in the first are still open, so no click
    // is made.
    if (!rowNamed(drawer, QStringLiteral("sectionRow"), QStringLiteral("Overview")))
      click(rowNamed(drawer, QStringLiteral("moduleRow"), QStringLiteral("Dashboards")));
    if (!rowNamed(drawer, QStringLiteral("pageRow"), QStringLiteral("Interactive")))
      click(rowNamed(drawer, QStringLiteral("sectionRow"), QStringLiteral("Overview")));
    QCoreApplication::processEvents();
    // How far a row's first item (arrow, star or number) sits from the row's leading edge.
    const auto inset = [arabic](const QWidget* row) {
      // Left to right, the smallest left edge counts; right to left, the largest right edge, with
      // 1 added because right() is the last pixel inside. In a row 300 wide, an item at 268 and 16
      // wide has right() 283, so the inset is 300 - 284 = 16. A row without visible children gives
      // its full width and fails the comparison.
      int edge = arabic ? 0 : row->width();
      // Direct children only: the geometry of deeper widgets is relative to their own parent, not
      // to the row.
      for (const QWidget* child : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(row))
          edge = arabic ? std::max(edge, child->geometry().right() + 1) : std::min(edge, child->geometry().left());
      return arabic ? row->width() - edge : edge;
    };
    struct Level {
      const char* row;
      const char* text;
      int inset;
    };
    // Each level of the tree adds 16 pixels: 16, 32, 48. Favourites are not part of the tree and
    // have 24. The same numbers must hold in both directions.
    for (const Level& level : {Level{"favouriteRow", "Water", 24}, Level{"moduleRow", "Dashboards", 16},
                               Level{"sectionRow", "Overview", 32}, Level{"pageRow", "Interactive", 48}}) {
      SCOPED_TRACE(level.row);
      const QWidget* row = rowNamed(drawer, QLatin1String(level.row), QLatin1String(level.text));
      ASSERT_TRUE(row);
      EXPECT_EQ(inset(row), level.inset);
    }
    EXPECT_EQ(inset(drawer->findChild<QWidget*>(QStringLiteral("settingsEntry"))), 16);
    window.setLayoutDirection(Qt::LeftToRight);
  }
}

TEST_F(SideDrawerTest, TextsFollowTheLanguage) {
  struct Case {
    QLocale locale;
    QString favourites, modules, notifications, settings, features, logout;
  };
  const std::vector<Case> cases = {
      {QLocale(QLocale::Arabic), "المفضلة الخاصة بك (2)", "وحدات", "إشعارات", "الإعدادات", "سمات Veltrane",
       "تسجيل الخروج"},
      {QLocale(QLocale::Dutch), "Uw favorieten (2)", "Modules", "meldingen", "Instellingen", "Veltrane Functies",
       "Uitloggen"},
      {QLocale(QLocale::German), "Ihre Favoriten (2)", "Modules", "Benachrichtigungen", "Einstellungen",
       "Quill Veltrane", "Abmelden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // Set before openDrawer(), so that the page and the drawer are both built anew under this
    // language in each pass.
    QLocale::setDefault(c.locale);
    const bool arabic = c.locale.language() == QLocale::Arabic;
    window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    SideDrawer* drawer = openDrawer();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->findChild<QLabel*>(QStringLiteral("favouritesTitle"))->text(), c.favourites);
    EXPECT_EQ(drawer->findChild<QLabel*>(QStringLiteral("modulesTitle"))->text(), c.modules);
    EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("notificationsEntry"))), c.notifications);
    EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("settingsEntry"))), c.settings);
    EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("featuresEntry"))), c.features);
    EXPECT_EQ(rowText(drawer->findChild<QWidget*>(QStringLiteral("logoutEntry"))), c.logout);
    if (arabic) {
      // Right to left: the drawer at the right edge, each heading's icon at its right.
      QCoreApplication::processEvents();
      // mapTo() gives the drawer's left edge in window coordinates, so adding its width gives the
      // right edge: at 340 with a width of 300 it would end at 640, the edge of a window that
      // wide.
      EXPECT_EQ(drawer->mapTo(&window, QPoint(0, 0)).x() + drawer->width(), window.width());
      const QWidget* heading = drawer->findChild<QWidget*>(QStringLiteral("favouritesHeading"));
      const QLabel* title = heading->findChild<QLabel*>(QStringLiteral("favouritesTitle"));
      const QWidget* star = heading->findChild<IconGlyph*>();
      ASSERT_TRUE(star);
      // Both widgets lie in the heading, so a larger left value puts the star to the right of the
      // title.
      EXPECT_GT(star->geometry().left(), title->geometry().left());
      // The page's app bar: menu button and title at the right.
      const auto* bar = navigator().current()->findChild<AppBar*>();
      EXPECT_GT(bar->menuButton()->geometry().center().x(), bar->width() / 2);
      EXPECT_TRUE(bar->findChild<QLabel*>(QStringLiteral("appBarTitle"))->alignment() & Qt::AlignRight);
      window.grab().save(grabPath(QStringLiteral("drawer_ar")));
    }
    window.setLayoutDirection(Qt::LeftToRight);
  }
}

}  // namespace
