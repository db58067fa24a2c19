/*
 * Checks observable values and lists: who is told of a change, and how long a subscription lasts.
 * It ends with its handle, its owner object or the value, whichever the test destroys first.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include "reactive/list.h"
#include "reactive/value.h"

using namespace reactive;

TEST(ValueTest, NotifiesChangesOnlyWhileSubscribed) {
  Value<QString> status("loading");
  QStringList seen;
  {
    auto subscription = status.subscribe([&](const QString& v) { seen.append(v); });
    status.set("success");
    status.set("success");  // no change, no notice
    status = "error";
    status.refresh();
  }
  status.set("empty");
  // The second "error" comes from refresh, which notifies without a change; "empty" was set after
  // the subscription left its scope.
  EXPECT_EQ(seen, (QStringList{"success", "error", "error"}));
  EXPECT_EQ(status.get(), "empty");
}

TEST(ValueTest, SubscriptionBoundToAnObjectEndsWithIt) {
  Value<int> count(0);
  int calls = 0;
  auto* owner = new QObject;
  // The returned handle is dropped here, so the owner alone keeps this subscription going.
  count.subscribe(owner, [&](int) { ++calls; });
  count.set(1);
  delete owner;
  count.set(2);
  EXPECT_EQ(calls, 1);
}

TEST(ValueTest, SubscribersMayUnsubscribeWhileNotified) {
  Value<int> count(0);
  Subscription first;
  int secondCalls = 0;
  // Ends itself inside its own call, while the value is still going through its subscribers; the
  // second must miss neither change.
  first = count.subscribe([&](int) { first.reset(); });
  auto second = count.subscribe([&](int) { ++secondCalls; });
  count.set(1);
  count.set(2);
  EXPECT_FALSE(first.isActive());
  EXPECT_EQ(secondCalls, 2);
}

TEST(ValueTest, SubscriptionOutlivingItsValueIsHarmless) {
  Subscription subscription;
  {
    Value<int> count(0);
    subscription = count.subscribe([](int) {});
    EXPECT_TRUE(subscription.isActive());
  }
  EXPECT_FALSE(subscription.isActive());
  subscription.reset();
}

TEST(ListTest, EveryChangeNotifiesWithTheWholeList) {
  List<int> items;
  QList<QList<int>> seen;
  auto subscription = items.subscribe([&](const QList<int>& all) { seen.append(all); });
  items.append(1);
  items.assign({3, 4, 5});
  items.removeAt(0);
  items.update([](QList<int>& all) { all[0] = 9; });
  items.clear();
  // Each call adds one whole snapshot, so assigning three items is one entry, not three.
  EXPECT_EQ(seen, (QList<QList<int>>{{1}, {3, 4, 5}, {4, 5}, {9, 5}, {}}));
}
