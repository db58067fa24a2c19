/*
 * Starts the program in a temporary home and checks the typed wrappers that stand between it and
 * its box files. The fixture seeds a stored version and restarts; a test then picks a server,
 * which writes the host flag and server code to the preferences and opens the boxes. Wrappers come
 * from the shared container, so the same object serves one server after another, and what its
 * views return also depends on the user id in the preferences. The last test needs none of this
 * and sorts plain message records.
 */
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/box_wrappers.h"
#include "helpers/box_functions.h"
#include "helpers/locator_functions.h"
#include "start_up_fixture.h"

namespace {

class BoxWrappers : public StartUpFixture {
 protected:
  void SetUp() override {
    StartUpFixture::SetUp();
    // This is the version that start-up itself writes on a first start, so the version gate finds
    // nothing older to clear. It has to be stored before restart(), which reads it.
    seed([](platform::PreferencesStore& p, platform::SecureStore&) { p.setString("appVersionLast", "2.4.16"); });
    restart();
  }
  static void chooseServer(qint64 code) {
    // Both preferences must be written before openBoxes(): the flag says that a server is chosen,
    // and the code becomes the end of each server box's name.
    prefs()->preferences->setBool("host", true);
    prefs()->preferences->setInt("code", code);
    openBoxes();
  }
  template <class W>
  static std::shared_ptr<W> wrapper() {
    return reactive::Container::instance().find<W>();
  }
};

TEST_F(BoxWrappers, NamesCarryTheirPrefixAndTheServerCode) {
  chooseServer(17);
  EXPECT_EQ(wrapper<HomeModulesListModelBox>()->boxName(), "HomeModulesBoxV3_17");
  EXPECT_EQ(wrapper<OnDemandUserNotificationListModelBox>()->boxName(),
            "OnDemandUserNotificationListModelBoxUpdateV3_17");
  EXPECT_EQ(wrapper<AppRemoteMessageModelBox>()->boxName(), "AppRemoteMessageModelBoxV4_17");
  EXPECT_EQ(wrapper<AnnualPowerUsageFilterModelBox>()->boxName(), "annualPowerUsageFilterModelBox_17");
  // The settings wrapper has no server code in its name, even with server 17 chosen.
  EXPECT_EQ(wrapper<SettingsModelBox>()->boxName(), "SettingsModelBoxV1");
  int open = 0;
  // The tag carries the wrapper class as its nested type; each isOpen() adds 0 or 1, so the sum is
  // the number of open wrappers.
  forEachBoxWrapperType([&](auto tag) { open += wrapper<typename decltype(tag)::type>()->isOpen(); });
  EXPECT_EQ(open, 15);
}

TEST_F(BoxWrappers, EachServerKeepsItsOwnRecords) {
  auto module = [](qint64 id) {
    auto m = std::make_shared<HomeModulesListModel>();
    m->id = id;
    // isNotEmpty() passes over modules without mobile access, so with 0 here the check on server 9
    // would hold even if module 1 leaked into it.
    m->mobileAccess = 1;
    return m;
  };
  chooseServer(5);
  wrapper<HomeModulesListModelBox>()->putData(module(1));
  chooseServer(9);
  EXPECT_FALSE(wrapper<HomeModulesListModelBox>()->isNotEmpty());
  wrapper<HomeModulesListModelBox>()->putData(module(2));
  // Back on server 5 the list must hold module 1 alone: module 2 went into the box of server 9,
  // and switching away lost nothing.
  chooseServer(5);
  const auto list = wrapper<HomeModulesListModelBox>()->getList();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0]->id, 1);
}

TEST_F(BoxWrappers, ViewsShowTheSignedInUsersRecordsOnly) {
  chooseServer(5);
  auto privileges = wrapper<UserModulePrivilegeModelBox>();
  for (qint64 user : {7, 8}) {
    auto p = std::make_shared<UserModulePrivilegeModel>();
    // User 7 gets module 70 and user 8 module 80, so the id found tells whose record it is.
    p->moduleId = user * 10;
    p->userId = user;
    privileges->putData(p);
  }
  auto modules = wrapper<HomeModulesListModelBox>();
  auto hidden = std::make_shared<HomeModulesListModel>();
  hidden->id = 1;
  // The module belongs to the user signed in below, so only the missing mobile access can keep it
  // out of the view.
  hidden->userId = 7;
  hidden->mobileAccess = 0;
  modules->putData(hidden);

  prefs()->preferences->setInt("user_id", 7);
  ASSERT_EQ(privileges->getList().size(), 1);
  EXPECT_EQ(privileges->getList()[0]->moduleId, 70);
  EXPECT_FALSE(modules->isNotEmpty());  // no mobile access
  // The same wrapper answers for the new user at once, without reopening: the user id is read on
  // each call, not when the box opens.
  prefs()->preferences->setInt("user_id", 8);
  EXPECT_EQ(privileges->getList()[0]->moduleId, 80);
  // Module 70 is still stored, but as user 7's record it does not exist for user 8.
  EXPECT_FALSE(privileges->isExist(70));
}

TEST_F(BoxWrappers, PutDataKeepsAFavouriteMark) {
  chooseServer(5);
  auto groups = wrapper<ReservationViewTabGroupModelBox>();
  auto first = std::make_shared<ReservationViewTabGroupModel>();
  first->groupId = 542;
  first->isFavourite = true;
  groups->putData(first);
  auto fresh = std::make_shared<ReservationViewTabGroupModel>();
  // The second record has the same key and never sets the mark, like data that knows nothing of
  // favourites; putData() has to carry the mark over from the stored record.
  fresh->groupId = 542;
  groups->putData(fresh);
  // Read from the box itself, so the stored record is checked and not a filtered view.
  EXPECT_TRUE(groups->box()->get(542).as<ReservationViewTabGroupModel>()->isFavourite);
}

TEST_F(BoxWrappers, AnUnopenedWrapperReadsEmptyAndRefusesWrites) {
  // The fixture's start-up had no host flag, so no server box was opened. Reading is then
  // harmless, while a write throws instead of losing the record silently.
  auto alerts = wrapper<UserAlertNotificationModelBox>();
  EXPECT_FALSE(alerts->isOpen());
  EXPECT_TRUE(alerts->getList().isEmpty());
  EXPECT_THROW(alerts->putData(std::make_shared<UserAlertNotificationListModel>()), std::logic_error);
}

TEST_F(BoxWrappers, RegisteringAgainKeepsTheFirstWrappers) {
  auto before = wrapper<HomeModulesListModelBox>();
  registerBoxWrappers();
  // Comparing the shared pointers compares identity: a replacement wrapper would leave earlier
  // holders with a different object from the one the container gives out.
  EXPECT_EQ(wrapper<HomeModulesListModelBox>(), before);
}

// Newest first; messages of one time keep the order they came in; a message without a time last.
// Opening the boxes never waits for the shared thread pool: with every worker busy (as decodes or
// an answer's parsing keep it) this thread reads the boxes itself. The workers wait far longer
// than any open takes; one that is released only by its time-out shows that the open waited.
TEST_F(BoxWrappers, ABusyThreadPoolDoesNotHoldUpOpening) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int busy = pool.maxThreadCount();
  QSemaphore started;
  QSemaphore release;
  std::atomic<int> timedOut{0};
  // One blocking job for each thread the pool may have, so anything else given to the pool would
  // have to queue behind them.
  for (int i = 0; i < busy; ++i)
    pool.start([&] {
      started.release();
      if (!release.tryAcquire(1, 60000)) ++timedOut;
    });
  // Waits until every job is running; before that a free worker could still help the opening, and
  // the test would prove nothing.
  ASSERT_TRUE(started.tryAcquire(busy, 60000));
  chooseServer(23);
  release.release(busy);
  // The jobs hold references to the semaphores and the counter on this stack, so they must end
  // before the test does, and before the counter is read.
  pool.waitForDone();
  EXPECT_EQ(timedOut, 0);
  int open = 0;
  forEachBoxWrapperType([&](auto tag) { open += wrapper<typename decltype(tag)::type>()->isOpen(); });
  EXPECT_EQ(open, 15);
}

TEST(RemoteMessageOrder, NewestFirstWithTiesInTheirOrderAndUntimedLast) {
  const auto message = [](const QString& id, const QString& time) {
    auto m = std::make_shared<AppRemoteMessageModel>();
    m->messageId = id;
    // An untimed message lacks the key altogether, rather than holding an empty time.
    if (!time.isEmpty()) m->data = {{"created_time", time}};
    return m;
  };
  // b and e share the June time, a and c the May time, and d has none, which gives b, e, a, c, d.
  const QList<AppRemoteMessageModelBox::Record> messages{
      message("a", "2024-05-01 10:00:00"), message("b", "2024-06-01 09:00:00"), message("c", "2024-05-01 10:00:00"),
      message("d", QString()), message("e", "2024-06-01 09:00:00")};
  QStringList order;
  for (const auto& m : AppRemoteMessageModelBox::sortedByCreatedTime(messages)) order.append(m->messageId);
  EXPECT_EQ(order, (QStringList{"b", "e", "a", "c", "d"}));
}

}  // namespace
