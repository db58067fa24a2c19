/*
 * Checks the inbox box on its own, with messages put in by hand and no synchronisation. What it
 * lists, counts and treats as a duplicate depends on the `user_id` preference at the moment of the
 * call, so the tests mix messages of several users and change that preference. Adding is
 * asynchronous and refuses a notification id the user already has, even when two adds overlap or a
 * message arrives while a large box is being read. The last test follows the unviewed count to the
 * launcher badge.
 */
#include <QTimer>

#include "../../platform/warning_catcher.h"
#include "app/data/shared/my_preferences.h"
#include "platform/fake_launcher_badge.h"
#include "platform/platform.h"
#include "push_fixture.h"
#include "reactive/container.h"

namespace push {
namespace {

class Inbox : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    // User 7 is the reader in these tests; messages of other users serve to show what must not be
    // listed or counted.
    prefs()->preferences->setInt(QStringLiteral("user_id"), 7);
  }
  QStringList listedIds() const {
    QStringList ids;
    for (const auto& m : inbox()->getList()) ids.append(m->messageId);
    return ids;
  }
  void put(const std::shared_ptr<AppRemoteMessageModel>& m) { run(inbox()->putData(m)); }
};

TEST_F(Inbox, ViewCountsAndOrderFollowTheSignedInUser) {
  put(message("a", 1, 7, "2024-03-01 10:00:00"));
  put(message("b", 2, 7, "2024-02-28 23:00:00"));
  put(message("c", 3, 7, "2024-03-01 9:00:00"));  // text order: "9" after "1"
  put(message("d", 4, 8, "2024-04-01 00:00:00"));
  put(message("e", 5, 0, "2024-04-02 00:00:00"));
  // The last one listed is the oldest, b. Viewing it leaves c and a unviewed, hence the count of
  // 2.
  run(inbox()->updateView(inbox()->getList().last()));

  EXPECT_EQ(listedIds(), QStringList({"c", "a", "b"}));
  EXPECT_EQ(inbox()->getLocalNotificationIds(), QList<qint64>({3, 1, 2}));
  EXPECT_EQ(inbox()->unViewedCount(), 2);

  prefs()->preferences->remove(QStringLiteral("user_id"));
  // Without the preference the user id reads as 0, so the message of user 0 is the one listed.
  EXPECT_EQ(listedIds(), QStringList({"e"}));
  EXPECT_EQ(inbox()->unViewedCount(), 1);
}

TEST_F(Inbox, AMessageWhoseNotificationIdIsStoredIsKeptOut) {
  const auto first = message("a", 5, 7);
  EXPECT_TRUE(run(inbox()->addData(first)).value.value());
  run(inbox()->updateView(first));
  // Same id under the other type: still the same message.
  EXPECT_FALSE(run(inbox()->addData(message("b", 5, 7, "2024-06-01 00:00:00", "2"))).value.value());
  ASSERT_EQ(listedIds(), QStringList({"a"}));
  // Still viewed: the refused copy did not overwrite the stored message.
  EXPECT_TRUE(inbox()->getList().first()->isViewed);

  // Two adds started one after the other, neither awaited before the other starts.
  auto one = inbox()->addData(message("c", 6, 7));
  auto two = inbox()->addData(message("d", 6, 7));
  EXPECT_TRUE(run(std::move(one)).value.value());
  // The first add has to claim the id before the second one looks, or both would find it free and
  // store it.
  EXPECT_FALSE(run(std::move(two)).value.value());

  // Another user's message of the same id does not count.
  put(message("e", 9, 8));
  EXPECT_TRUE(run(inbox()->addData(message("f", 9, 7))).value.value());
  // These are a, c and f; the message of user 8 is not listed.
  EXPECT_EQ(inbox()->getList().size(), 3);
}

// A large inbox is read a slice at a time, so the event loop turns while the user's ids are
// gathered; a message stored in such a turn still keeps its copy out.
TEST_F(Inbox, ALargeInboxIsReadInTurnsAndAMessageStoredMeanwhileIsHeld) {
  std::vector<std::pair<boxstore::Key, boxstore::Value>> stored;
  for (int i = 1; i <= 12000; ++i) {
    // Even numbers go to user 7 and odd ones to user 8, so each has 6000.
    const auto m = message(QStringLiteral("s%1").arg(i), i, i % 2 == 0 ? 7 : 8);
    stored.emplace_back(boxstore::Key(m->messageId), boxstore::Value::object(m));
  }
  inbox()->putAllAt(stored);
  // Fires at the first turn of the event loop, which comes only when the add below gives way in
  // the middle of its reading.
  QTimer::singleShot(0, [this] {
    const auto pushed = message("pushed", 50000, 7);
    inbox()->putAt(boxstore::Key(pushed->messageId), pushed);
  });
  // Of the four, `copy` repeats the message the timer stores and `held` repeats id 4 of user 7. Id
  // 5 belongs to user 8 and 60000 is new, so two are added.
  auto adding = inbox()->addAllData(
      {message("copy", 50000, 7), message("held", 4, 7), message("other's", 5, 7), message("new", 60000, 7)});
  // Shows that the add did pause. Had it finished at once, the timer would have come too late to
  // test anything.
  EXPECT_FALSE(adding.isReady());
  const auto outcome = run(std::move(adding));
  ASSERT_TRUE(outcome.value.has_value());
  EXPECT_EQ(*outcome.value, 2);
  const QStringList ids = listedIds();
  EXPECT_TRUE(ids.contains("other's"));
  EXPECT_TRUE(ids.contains("new"));
  EXPECT_FALSE(ids.contains("copy"));
  EXPECT_FALSE(ids.contains("held"));
  // The 6000 of user 7, the pushed message and the two added ones.
  EXPECT_EQ(ids.size(), 6000 + 3);
}

TEST_F(Inbox, FocusIsClearedOneMessageAtATime) {
  const auto older = message("a", 1, 7, "2024-01-01 00:00:00");
  const auto newer = message("b", 2, 7, "2024-02-01 00:00:00");
  put(older);
  put(newer);
  inbox()->setFocused(older);
  inbox()->setFocused(newer);
  ASSERT_EQ(inbox()->getFocused(), QList<std::shared_ptr<AppRemoteMessageModel>>({newer, older}));
  // In spite of its name it clears only the message it is given; `older` keeps its focus.
  inbox()->removeAllFocused(newer);
  EXPECT_EQ(inbox()->getFocused(), QList<std::shared_ptr<AppRemoteMessageModel>>({older}));
}

TEST_F(Inbox, AFocusWriteThatFailsIsLogged) {
  const auto m = message("a", 1, 7);
  put(m);
  inbox()->box()->close();
  WarningCatcher catcher;
  inbox()->setFocused(m);
  inbox()->removeAllFocused(m);
  // One warning for each of the two calls. Neither throws, so the log is the only trace of the
  // lost write.
  EXPECT_EQ(catcher.warnings.filter(QStringLiteral("is not open")).size(), 2)
      << catcher.warnings.join(u'\n').toStdString();
}

TEST_F(Inbox, ClearRemovesEveryUsersMessagesAndTheBoxTakesNewOnes) {
  put(message("a", 1, 7));
  put(message("b", 2, 8));
  run(inbox()->clearData());
  // Looks at the box itself, because the list would hide a message of user 8 that was left behind.
  EXPECT_EQ(inbox()->box()->length(), 0);
  EXPECT_TRUE(run(inbox()->addData(message("c", 1, 7))).value.value());
  EXPECT_EQ(listedIds(), QStringList({"c"}));
  run(inbox()->deleteData(QStringLiteral("c")));
  EXPECT_TRUE(listedIds().isEmpty());
}

TEST_F(Inbox, TheLauncherBadgeShowsTheUnviewedCountOnPhonesOnly) {
  auto badge = std::make_shared<platform::FakeLauncherBadge>();
  reactive::Container::instance().put<platform::LauncherBadge>(badge);
  put(message("a", 1, 7));
  put(message("b", 2, 7));
  put(message("c", 3, 8));
  run(inbox()->addData(message("d", 1, 7)));  // a duplicate refreshes the badge
  // The count is an optional, and empty means that it was never set, which differs from a badge
  // set to 0.
  EXPECT_FALSE(badge->count) << "the desktop shows no badge";

  platform::PlatformOverride phone(true);
  run(inbox()->addData(message("d", 1, 7)));
  // The add is refused as a duplicate but still refreshes the badge: a and b are unviewed, and c
  // belongs to user 8.
  EXPECT_EQ(badge->count, 2);
  run(inbox()->updateView(inbox()->getList().first()));
  EXPECT_EQ(badge->count, 1);

  badge->supported = false;
  run(inbox()->clearData());
  // The inbox is empty now, so a badge that was still updated would no longer show 1.
  EXPECT_EQ(badge->count, 1) << "an unsupported badge is left alone";
}

}  // namespace
}  // namespace push
