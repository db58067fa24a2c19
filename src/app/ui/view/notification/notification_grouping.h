#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

#include "app/constants/notification_group_by.h"
#include "app/constants/notification_user_type.h"

class AppRemoteMessageModel;

// One named group of a tab's messages.
struct NotificationGroup {
  QString name;
  QList<std::shared_ptr<AppRemoteMessageModel>> messages;
};

// The clock of the day groups: now on the device, the device's offset from UTC and the user's
// time zone (gUserTimezone), all in minutes east of UTC.
struct GroupingClock {
  QDateTime now;
  int deviceOffsetMinutes = 0;
  qint64 userTimezoneMinutes = 240;

  // The device's clock and offset, the signed-in user's time zone.
  static GroupingClock current();
};

// "Today", "Yesterday" or "Older" for a server time stamp (the user's wall-clock time). A text
// that is no date-time is "Older".
QString dayGroupOf(const QString& createdTime, const GroupingClock& clock);

// The messages of the chosen source ("2" user, "8" admin) in named groups, in the order their
// names first occur. A name met for the first time enters `collapsedGroups` collapsed; a
// collapsed group lists its messages by "notification_id" compared as texts.
QList<NotificationGroup> categorizeTimeNotifications(const QList<std::shared_ptr<AppRemoteMessageModel>>& messages,
                                                     NotificationUserType userType, NotificationGroupBy groupBy,
                                                     QHash<QString, bool>& collapsedGroups, const GroupingClock& clock);
