#include <gtest/gtest.h>

#include <QDateTime>

#include "app/data/model/fcm/app_remote_message_model.h"
#include "app/ui/view/notification/notification_grouping.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/user_alert_card.h"

namespace {

using Message = std::shared_ptr<AppRemoteMessageModel>;

Message groupingMessage(const QString& notificationId, const QString& source, const QString& created,
                        const QString& deviceType = QStringLiteral("Meter")) {
  auto m = std::make_shared<AppRemoteMessageModel>();
  m->messageId = QStringLiteral("m") + notificationId;
  m->data = {{QStringLiteral("notification_id"), notificationId},
             {QStringLiteral("alert_source_id"), source},
             {QStringLiteral("created_time"), created},
             {QStringLiteral("device_type_name"), deviceType},
             {QStringLiteral("notification_type"), QStringLiteral("1")}};
  return m;
}

// Now is 2024-05-02 10:00 on a device 60 minutes east of UTC; the user's zone is 240 east.
GroupingClock fixedClock(const QString& now = QStringLiteral("2024-05-02T10:00:00")) {
  const QDateTime wall = QDateTime::fromString(now, Qt::ISODate);
  return {QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, 3600), 60, 240};
}

QStringList namesOf(const QList<NotificationGroup>& groups) {
  QStringList names;
  for (const auto& g : groups) names.append(g.name);
  return names;
}

QStringList idsOf(const NotificationGroup& group) {
  QStringList ids;
  for (const auto& m : group.messages) ids.append(m->messageId);
  return ids;
}

TEST(NotificationGrouping, DayGroupsShiftTheServerTimeFromTheUsersZoneToTheDevices) {
  struct Case {
    const char* created;
    const char* now;
    const char* group;
  };
  // 23:30 in a zone 240 east, read on a device 60 east, is 20:30 of the same date.
  const Case cases[] = {
      {"2024-05-01 23:30:00", "2024-05-01T21:00:00", "Today"},
      {"2024-05-01 23:30:00", "2024-05-02T10:00:00", "Yesterday"},
      {"2024-05-02 02:00:00", "2024-05-01T23:30:00", "Today"},  // 23:00 the day before
      {"2024-05-02T02:00:00", "2024-05-02T10:00:00", "Yesterday"},
      {"2024-04-29 12:00:00", "2024-05-02T10:00:00", "Older"},
      {"not a time", "2024-05-02T10:00:00", "Older"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dayGroupOf(QString::fromLatin1(c.created), fixedClock(QString::fromLatin1(c.now))), c.group)
        << c.created << " at " << c.now;
}

TEST(NotificationGrouping, SourcesGroupsAndPileOrder) {
  const QList<Message> inbox{
      groupingMessage("9", "2", "2024-05-02 12:00:00"),   groupingMessage("100", "2", "2024-05-02 11:00:00"),
      groupingMessage("10", "2", "2024-05-02 10:30:00"),  groupingMessage("7", "8", "2024-05-02 10:00:00"),
      groupingMessage("5", "3", "2024-05-02 09:00:00"),   groupingMessage("4", "2", "2024-04-20 09:00:00", ""),
      groupingMessage("3", "2", "2024-04-19 09:00:00", ""),
  };
  QHash<QString, bool> collapsed;
  auto groups = categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::time, collapsed,
                                            fixedClock());
  EXPECT_EQ(namesOf(groups), (QStringList{"Today", "Older"})) << "in the order of their newest message";
  EXPECT_EQ(idsOf(groups[0]), (QStringList{"m10", "m100", "m9"})) << "collapsed: ids compared as texts";
  EXPECT_TRUE(collapsed.value("Today"));

  collapsed["Today"] = false;
  groups = categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::time, collapsed,
                                       fixedClock());
  EXPECT_EQ(idsOf(groups[0]), (QStringList{"m9", "m100", "m10"})) << "expanded: inbox order";

  groups = categorizeTimeNotifications(inbox, NotificationUserType::admin, NotificationGroupBy::time, collapsed,
                                       fixedClock());
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(idsOf(groups[0]), QStringList{"m7"}) << "admin shows source 8 only; source 3 shows under neither";

  groups = categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::deviceType, collapsed,
                                       fixedClock());
  EXPECT_EQ(namesOf(groups), (QStringList{"Meter", "Unknown"}));
  EXPECT_EQ(idsOf(groups[1]), (QStringList{"m3", "m4"}));
}

TEST(NotificationGrouping, PileOffsetsAndTheDataSourceLine) {
  const std::pair<int, int> offsets[] = {{0, 15}, {1, 3}, {2, 6}, {5, 15}, {6, 15}, {40, 15}};
  for (const auto& [position, offset] : offsets) EXPECT_EQ(NotificationListModel::pileOffset(position), offset) << position;
  const std::pair<qint64, const char*> sources[] = {{0, ""}, {1, "Data Source : WG"}, {2, "Data Source : API"}, {9, "Data Source : API"}};
  for (const auto& [serverId, text] : sources) EXPECT_EQ(UserAlertCard::dataSourceText(serverId), text) << serverId;
}

TEST(NotificationGrouping, ACollapsedGroupOfSeveralIsOnePileRowAndOfOneAPlainRow) {
  const QList<Message> inbox{groupingMessage("1", "2", "2024-05-02 12:00:00"),
                             groupingMessage("2", "2", "2024-05-02 11:00:00"),
                             groupingMessage("3", "2", "2024-04-01 11:00:00")};
  QHash<QString, bool> collapsed;
  NotificationListModel model;
  model.setGroups(categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::time, collapsed,
                                              fixedClock()),
                  collapsed);
  using Kind = NotificationListModel::RowKind;
  ASSERT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.kindAt(1), Kind::pile);
  EXPECT_EQ(model.index(1).data(NotificationListModel::PileCountRole).toInt(), 2);
  EXPECT_EQ(model.kindAt(3), Kind::message);
  EXPECT_EQ(model.index(0).data().toString(), "Today");
}

}  // namespace
