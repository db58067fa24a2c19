/*
 * Checks how the notification settings travel from the preference store to the server and to the
 * settings page. The first tests call the repository directly and compare the JSON bodies recorded
 * by the test server. The later ones click through a shown settings page, then look at the stored
 * preference, the widgets on the page and the posted body. All of these work on the fixture's
 * preferences and its server's request log, so stored values have to be in place before the call
 * or page that reads them. The last test needs no fixture and checks the picker's conversion
 * between times and text alone.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <ctime>
#include <qcoro/qcorotask.h>

#include "app/core/user_message.h"
#include "app/data/repository/notification/notification_repository.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/app/app.h"
#include "app/ui/view/settings/setting_widget.h"
#include "app/ui/widget/mywidget.h"
#include "app/ui/widget/mywidget_switch_button.h"
#include "helpers/time_functions.h"
#include "platform/fake_biometric_authenticator.h"
#include "platform/platform.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include <nlohmann/json.hpp>

#include "settings_fixture.h"
#include "task_outcome.h"

namespace {

using Json = nlohmann::ordered_json;

// The device's zone for the life of a test, as a POSIX rule (no zone database needed).
class TimeZoneOverride {
 public:
  // The initializers read the old value before the body overwrites it. tzset makes the C library
  // take up the new rule, as changing the variable alone need not reach its cached zone.
  explicit TimeZoneOverride(const char* rule) : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", rule);
    tzset();
  }
  ~TimeZoneOverride() {
    // An unset TZ means the system's own zone while an empty one does not, and qgetenv returns an
    // empty array for both, hence the separate flag.
    if (had_) qputenv("TZ", previous_);
    else qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray previous_;
  bool had_;
};

class NotificationSettings : public SettingsFixture {
 protected:
  static std::shared_ptr<NotificationRepository> repository() {
    return reactive::Container::instance().find<NotificationRepository>();
  }
  // When the call yields no value a default-constructed model comes back, so a test that must tell
  // a failed call from an answer reads the result of run itself, as the 401 case does.
  NotificationResponseModel update() {
    app();
    return run(repository()->updateNotificationSettings()).value.value_or(NotificationResponseModel{});
  }
  // Works as an order check because ordered_json keeps keys as they were inserted; plain
  // nlohmann::json would sort them by name.
  static std::vector<std::string> keysOf(const Json& body) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    return keys;
  }
};

TEST_F(NotificationSettings, EveryUpdateSendsAllTenValuesInOrderWithTheirDefaults) {
  // POSIX rules count the hours to add to local time to reach UTC, so the sign is reversed:
  // IST-5:30 lies east of Greenwich and must be sent as +05:30.
  const TimeZoneOverride zone("IST-5:30");
  const NotificationResponseModel answer = update();
  EXPECT_TRUE(answer.status);
  EXPECT_EQ(answer.message, QStringLiteral("Notification settings updated successfully."));

  const auto bodies = postedBodies("/notification-settings-update", 1);
  // Stops the test before bodies[0] is read from an empty list, and also shows that one call makes
  // one request.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(keysOf(bodies[0]),
            (std::vector<std::string>{"user_login_id", "login_token", "fcm_token", "isNotificationEnabled",
                                      "isNotificationMuted", "isNotificationVibrate", "isNotificationMutedTime",
                                      "NotificationMutedTimeStart", "NotificationMutedTimeEnd",
                                      "NotificationTimeZoneOffset"}));
  EXPECT_EQ(bodies[0], (Json{{"user_login_id", kLoginId},
                             {"login_token", token()},
                             {"fcm_token", ""},
                             {"isNotificationEnabled", true},
                             {"isNotificationMuted", false},
                             {"isNotificationVibrate", false},
                             {"isNotificationMutedTime", false},
                             {"NotificationMutedTimeStart", "11:00 PM"},
                             {"NotificationMutedTimeEnd", "8:00 AM"},
                             {"NotificationTimeZoneOffset", "+05:30"}}));
  // The token travels twice, as login_token in the body and as the bearer token in the header.
  EXPECT_EQ(server().requestsTo("/notification-settings-update").front().header("Authorization"), "Bearer " + token());
}

TEST_F(NotificationSettings, WithNothingStoredTheBodyCarriesZerosAndEmptyTexts) {
  // West of Greenwich, the counterpart of the zone above: BRT3 must come out as -03:00.
  const TimeZoneOverride zone("BRT3");
  app();
  // Cleared after app(), so that nothing stored during start-up is left. The access token lives in
  // the secure storage and has to be removed separately.
  prefs()->preferences->clear();
  secure()->remove(QLatin1String(MySecureStorage::kAccessToken));
  // The stand-in refuses a call without a token; what was sent is what counts here.
  EXPECT_EQ(run(repository()->updateNotificationSettings()).message, QStringLiteral("Unauthorized"));
  const auto bodies = postedBodies("/notification-settings-update", 1);
  ASSERT_EQ(bodies.size(), 1u);
  // Missing values are still sent, the id as the number 0 and the texts as empty strings, not as
  // null or left out. The enabled flag stays true because that is its default.
  EXPECT_EQ(bodies[0]["user_login_id"], 0);
  EXPECT_EQ(bodies[0]["login_token"], "");
  EXPECT_EQ(bodies[0]["fcm_token"], "");
  EXPECT_EQ(bodies[0]["isNotificationEnabled"], true);
  EXPECT_EQ(bodies[0]["NotificationTimeZoneOffset"], "-03:00");
}

TEST_F(NotificationSettings, StoredValuesAreSentAsStored) {
  auto& p = *prefs()->preferences;
  p.setString("fcm_token", "device-token-9");
  p.setBool("isNotificationEnabled", false);
  p.setBool("isNotificationVibrate", true);
  p.setString("NotificationMutedTimeStart", "10:15 PM");
  EXPECT_TRUE(update().status);
  const auto body = postedBodies("/notification-settings-update", 1).at(0);
  EXPECT_EQ(body["fcm_token"], "device-token-9");
  EXPECT_EQ(body["isNotificationEnabled"], false);
  EXPECT_EQ(body["isNotificationVibrate"], true);
  EXPECT_EQ(body["NotificationMutedTimeStart"], "10:15 PM");
  // Not stored above, so the default fills in beside the stored start time.
  EXPECT_EQ(body["NotificationMutedTimeEnd"], "8:00 AM");
  // No zone is set in this test, so the expected offset is worked out from the machine's own zone.
  EXPECT_EQ(body["NotificationTimeZoneOffset"], getUTCOffSetString().toStdString());
}

TEST_F(NotificationSettings, APushTokenIsRegisteredForTheSignedInLogin) {
  app();
  // The second round passes a null QString, which must be sent as an empty token and not be
  // skipped.
  for (const QString& pushToken : {QStringLiteral("device-token-1"), QString()}) {
    // Drops the request of the previous round, otherwise the second round would find two bodies.
    server().clearRequests();
    const NotificationResponseModel answer =
        run(repository()->sendToken(pushToken)).value.value_or(NotificationResponseModel{});
    EXPECT_TRUE(answer.status);
    const auto bodies = postedBodies("/update-fcm-token", 1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0],
              (Json{{"user_login_id", kLoginId}, {"token", pushToken.toStdString()}, {"login_token", token()}}));
  }
}

TEST_F(NotificationSettings, AnswersWithoutTheKeysReadAsTheDefaultsAndA401EndsTheSession) {
  standin::Fault empty;
  empty.status = 200;
  // Valid JSON, but an array without any keys, so the call succeeds and the status and message
  // have to come from the defaults.
  empty.body = "[]";
  server().setFault("POST", "/update-fcm-token", empty);
  app();
  const NotificationResponseModel answer =
      run(repository()->sendToken(QStringLiteral("t"))).value.value_or(NotificationResponseModel{});
  EXPECT_FALSE(answer.status);
  EXPECT_EQ(answer.message, QStringLiteral("Internal Error!"));

  standin::Fault refused;
  refused.unauthorized = true;
  server().setFault("POST", "/notification-settings-update", refused);
  const auto refusedUpdate = run(repository()->updateNotificationSettings());
  // Unlike the answer without keys, a 401 gives no model at all, only the message, and the stored
  // login flag goes false.
  EXPECT_FALSE(refusedUpdate.value.has_value());
  EXPECT_EQ(refusedUpdate.message, QStringLiteral("Unauthorized"));
  EXPECT_FALSE(prefs()->getBool(QStringLiteral("login")));
}

// The phone's notification group on the settings page.
class NotificationGroup : public NotificationSettings {
 protected:
  // The platform override and the fake authenticator are in place before the app is shown and a
  // page is opened, because the page takes its support state from the fake. The fake is shared
  // between the container and the fixture, so a test can still change its answer afterwards.
  void SetUp() override {
    NotificationSettings::SetUp();
    phone_ = std::make_unique<platform::PlatformOverride>(true);
    biometric_ = std::make_shared<platform::FakeBiometricAuthenticator>();
    reactive::Container::instance().put<platform::BiometricAuthenticator>(biometric_);
    app().show();
  }
  // The override is dropped last, so the base class still cleans up under the platform the test
  // ran with.
  void TearDown() override {
    NotificationSettings::TearDown();
    phone_.reset();
  }
  SettingWidget& openExpanded() {
    SettingWidget& page = openSettings();
    clickTile(page, "notificationHeader");
    return page;
  }
  template <class T = QWidget>
  static T* find(SettingWidget& page, const char* name) {
    // Lets pending events run first, so widgets the page adds or removes on a later turn are
    // accounted for.
    QCoreApplication::processEvents();
    return page.content()->findChild<T*>(QLatin1String(name));
  }
  // ASSERT_NE returns from this helper only, not from the calling test, which carries on after the
  // failure; flip behaves the same way.
  static void clickTile(SettingWidget& page, const char* name) {
    QWidget* tile = find(page, name);
    ASSERT_NE(tile, nullptr) << name;
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(5, 5));
  }
  static void flip(SettingWidget& page, const char* name) {
    auto* button = find<SwitchButton>(page, name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
  static QString titleOf(SettingWidget& page, const char* tile) {
    QWidget* owner = find(page, tile);
    auto* label = owner ? owner->findChild<QLabel*>(QStringLiteral("title")) : nullptr;
    // The marker tells a missing tile or label from one whose title is empty.
    return label ? label->text() : QStringLiteral("<none>");
  }
  bool stored(const char* key) const { return prefs()->getBool(QLatin1String(key)); }

  std::unique_ptr<platform::PlatformOverride> phone_;
  std::shared_ptr<platform::FakeBiometricAuthenticator> biometric_;
};

TEST_F(NotificationGroup, ThePhoneShowsBiometricLoginOnceTheDeviceSupportsIt) {
  SettingWidget& page = openSettings();
  // This check and the next avoid find(), which runs pending events and could let the device's
  // answer in too early.
  EXPECT_EQ(page.supportState(), SettingWidget::SupportState::unknown);
  // Hidden until the device has answered, on a later turn of the event loop.
  EXPECT_EQ(page.content()->findChild<QWidget*>(QStringLiteral("biometricTile")), nullptr);
  ASSERT_TRUE(waitUntil([&] { return page.supportState() == SettingWidget::SupportState::supported; }));
  ASSERT_NE(find(page, "biometricTile"), nullptr);
  ASSERT_NE(find(page, "notificationGroup"), nullptr);
  // Collapsed at first.
  EXPECT_EQ(find(page, "notificationSwitch"), nullptr);

  flip(page, "biometricSwitch");
  EXPECT_TRUE(stored("isBiomatricEnabled"));
  EXPECT_TRUE(find<SwitchButton>(page, "biometricSwitch")->isChecked());
  // Switching off forgets the password kept for biometric sign-in.
  const auto secureStorage = reactive::Container::instance().find<MySecureStorage>();
  // Written only after biometric sign-in was switched on, so its absence below is the work of
  // switching off.
  secureStorage->write(QLatin1String(MySecureStorage::kLoginPass), QStringLiteral("kept"));
  flip(page, "biometricSwitch");
  EXPECT_FALSE(stored("isBiomatricEnabled"));
  EXPECT_FALSE(secureStorage->read(QLatin1String(MySecureStorage::kLoginPass)).has_value());

  app().navigator().back();
  biometric_->available = false;
  SettingWidget& other = openSettings();
  // The tile is also hidden while the state is unknown, so its absence proves something only once
  // the state has become unsupported.
  ASSERT_TRUE(waitUntil([&] { return other.supportState() == SettingWidget::SupportState::unsupported; }));
  EXPECT_EQ(find(other, "biometricTile"), nullptr);
}

TEST_F(NotificationGroup, SwitchingNotificationsOffClearsMutingAndSendsOneUpdate) {
  auto& p = *prefs()->preferences;
  p.setBool("isNotificationMuted", true);
  p.setBool("isNotificationMutedTime", true);
  SettingWidget& page = openExpanded();
  // Both widgets must be present first, or their absence after the switch would prove nothing.
  ASSERT_NE(find(page, "muteSwitch"), nullptr);
  ASSERT_NE(find(page, "timeRangePicker"), nullptr);
  EXPECT_EQ(titleOf(page, "notificationTile"), QStringLiteral("ON"));

  flip(page, "notificationSwitch");
  EXPECT_FALSE(stored("isNotificationEnabled"));
  EXPECT_FALSE(stored("isNotificationMuted"));
  EXPECT_FALSE(stored("isNotificationMutedTime"));
  EXPECT_EQ(find(page, "muteSwitch"), nullptr);
  EXPECT_EQ(find(page, "timeRangePicker"), nullptr);
  EXPECT_EQ(titleOf(page, "notificationTile"), QStringLiteral("OFF"));

  const auto bodies = postedBodies("/notification-settings-update", 1);
  // Three preferences change with one click, yet a single body must carry all three new values.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["isNotificationEnabled"], false);
  EXPECT_EQ(bodies[0]["isNotificationMuted"], false);
  EXPECT_EQ(bodies[0]["isNotificationMutedTime"], false);
}

TEST_F(NotificationGroup, MutingOffAlsoEndsTheMutePeriodAndVibrationIsSentOnItsOwn) {
  auto& p = *prefs()->preferences;
  p.setBool("isNotificationMuted", true);
  p.setBool("isNotificationMutedTime", true);
  SettingWidget& page = openExpanded();
  flip(page, "muteSwitch");
  EXPECT_FALSE(stored("isNotificationMuted"));
  EXPECT_FALSE(stored("isNotificationMutedTime"));
  EXPECT_EQ(find(page, "timeRangePicker"), nullptr);
  EXPECT_EQ(titleOf(page, "muteTile"), QStringLiteral("UNMUTED"));

  flip(page, "vibrateSwitch");
  EXPECT_TRUE(stored("isNotificationVibrate"));
  EXPECT_EQ(titleOf(page, "vibrateTile"), QStringLiteral("VIBRATE ON"));
  const auto bodies = postedBodies("/notification-settings-update", 2);
  ASSERT_EQ(bodies.size(), 2u);
  // The second body carries the whole settings again, so the unmuting from the first click is
  // still in it.
  EXPECT_EQ(bodies[1]["isNotificationVibrate"], true);
  EXPECT_EQ(bodies[1]["isNotificationMuted"], false);
}

TEST_F(NotificationGroup, QuickChangesReachTheServerOneAfterAnotherSoTheLastStays) {
  SettingWidget& page = openExpanded();
  // Holds back only the first update; with times at 1 the second one passes freely, so any waiting
  // it does is the app's own.
  server().setFault("POST", "/notification-settings-update", {.hold = "first", .times = 1});
  flip(page, "muteSwitch");
  ASSERT_TRUE(waitUntil([] { return server().heldAt("first") == 1; }));
  flip(page, "vibrateSwitch");  // while the first is in flight
  server().release("first");
  const auto bodies = postedBodies("/notification-settings-update", 2);
  ASSERT_EQ(bodies.size(), 2u);
  const auto posts = server().requestsTo("/notification-settings-update");
  // Zero would mean not answered yet and would pass the comparison below without showing any
  // order.
  ASSERT_NE(posts[0].answered, 0u);
  EXPECT_LT(posts[0].answered, posts[1].arrived) << "the second waits for the first's answer";
  // The first body was built before the second click. Since each body holds the full settings, an
  // older one arriving last would undo the vibration change on the server.
  EXPECT_EQ(bodies[0]["isNotificationVibrate"], false);
  EXPECT_EQ(bodies[1]["isNotificationVibrate"], true);
  EXPECT_EQ(bodies[1]["isNotificationMuted"], true);
}

TEST_F(NotificationGroup, TheMutePeriodStoresAndSendsItsTimes) {
  // The picker is on the page only while notifications are muted; the period itself starts
  // switched off.
  prefs()->preferences->setBool("isNotificationMuted", true);
  SettingWidget& page = openExpanded();
  auto* picker = find<TimeRangePicker>(page, "timeRangePicker");
  ASSERT_NE(picker, nullptr);
  std::vector<QTime> asked;
  // Captured by reference and read at each call: empty it acts as a cancelled picker, and once a
  // time is assigned further down the same callback returns that time.
  std::optional<QTime> answer;
  picker->setTimePicker([&](QWidget*, const QTime& initial) {
    asked.push_back(initial);
    return answer;
  });

  // While the period is off the time buttons do nothing.
  picker->startButton()->click();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(picker->startButton()->text(), QStringLiteral("11:00 PM"));

  // Switched on the first time, the defaults become stored values and are sent.
  picker->periodSwitch()->click();
  EXPECT_TRUE(stored("isNotificationMutedTime"));
  EXPECT_EQ(prefs()->getString(QStringLiteral("NotificationMutedTimeStart")), QStringLiteral("11:00 PM"));
  EXPECT_EQ(prefs()->getString(QStringLiteral("NotificationMutedTimeEnd")), QStringLiteral("8:00 AM"));
  auto bodies = postedBodies("/notification-settings-update", 1);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["isNotificationMutedTime"], true);
  EXPECT_EQ(bodies[0]["NotificationMutedTimeStart"], "11:00 PM");
  EXPECT_EQ(bodies[0]["NotificationMutedTimeEnd"], "8:00 AM");

  // Cancelling the picker stores and sends nothing.
  picker->endButton()->click();
  ASSERT_EQ(asked.size(), 1u);
  // The picker opens at the time on the button, with 8:00 AM read back as 8:00.
  EXPECT_EQ(asked[0], QTime(8, 0));
  // Gives a wrongly queued update the chance to go out before the requests are counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(server().requestsTo("/notification-settings-update").size(), 1u);

  // Midnight is the awkward case of the twelve-hour form: hour 0 must be stored and shown as 12:00
  // AM.
  answer = QTime(0, 0);
  picker->startButton()->click();
  EXPECT_EQ(asked.at(1), QTime(23, 0));
  EXPECT_EQ(prefs()->getString(QStringLiteral("NotificationMutedTimeStart")), QStringLiteral("12:00 AM"));
  EXPECT_EQ(picker->startButton()->text(), QStringLiteral("12:00 AM"));
  bodies = postedBodies("/notification-settings-update", 2);
  // The count runs over the whole test: one update from switching the period on, one from the new
  // start time.
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1]["NotificationMutedTimeStart"], "12:00 AM");
}

TEST(TimeRangePickerTexts, TimesAreWrittenAndReadInTheTwelveHourForm) {
  // Hour 0 and hour 12 are both written as 12 and differ only in AM or PM. The hour has no leading
  // zero but the minute does, as in 7:05 AM. Each text must also read back to the time it came
  // from.
  const std::vector<std::pair<QTime, QString>> cases{{QTime(0, 0), QStringLiteral("12:00 AM")},
                                                     {QTime(12, 30), QStringLiteral("12:30 PM")},
                                                     {QTime(7, 5), QStringLiteral("7:05 AM")},
                                                     {QTime(23, 59), QStringLiteral("11:59 PM")},
                                                     {QTime(11, 0), QStringLiteral("11:00 AM")}};
  for (const auto& [time, text] : cases) {
    EXPECT_EQ(TimeRangePicker::formatTime(time), text);
    EXPECT_EQ(TimeRangePicker::convertTimeStringToTimeOfDay(text), time) << text.toStdString();
  }
  // Text outside the form gives an invalid QTime, not a made-up time, so callers can test isValid.
  EXPECT_FALSE(TimeRangePicker::convertTimeStringToTimeOfDay(QStringLiteral("25:00 XM")).isValid());
}

}  // namespace
