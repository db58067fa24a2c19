/*
 * Sorts inbox messages into named groups for a tab. categorizeTimeNotifications keeps the messages
 * of one source, derives a group name for each from its data and, when grouping by time, gets that
 * name from dayGroupOf. The clock is passed in, so one call judges all messages against the same
 * moment. The caller owns the collapsed states, which are read and extended here and so carry over
 * from one call to the next.
 */
#include "app/ui/view/notification/notification_grouping.h"

#include <algorithm>

#include "app/constants/app_global.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "helpers/time_functions.h"

namespace {

QString groupingDataText(const AppRemoteMessageModel& message, const char* key) {
  return AppRemoteMessageModelBox::dataTextOf(message, QLatin1String(key));
}

// A wall-clock reading as minutes, for day arithmetic without any time-zone rules.
QDateTime wallClock(const QDateTime& time) { return QDateTime(time.date(), time.time(), Qt::UTC); }

}  // namespace

GroupingClock GroupingClock::current() {
  const QDateTime now = QDateTime::currentDateTime();
  // offsetFromUtc gives seconds, so 7200 becomes 120 minutes.
  return {now, now.offsetFromUtc() / 60, gUserTimezone};
}

// Both times are compared as plain device wall-clock dates tagged UTC, so no daylight-saving
// change can bend the arithmetic. A stamp dated after today matches neither test and ends as
// "Older".
QString dayGroupOf(const QString& createdTime, const GroupingClock& clock) {
  bool hasOffset = false;
  const auto parsed = parseDateTime(createdTime, &hasOffset);
  if (!parsed) return QStringLiteral("Older");
  // A time with its own offset is first read as the device's wall clock.
  QDateTime time = hasOffset ? wallClock(parsed->toOffsetFromUtc(clock.deviceOffsetMinutes * 60)) : wallClock(*parsed);
  // Moves the user's wall clock to the device's. A stamp of 01:30 without an offset, with the user
  // at 240 and the device at 60, moves by -180 minutes to 22:30 of the day before, which can
  // change its group.
  time = time.addSecs((clock.deviceOffsetMinutes - clock.userTimezoneMinutes) * 60);
  const QDateTime now = wallClock(clock.now.toOffsetFromUtc(clock.deviceOffsetMinutes * 60));
  if (time.date() == now.date()) return QStringLiteral("Today");
  // On the UTC-tagged clock a day has exactly 24 hours, so this step lands on the previous
  // calendar date at the same time of day.
  if (time.date() == now.addSecs(-24 * 3600).date()) return QStringLiteral("Yesterday");
  return QStringLiteral("Older");
}

QList<NotificationGroup> categorizeTimeNotifications(const QList<std::shared_ptr<AppRemoteMessageModel>>& messages,
                                                     NotificationUserType userType, NotificationGroupBy groupBy,
                                                     QHash<QString, bool>& collapsedGroups,
                                                     const GroupingClock& clock) {
  const QString source = userType == NotificationUserType::admin ? QStringLiteral("8") : QStringLiteral("2");
  QList<NotificationGroup> groups;
  // Maps a group name to its position in groups, which keeps first-seen order while sparing a
  // search through the list for each message.
  QHash<QString, qsizetype> indexOf;
  for (const auto& message : messages) {
    if (groupingDataText(*message, "alert_source_id") != source) continue;
    QString name;
    switch (groupBy) {
      case NotificationGroupBy::time: name = dayGroupOf(groupingDataText(*message, "created_time"), clock); break;
      case NotificationGroupBy::alertType: name = groupingDataText(*message, "notification_type_name"); break;
      case NotificationGroupBy::deviceName: name = groupingDataText(*message, "device_name"); break;
      case NotificationGroupBy::deviceType: name = groupingDataText(*message, "device_type_name"); break;
      case NotificationGroupBy::interface: name = groupingDataText(*message, "interface_name"); break;
    }
    // Messages whose field is empty share one group instead of getting a nameless header.
    if (name.isEmpty()) name = QStringLiteral("Unknown");
    auto found = indexOf.constFind(name);
    if (found == indexOf.cend()) {
      // The size is read before the append, so it is the index the new group is about to get: the
      // third name is stored with 2.
      found = indexOf.insert(name, groups.size());
      groups.append({name, {}});
      // Only unseen names are added, so a group the user has expanded stays expanded when the list
      // is rebuilt.
      if (!collapsedGroups.contains(name)) collapsedGroups.insert(name, true);
    }
    groups[*found].messages.append(message);
  }
  for (NotificationGroup& group : groups) {
    if (!collapsedGroups.value(group.name)) continue;
    // The ids are compared as texts, so "10" comes before "9"; equal ids keep their incoming
    // order. Expanded groups skip this and keep the order of the input.
    std::stable_sort(group.messages.begin(), group.messages.end(), [](const auto& a, const auto& b) {
      return groupingDataText(*a, "notification_id") < groupingDataText(*b, "notification_id");
    });
  }
  return groups;
}
