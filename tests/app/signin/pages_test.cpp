/*
 * Drives the sign-in pages as a user would, with typed keys and mouse clicks, and checks what they
 * show and where they lead. One group of tests opens the whole app and follows its navigator from
 * the server page to the sign-in page and beyond; the other builds single pages or widgets
 * directly. Answers arrive through the event loop, so tests poll with waitUntil before they look
 * at a result. Preferences, the secure store, the container and the default locale are shared, and
 * have to be set before a page is built and put back afterwards.
 */
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <QMovie>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "png_bytes.h"
#include "app/controller/login/login_controller.h"
#include "app/controller/server/server_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/app/app.h"
#include "app/ui/pages/features/features_page.h"
#include "app/ui/pages/login/login_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/view/features/features_view.h"
#include "app/ui/view/login/login_header.h"
#include "app/ui/view/login/login_view.h"
#include "app/ui/view/login/my_biometric.h"
#include "app/ui/widget/network_image.h"
#include "app/ui/view/drawer/drawer_view.h"
#include "app/ui/view/welcome/welcome_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/view/server/footer.h"
#include "app/ui/view/server/server_body.h"
#include "app/ui/view/server/server_header.h"
#include "app/ui/view/server/server_view.h"
#include "app/ui/view/server/server_widget.h"
#include "app/ui/view/userauth/user_profile_view.h"
#include "app/ui/view/welcome/welcome_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/three_dot_animation.h"
#include "helpers/picture_pool.h"
#include "navigation/page_factories.h"
#include "platform/fake_biometric_authenticator.h"
#include "platform/platform.h"
#include "platform/preferences_store.h"
#include "platform/private_file.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include "reactive/snackbar.h"
#include "grab_path.h"
#include "ink.h"
#include <nlohmann/json.hpp>

#include "signin_fixture.h"
#include "task_outcome.h"

namespace {

// Grabs for a person to look at; never inside the sources.
const QString kGrabDir = QStringLiteral(VELTRANE_GRAB_DIR);

// The helpers look up the current page on each call, so they follow the app when it moves on. A
// page pointer kept by a test is good only until the navigator replaces that page.
class SigninWindow : public SigninTest {
 protected:
  // The window goes first, while the services its pages use still exist. Locale and layout
  // direction belong to the whole process, so a switch to German would otherwise reach later
  // tests.
  void TearDown() override {
    app_.reset();
    QLocale::setDefault(QLocale(QLocale::English));
    qApp->setLayoutDirection(Qt::LeftToRight);
    SigninTest::TearDown();
  }
  // The stored state picks the first page, so a test must write its preferences before calling
  // this. Running the events lets the window finish its layout before sizes are read.
  App& open() {
    app_ = std::make_unique<App>();
    app_->resize(1200, 800);
    app_->show();
    QCoreApplication::processEvents();
    return *app_;
  }
  reactive::Page* current() const { return app_->navigator().current(); }
  // Gives an empty name while no page is current, so it can be polled in the middle of a
  // navigation.
  QString route() const { return current() ? current()->objectName() : QString(); }
  // Null while no message shows. Tests wait for it to become non-null, so an earlier message has
  // to be dismissed before the next one is awaited.
  reactive::Snackbar* snackbar() const { return reactive::Snackbar::current(app_.get()); }
  void grab(const QString& name) {
    QDir().mkpath(kGrabDir);
    QCoreApplication::processEvents();
    // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(app_->grab().save(kGrabDir + "/" + name + ".png"));
  }
  // The cast is unchecked: calling this while another page is current is undefined behaviour, so
  // tests establish the route first. The same holds for `loginView`.
  ServerWidget::Body* serverBody() const { return static_cast<ServerPage*>(current())->view()->serverWidget()->body(); }
  LoginView* loginView() const { return static_cast<LoginPage*>(current())->view(); }
  void typeHostAndRegister(const QString& host) {
    QLineEdit* field = serverBody()->hostField();
    // The field may be prefilled with the stored host. With its text selected, the first key
    // replaces it instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, host);
    QTest::mouseClick(serverBody()->registerButton(), Qt::LeftButton);
  }
  void typeAccountAndLogin(const QString& name, const QString& password) {
    LoginView* view = loginView();
    // A refused attempt leaves its text in the fields, and keyClicks would append to it.
    view->userNameField()->clear();
    view->passwordField()->clear();
    QTest::keyClicks(view->userNameField(), name);
    QTest::keyClicks(view->passwordField(), password);
    QTest::mouseClick(view->loginButton(), Qt::LeftButton);
  }

  // Null until `open` has run, and the helpers above use it without a check.
  std::unique_ptr<App> app_;
};

TEST_F(SigninWindow, RegisterThenSignInLeadsToTheHomeRoutersPage) {
  open();
  ASSERT_EQ(route(), "ServerPage");
  EXPECT_EQ(QApplication::focusWidget(), serverBody()->hostField()) << "the host field takes the focus";
  const auto* header = static_cast<ServerPage*>(current())->view()->serverWidget()->header();
  EXPECT_EQ(header->title(), "Welcome to Veltrane");
  EXPECT_EQ(header->subtitle(), "Intial setup to connect with your server");
  EXPECT_EQ(serverBody()->registerButton()->text(), "Register");
  EXPECT_EQ(serverBody()->hostField()->placeholderText(), "Host Name");
  // Three tenths of the page, so 240 for a page 800 high.
  EXPECT_EQ(header->height(), qRound(current()->height() * 0.30));
  grab("server_page");

  // A held answer: the dots replace the page while it runs.
  server().setFault("GET", "/ping", {.hold = "ping", .times = 1});
  // The blank in front shows that a host is accepted with space around it.
  typeHostAndRegister(" " + standinHost());
  // Once the server holds the request, the page is surely in its loading state, so the checks
  // below do not depend on timing.
  ASSERT_TRUE(waitUntil([] { return server().heldAt("ping") == 1; }));
  auto* serverView = static_cast<ServerPage*>(current())->view();
  EXPECT_TRUE(serverView->showsLoading());
  EXPECT_TRUE(serverView->loadingDots()->isVisible());
  // The answer replaces the server page, so `serverView` and `header` must not be used from here
  // on.
  server().release("ping");
  ASSERT_TRUE(waitUntil([&] { return route() == "LoginPage"; }));
  EXPECT_EQ(app_->navigator().depth(), 1) << "every page replaced";
  // True because a user action led here. A sign-in page opened at start gives false, which decides
  // whether the biometric scan waits for a tap.
  EXPECT_TRUE(static_cast<LoginPage*>(current())->biometricOnTap());

  LoginView* view = loginView();
  EXPECT_EQ(view->userNameField()->placeholderText(), "Username");
  EXPECT_EQ(view->passwordField()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(view->goToServerButton()->text(), "Go to server");
  EXPECT_FALSE(view->biometric()->isVisible()) << "never on the desktop";
  EXPECT_FALSE(view->header()->showsSpinner()) << "the new server's logo address is there already";
  ASSERT_NE(view->background(), nullptr);
  EXPECT_EQ(view->background()->url(), prefs()->getString("home_background_url"));
  // Waits for the end of loading and not for success, so a failed picture is reported by the next
  // check at once instead of by a timeout.
  ASSERT_TRUE(waitUntil([&] { return view->header()->logo()->state() != NetworkImage::State::loading; }));
  EXPECT_EQ(view->header()->logo()->state(), NetworkImage::State::loaded) << "the organisation's logo";
  ASSERT_TRUE(waitUntil([&] { return view->background()->state() != NetworkImage::State::loading; }));
  EXPECT_EQ(view->background()->state(), NetworkImage::State::loaded) << "the home background";
  grab("login_page");

  typeAccountAndLogin("Newcomer@example.com", "Newcomer#Pass123");
  ASSERT_TRUE(waitUntil([&] { return route() == "WelcomePage"; })) << route().toStdString();
  EXPECT_EQ(app_->navigator().depth(), 1);
  EXPECT_EQ(current()->findChild<QLabel*>("welcomeName")->text(), "Noah Newcomer");
  EXPECT_NE(current()->findChild<QLabel*>("pendingNotice"), nullptr) << "the newcomer was never updated";
  grab("welcome_page");
  // The side drawer opens from the welcome page, with the account's name.
  AppBar* bar = static_cast<WelcomePage*>(current())->appBar();
  bar->menuButton()->click();
  QCoreApplication::processEvents();
  ASSERT_NE(bar->drawer(), nullptr);
  EXPECT_TRUE(bar->drawer()->isVisible());
  grab("welcome_page_drawer");
}

TEST_F(SigninWindow, FailuresShowTheirSnackbarAndKeepThePage) {
  open();
  // A scheme in front makes the host invalid, and it is refused before a ping is sent.
  typeHostAndRegister("https://" + standinHost());
  ASSERT_TRUE(waitUntil([&] { return snackbar() != nullptr; }));
  EXPECT_EQ(snackbar()->title(), "Failed!");
  EXPECT_EQ(snackbar()->message(), "Invalid host");
  EXPECT_EQ(route(), "ServerPage");
  EXPECT_TRUE(server().requestsTo("/ping").empty()) << "nothing is asked of a refused host";

  // The ping itself succeeds with 200 and just `auth` is false, so this is a refusal by the server
  // and not a connection error.
  scriptPing(200, pingBody([](nlohmann::ordered_json& b) { b["auth"] = false; }));
  // Without this the wait below would be satisfied by the message that is already showing.
  snackbar()->dismiss();
  typeHostAndRegister(standinHost());
  ASSERT_TRUE(waitUntil([&] { return snackbar() != nullptr; }));
  EXPECT_EQ(snackbar()->message(), "You are not authorized to use this app.");
  EXPECT_EQ(route(), "ServerPage");
  EXPECT_TRUE(serverBody()->registerButton()->isEnabled());

  // Removes the scripted ping, so the next registration gets the server's normal answer.
  server().clearFaults();
  snackbar()->dismiss();
  typeHostAndRegister(standinHost());
  ASSERT_TRUE(waitUntil([&] { return route() == "LoginPage"; }));

  // Has an @ but no dot in its domain, and is turned down with a message of its own.
  typeAccountAndLogin("demo@localhost", "Demo#Pass123");
  ASSERT_TRUE(waitUntil([&] { return snackbar() != nullptr; }));
  EXPECT_EQ(snackbar()->message(), "Invalid email address.");
  snackbar()->dismiss();

  typeAccountAndLogin("demo@example.com", "not the password");
  ASSERT_TRUE(waitUntil([&] { return snackbar() != nullptr; }));
  EXPECT_EQ(snackbar()->title(), "Failed!");
  EXPECT_EQ(snackbar()->message(), "These credentials do not match our records.");
  EXPECT_EQ(route(), "LoginPage");
  EXPECT_FALSE(loginView()->showsLoading());
  EXPECT_TRUE(loginView()->loginButton()->isEnabled());
  snackbar()->dismiss();

  scriptLogin(503, "");
  typeAccountAndLogin("demo@example.com", "Demo#Pass123");
  ASSERT_TRUE(waitUntil([&] { return snackbar() != nullptr; }));
  EXPECT_EQ(snackbar()->message(), "Oops something went wrong") << "the message of a 503";
  // Checks for the key and not its value: a failed sign-in must not even store a false.
  EXPECT_FALSE(prefs()->preferences->containsKey("login"));

  // "Go to server" drops the sign-in controller and shows the server page again.
  QTest::mouseClick(loginView()->goToServerButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return route() == "ServerPage"; }));
  EXPECT_FALSE(reactive::Container::instance().isBuilt<LoginController>());
  EXPECT_EQ(serverBody()->hostField()->text(), standinHost()) << "prefilled from the stored host";
}

// The disk under the preferences: counts the writes of the preferences file and refuses every
// write while `refuse` holds, as a full disk does.
struct PreferencesDisk {
  // Counts attempts, so a refused write is included.
  int writes = 0;
  bool refuse = false;
};

// Puts a new store over the same file in place of the old one. Code that took the old store's
// pointer earlier would write past the counter. The state is shared between the caller and the
// writer, so the caller can change it while the store is in use.
std::shared_ptr<PreferencesDisk> putPreferencesOnADisk(MyPreferences& preferences) {
  auto disk = std::make_shared<PreferencesDisk>();
  const QString path = preferences.preferences->filePath();
  preferences.preferences =
      std::make_shared<platform::PreferencesStore>(path, [disk, path](const QString& file, const QByteArray& bytes) {
        // Other files pass through uncounted, though `refuse` stops them as well. A refused write
        // never reaches writePrivateFile, so the file keeps its former content.
        if (file == path) ++disk->writes;
        return !disk->refuse && platform::writePrivateFile(file, bytes);
      });
  return disk;
}

TEST_F(SigninWindow, ASessionTheDiskRefusesIsASignInsErrorAndOneWriteKeepsIt) {
  open();
  typeHostAndRegister(standinHost());
  ASSERT_TRUE(waitUntil([&] { return route() == "LoginPage"; }));
  // Swapped in after the registration, so that the count starts with the sign-in.
  const auto disk = putPreferencesOnADisk(*prefs());
  const QString path = prefs()->preferences->filePath();

  disk->refuse = true;
  typeAccountAndLogin("demo@example.com", "Demo#Pass123");
  ASSERT_TRUE(waitUntil([&] { return snackbar() != nullptr; }));
  EXPECT_EQ(snackbar()->title(), "Failed!");
  EXPECT_EQ(snackbar()->message(), LoginController::kNotSaved);
  EXPECT_EQ(route(), "LoginPage");
  EXPECT_TRUE(loginView()->loginButton()->isEnabled());
  EXPECT_EQ(disk->writes, 1) << "the session is written once";
  // Nothing of the session, in the program or on the device.
  EXPECT_FALSE(prefs()->preferences->containsKey("login"));
  EXPECT_FALSE(prefs()->preferences->containsKey("profile_image"));
  // A second store opened on the same path reads what the file holds, where the checks above read
  // the program's memory.
  EXPECT_FALSE(platform::PreferencesStore(path).containsKey("login"));
  // The token is kept in the secure store and not in the preferences file, so its absence needs a
  // check of its own.
  EXPECT_FALSE(secure()->read(MySecureStorage::kAccessToken).has_value());

  snackbar()->dismiss();
  disk->refuse = false;
  // The refused attempt has already been counted, and the expectation below is for the second
  // sign-in alone.
  disk->writes = 0;
  typeAccountAndLogin("demo@example.com", "Demo#Pass123");
  ASSERT_TRUE(waitUntil([&] { return route() != "LoginPage"; }));
  EXPECT_EQ(disk->writes, 1) << "the session is written once";
  const platform::PreferencesStore stored(path);
  EXPECT_EQ(stored.getBool("login"), true);
  EXPECT_EQ(stored.getString("profile_image"), prefs()->getString("profile_image"));
  // The comparison above would also pass with two empty pictures; this rules that out.
  EXPECT_FALSE(stored.getString("profile_image").value_or(QString()).isEmpty()) << "the demo user's picture";
  EXPECT_TRUE(secure()->read(MySecureStorage::kAccessToken).has_value());
}

TEST_F(SigninWindow, TheSignInPageFollowsTheLanguageAndShowsTheMakersFooter) {
  chooseStandin();
  prefs()->preferences->setString("home_background_url", "");
  // The server has been chosen by now, so the app starts at the sign-in page and not at the server
  // page.
  open();
  ASSERT_EQ(route(), "LoginPage");
  ASSERT_NE(loginView()->background(), nullptr);
  EXPECT_FALSE(loginView()->background()->pixmap().isNull()) << "the built-in background";
  EXPECT_FALSE(static_cast<LoginPage*>(current())->biometricOnTap()) << "opened by the home router";
  reactive::ServiceLocator::instance().get<MyLocale>()->switchLocal("German");
  // Qt tells widgets of a new language through events, so these are run before the texts are read
  // from the same, still open page.
  QCoreApplication::processEvents();
  EXPECT_EQ(loginView()->userNameField()->placeholderText(), "Benutzername");
  EXPECT_EQ(loginView()->goToServerButton()->text(), "Zum Server gehen");
  const Footer* footer = loginView()->findChild<Footer*>();
  ASSERT_NE(footer, nullptr);
  EXPECT_FALSE(footer->logo().isNull()) << "the maker's logo ships with the program";
  EXPECT_NEAR(footer->height(), current()->height() * 0.10, 1);
  // For a page 800 high the footer is about 80 and the logo at most 32, with half a pixel allowed
  // for rounding.
  EXPECT_LE(footer->logoRect().height(), current()->height() * 0.04 + 0.5);
  EXPECT_GT(footer->logoRect().width(), 10);
  grab("login_page_german");
}

// For pages and widgets built directly, without the app window and its navigator. A test that
// changes the locale here has to restore it itself.
class Pages : public SigninTest {};

TEST_F(Pages, WelcomeShowsTheStoredTimesAsThePartsRulesSay) {
  struct Case {
    const char* name;
    QString create;
    QString update;
    QString createShown;  // empty: no creation line
    bool pending;
  };
  // A readable creation time is reformatted, 09:30:00 becoming 9:30 AM, and an unreadable one is
  // shown unchanged. The third case is not pending although "yesterday" is no time: the notice
  // asks whether an update time is stored, not whether it can be parsed.
  const std::vector<Case> cases{
      {"both set", "2024-01-15 09:30:00", "2024-03-01 14:05:00", "9:30 AM January 15, 2024", false},
      {"none set", "", "", "", true},
      {"malformed creation", "not a date", "yesterday", "not a date", false},
  };
  auto& store = *prefs()->preferences;
  store.setString("name", "Dana Demo");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the page is made, because the controller behind the page takes its values
    // from the store.
    store.setString("create_time", c.create);
    store.setString("update_time", c.update);
    std::unique_ptr<reactive::Page> page(makeWelcomePage());
    page->resize(800, 600);
    page->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChild<AppBar*>()->title(), "Welcome");
    EXPECT_EQ(page->findChild<QLabel*>("welcomeName")->text(), "Dana Demo");
    // The label is absent when there is nothing to show. Absence is mapped to an empty text, so
    // one comparison covers both cases.
    const auto* created = page->findChild<QLabel*>("createTimeValue");
    EXPECT_EQ(created ? created->text() : QString(), c.createShown);
    const auto* updated = page->findChild<QLabel*>("updateTimeValue");
    EXPECT_EQ(updated ? updated->text() : QString(), c.update) << "the update time shows as stored";
    EXPECT_EQ(page->findChild<QLabel*>("pendingNotice") != nullptr, c.pending);
    EXPECT_TRUE(static_cast<WelcomePage*>(page.get())->pairsSideBySide());
    // One pixel below the limit of 400; at 800 the pairs stood side by side.
    page->resize(399, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(static_cast<WelcomePage*>(page.get())->pairsSideBySide()) << "below 400 the label stands above";
    // Dropped so that the next case builds a new controller from the new times instead of reusing
    // the old values.
    reactive::Container::instance().remove<UserController>();
  }
}

TEST_F(Pages, EachWelcomePairStaysTogetherInTheMiddleInBothDirections) {
  auto& store = *prefs()->preferences;
  store.setString("name", "Dana Demo");
  store.setString("create_time", "2024-01-15 09:30:00");
  store.setString("update_time", "2024-03-01 14:05:00");
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    // Set before the page is built, so that its texts and times are formed in this language from
    // the start.
    QLocale::setDefault(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English));
    std::unique_ptr<reactive::Page> page(makeWelcomePage());
    page->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    page->resize(900, 600);
    page->show();
    QCoreApplication::processEvents();
    const QImage grab = page->grab().toImage();
    grab.save(grabPath(arabic ? "welcome_ar" : "welcome_en"));
    for (const auto& [labelName, valueName] :
         {std::pair{"welcomeTitle", "welcomeName"}, std::pair{"createTimeLabel", "createTimeValue"},
          std::pair{"updateTimeLabel", "updateTimeValue"}}) {
      SCOPED_TRACE(labelName);
      const auto* label = page->findChild<QLabel*>(labelName);
      const auto* value = page->findChild<QLabel*>(valueName);
      // Where each text's ink lies in the page.
      const QRect labelInk = inkOf(grab, *label).bounds.translated(label->mapTo(page.get(), QPoint(0, 0)));
      const QRect valueInk = inkOf(grab, *value).bounds.translated(value->mapTo(page.get(), QPoint(0, 0)));
      // Without ink there is no left or right edge to measure, and the distances below would mean
      // nothing.
      ASSERT_FALSE(labelInk.isEmpty());
      ASSERT_FALSE(valueInk.isEmpty());
      // The label leads: at the left in English, at the right in Arabic; the two meet mid-page.
      const QRect& left = arabic ? valueInk : labelInk;
      const QRect& right = arabic ? labelInk : valueInk;
      // QRect's right edge is the last column inside it, so texts that touch give 1 and an overlap
      // gives 0 or less.
      const int gap = right.left() - left.right();
      EXPECT_GT(gap, 0);
      EXPECT_LT(gap, 30);
      // The middle of the gap may be 20 off the middle of the page: for a width of 900 it has to
      // lie between 430 and 470.
      EXPECT_NEAR((left.right() + right.left()) / 2, page->width() / 2, 20);
    }
    reactive::Container::instance().remove<UserController>();
  }
  // This fixture has no tear-down that resets the locale, and the last round left it at Arabic.
  QLocale::setDefault(QLocale(QLocale::English));
}

TEST_F(SigninWindow, FeaturesShowSixCardsWithTheirPlayingImages) {
  open();
  auto* pushed = new FeaturesPage;
  app_->navigator().push(pushed);
  FeaturesPage& page = *pushed;
  QCoreApplication::processEvents();
  EXPECT_EQ(page.appBar()->title(), "Veltrane Features");
  EXPECT_TRUE(page.appBar()->backButton()->isVisible()) << "the back action returns to the page below";
  grab("features_page");
  EXPECT_EQ(page.view()->cardTitles(), (QStringList{"Your Favorites", "Tooltips", "Drill Down Reports",
                                                    "Biometric Login", "Building Map", "Delete Notifications"}));
  const auto images = page.findChildren<QLabel*>("featureImage");
  ASSERT_EQ(images.size(), 7) << "the Tooltips card has two";
  for (const QLabel* image : images) {
    const bool gif = image->property("asset").toString().endsWith(".gif");
    // An animated image is held by the label as a movie, a still one as a pixmap. The movie is
    // tested for null first, since a label without one would crash on `isValid`.
    EXPECT_TRUE(gif ? image->movie() && image->movie()->isValid() : !image->pixmap().isNull())
        << image->property("asset").toString().toStdString();
  }
  const auto descriptions = page.findChildren<QLabel*>("featureDescription");
  ASSERT_EQ(descriptions.size(), 6);
  EXPECT_TRUE(descriptions.last()->text().endsWith("a high volume of notifications")) << "no final full stop";
  EXPECT_EQ(descriptions.first()->text().count("\n\n"), 1) << "two paragraphs";

  reactive::ServiceLocator::instance().get<MyLocale>()->switchLocal("German");
  QCoreApplication::processEvents();
  EXPECT_EQ(page.appBar()->title(), "Quill Veltrane");
  EXPECT_EQ(page.view()->cardTitles().first(), "Ihre Favoriten");
  EXPECT_EQ(page.view()->cardTitles().at(1), "Tooltips") << "only the first title follows the language";
}

TEST_F(Pages, TheProfileTruncatesLongTextsAndFallsBackToTheDefaultAvatar) {
  auto user = reactive::Container::instance().find<UserController>();
  user->name = "Dana Demo";
  user->title = "Facility Manager North Region East";
  user->companyDetail = "Demo Property Group";
  // Text that cannot be decoded as a picture, so the profile has to end at the default avatar.
  user->profileImage = "!!not base64!!";
  UserProfile profile(1000, user);
  profile.resize(300, 180);
  profile.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(waitUntil([&] { return !profile.isAvatarLoading(); }));
  EXPECT_EQ(profile.height(), 180) << "18 % of the screen height";
  // The title has five words; the first four are kept and dots stand for the fifth.
  EXPECT_EQ(profile.titleLabel()->text(), "Facility Manager North Region...");
  EXPECT_EQ(profile.nameLabel()->text(), "Dana Demo");
  EXPECT_EQ(profile.avatar().toImage(), QPixmap(UserProfile::kDefaultAvatar).toImage());

  // The label follows the assignment directly, with no events run in between.
  user->title = "Facility Manager North Region";
  EXPECT_EQ(profile.titleLabel()->text(), "Facility Manager North Region") << "four words stay whole";
  QImage red(8, 8, QImage::Format_ARGB32);
  red.fill(Qt::red);
  user->profileImage = QString::fromLatin1(pngBytes(red).toBase64());
  ASSERT_TRUE(waitUntil([&] { return !profile.isAvatarLoading(); }));
  EXPECT_EQ(profile.avatar().toImage().pixelColor(4, 4), QColor(Qt::red));
  // Clearing the picture brings the default back at once, so unlike the cases above nothing is
  // awaited.
  user->profileImage = QString();
  EXPECT_EQ(profile.avatar().toImage(), QPixmap(UserProfile::kDefaultAvatar).toImage());
}

// What the window last painted at `point` of `widget`.
QColor avatarPaintedAt(const QWidget* widget, QPoint point) {
  QCoreApplication::processEvents();
  const QWidget* window = widget->window();
  // Reads the screen and does not call `grab` on the widget, which would paint it anew and so hide
  // a missing repaint.
  const QImage painted = window->screen()->grabWindow(window->winId()).toImage();
  // The image counts device pixels and the point does not: at a ratio of 2, the point (150, 60) is
  // read at (300, 120).
  return painted.pixelColor(widget->mapTo(window, point) * painted.devicePixelRatio());
}

// Long enough for a loaded machine; the checks end as soon as the worker does.
constexpr int kAvatarBoundMs = 60'000;

TEST_F(Pages, TheDrawerAvatarIsDecodedOnAWorkerAtTheCirclesSizeAndTheLastPictureWins) {
  auto user = reactive::Container::instance().find<UserController>();
  user->profileImage = QString();
  UserProfile profile(1000, user);
  profile.resize(300, 180);
  profile.show();
  const QPixmap fallback(UserProfile::kDefaultAvatar);
  EXPECT_EQ(profile.avatar().toImage(), fallback.toImage()) << "no picture: the default, at once";

  user->profileImage = stripedBase64Png(QSize(800, 600), Qt::red);
  EXPECT_TRUE(profile.isAvatarLoading()) << "decoded on a worker, not while the value changes";
  EXPECT_EQ(profile.avatar().toImage(), fallback.toImage()) << "the shown avatar stays until the next is ready";
  ASSERT_TRUE(waitUntil([&] { return !profile.isAvatarLoading(); }, kAvatarBoundMs));
  // The circle's diameter in device pixels, rounded up so that the picture covers it. A radius of
  // 30 at a ratio of 2 would need 120.
  const int side = qCeil(2 * UserProfile::kAvatarRadius * profile.devicePixelRatioF());
  EXPECT_EQ(profile.avatar().height(), side) << "decoded to cover the circle, not at 800 × 600";
  // The source is 800 × 600, so its width stays four thirds of the height: 160 for a side of 120,
  // plus one pixel for rounding.
  EXPECT_LE(profile.avatar().width(), side * 4 / 3 + 1);
  const QWidget* circle = profile.avatarWidget();
  EXPECT_EQ(avatarPaintedAt(profile.avatarWidget(), circle->rect().center()), QColor(Qt::red));

  // A large picture still decoding is overtaken by a small one that follows it.
  user->profileImage = stripedBase64Png(QSize(2000, 2000), Qt::black);
  user->profileImage = stripedBase64Png(QSize(40, 40), Qt::blue);
  ASSERT_TRUE(waitUntil([&] { return !profile.isAvatarLoading(); }, kAvatarBoundMs));
  EXPECT_EQ(profile.avatar().toImage().pixelColor(side / 2 + 1, side / 2), QColor(Qt::blue));
  // Let the overtaken decode end: it must not replace the later picture.
  ASSERT_TRUE(waitUntil([] { return PicturePool::instance()->working() == 0; }, kAvatarBoundMs));
  // A finished worker hands its picture over through the event loop. Without running it, the check
  // below could pass before a late result had its chance to do harm.
  QCoreApplication::processEvents();
  EXPECT_EQ(profile.avatar().toImage().pixelColor(side / 2 + 1, side / 2), QColor(Qt::blue));

  // A bad picture after a good one leads to the default avatar; the blue one does not stay.
  user->profileImage = QStringLiteral("!!not base64!!");
  ASSERT_TRUE(waitUntil([&] { return !profile.isAvatarLoading(); }, kAvatarBoundMs));
  EXPECT_EQ(profile.avatar().toImage(), fallback.toImage());
}

TEST_F(Pages, OnPhonesTheBiometricOfferSignsInAsTheStoredAccount) {
  platform::PlatformOverride phone(true);
  auto authenticator = std::make_shared<platform::FakeBiometricAuthenticator>();
  reactive::Container::instance().put<platform::BiometricAuthenticator>(authenticator);
  chooseStandin();
  // The offer needs all three: the name and the switch in the preferences, and the password in the
  // secure store. They are written before the page is built.
  prefs()->preferences->setString("login_name", "demo@example.com");
  prefs()->preferences->setBool("isBiomatricEnabled", true);
  secure()->write(MySecureStorage::kLoginPass, "Demo#Pass123");
  server().clearRequests();

  {
    // After a user action the scan waits for a tap on the offer.
    LoginPage page(true);
    page.resize(1000, 800);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.view()->biometric()->isVisible());
    EXPECT_EQ(page.view()->biometric()->text(), "or Biometric Login");
    EXPECT_TRUE(authenticator->reasons.isEmpty());
    EXPECT_EQ(page.view()->background(), nullptr) << "phones show no background beside the form";
    // Differs from the stored name, so the request below shows which of the two was used.
    page.view()->userNameField()->setText("typed@example.com");
    QTest::mouseClick(page.view()->biometric(), Qt::LeftButton);
    EXPECT_EQ(authenticator->reasons, QStringList{"Scan your fingerprint or face to authenticate"});
    ASSERT_TRUE(waitUntil([&] { return prefs()->getBool("login"); }));
    EXPECT_EQ(
        QString::fromStdString(nlohmann::ordered_json::parse(server().requestsTo("/login").back().body)["username"]),
        "demo@example.com");
  }
  // The first page is destroyed by now. Removing the controller and resetting `login` makes the
  // second page start as if nobody had signed in.
  reactive::Container::instance().remove<LoginController>();
  prefs()->preferences->setBool("login", false);

  // Opened by the home router at start: the scan starts by itself; a refused scan sends nothing.
  authenticator->passes = false;
  server().clearRequests();
  LoginPage page(false);
  page.show();
  // The same fake serves both pages and already holds the reason of the first scan, so the second
  // scan makes it two.
  ASSERT_TRUE(waitUntil([&] { return authenticator->reasons.size() == 2; }));
  EXPECT_FALSE(page.view()->biometric()->isVisible()) << "the tap-only offer is not shown at start";
  // Gives a wrongly started sign-in the chance to go out before the server is asked about it.
  QCoreApplication::processEvents();
  EXPECT_TRUE(server().requestsTo("/login").empty());
}

TEST(ThreeDotAnimation, PulsesBetweenHalfAndFullSizeAndRunsOnlyWhileShown) {
  // The size grows evenly for 1000 ms and shrinks for as long, so 500 gives 0.5 + 0.25 = 0.75, and
  // so does 1500 on the way back.
  EXPECT_DOUBLE_EQ(ThreeDotAnimation::scaleAt(0), 0.5);
  EXPECT_DOUBLE_EQ(ThreeDotAnimation::scaleAt(500), 0.75);
  EXPECT_DOUBLE_EQ(ThreeDotAnimation::scaleAt(1000), 1.0);
  EXPECT_DOUBLE_EQ(ThreeDotAnimation::scaleAt(1500), 0.75) << "and back";
  EXPECT_DOUBLE_EQ(ThreeDotAnimation::scaleAt(2000), 0.5);

  QWidget window;
  window.resize(200, 100);
  // The window is its parent and deletes it.
  auto* dots = new ThreeDotAnimation(&window);
  dots->resize(200, 100);
  EXPECT_FALSE(dots->isRunning());
  // Showing the window shows its children within the same call, so the animation runs without
  // events being processed first.
  window.show();
  EXPECT_TRUE(dots->isRunning());
  // Three bars in the primary colour, centred, 10 apart.
  QImage image = dots->grab().toImage();
  const QColor primary = dots->palette().color(QPalette::Highlight);
  int bars = 0;
  bool inBar = false;
  // Walks along the middle row and counts a bar at its first filled column, so the width of a bar
  // does not matter: empty, filled, filled, empty, filled makes two.
  for (int x = 0; x < image.width(); ++x) {
    const bool filled = image.pixelColor(x, 50) == primary;
    if (filled && !inBar) ++bars;
    inBar = filled;
  }
  EXPECT_EQ(bars, 3);
  window.hide();
  EXPECT_FALSE(dots->isRunning());
}

}  // namespace
