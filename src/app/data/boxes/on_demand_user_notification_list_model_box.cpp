/*
 * Caches notification headers per user and type, and keeps each header's latest report and history
 * count up to date. Reads go through the user's view and then narrow by type, while single-header
 * updates fetch by key, change the record and store it whole through putData. Those updates never
 * create a header: one that is absent or belongs to another user is left alone.
 */
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QSet>

#include "app/data/model/dashboard/user_dashboard_model.h"

OnDemandUserNotificationListModelBox::OnDemandUserNotificationListModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_"), std::move(preferences)) {}

void OnDemandUserNotificationListModelBox::putData(const Record& record) {
  // This changes the caller's own object too, so a refreshing mark shown from the same record goes
  // out on every store.
  record->isRefreshing = false;
  putAt(idKey(record->notificationId), record);
}

bool OnDemandUserNotificationListModelBox::isVisible(const OnDemandUserNotificationListModel& record) const {
  return record.userId == storedUserId();
}

int OnDemandUserNotificationListModelBox::getCounts(int typeId) const {
  // The records hold the type as text, so the number is converted once and compared exactly: 7
  // matches "7" but not "07".
  const QString type = QString::number(typeId);
  const QList<Record> view = getIterable();
  return int(std::count_if(view.cbegin(), view.cend(), [&](const Record& record) { return record->typeId == type; }));
}

qint64 OnDemandUserNotificationListModelBox::getLastNotificationId(int typeId) const {
  const QString type = QString::number(typeId);
  const QList<Record> view = getIterable();
  for (auto it = view.crbegin(); it != view.crend(); ++it)
    if ((*it)->typeId == type) return (*it)->notificationId;
  return 0;
}

QList<OnDemandUserNotificationListModelBox::Record> OnDemandUserNotificationListModelBox::getList(int typeId) const {
  const QString type = QString::number(typeId);
  QList<Record> headers = getIterable();
  headers.removeIf([&](const Record& h) { return h->typeId != type; });
  // Reverses the ascending key order of the view: ids 4, 9, 12 come out as 12, 9, 4.
  std::stable_sort(headers.begin(), headers.end(),
                   [](const Record& a, const Record& b) { return a->notificationId > b->notificationId; });
  return headers;
}

bool OnDemandUserNotificationListModelBox::isNotEmpty(int typeId) const { return getCounts(typeId) > 0; }

// With 1, 2, 3 stored and 2, 3, 4 given, it writes 2, 3, 4 and then deletes 1. An empty list
// removes all the user's headers of the type.
void OnDemandUserNotificationListModelBox::replaceBoxData(int typeId, const QList<Record>& headers) {
  std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
  entries.reserve(std::size_t(headers.size()));
  QSet<qint64> kept;
  for (const Record& header : headers) {
    header->isRefreshing = false;
    entries.emplace_back(idKey(header->notificationId), boxstore::Value::object(header));
    kept.insert(header->notificationId);
  }
  // The new set in one write first: a header that cannot be written leaves the old set as it was.
  putAllAt(entries);
  // The list is read again after the write and so includes the new headers; the kept ids protect
  // them from deletion. Other types and other users' headers are not in that list and stay.
  std::vector<boxstore::Key> gone;
  for (const Record& header : getList(typeId))
    if (!kept.contains(header->notificationId)) gone.push_back(idKey(header->notificationId));
  deleteAll(gone);
}

qint64 OnDemandUserNotificationListModelBox::getCountUserNotifications(qint64 notificationId) const {
  const Record header = getData(idKey(notificationId));
  return header ? header->countUserNotifications : 0;
}

void OnDemandUserNotificationListModelBox::decreaseHistoryCount(qint64 notificationId) {
  // On a closed box getData gives null, so this does nothing instead of throwing.
  if (const Record header = getData(idKey(notificationId))) {
    header->countUserNotifications -= 1;
    putData(header);
  }
}

void OnDemandUserNotificationListModelBox::updateLastData(const UserDashboardModel& report) {
  const Record header = getData(idKey(report.notificationId));
  if (!header) return;
  header->lastNotificationTime = report.createdTime;
  header->lastUserNotificationId = report.userNotificationId;
  header->lastImage = report.lastImage;
  header->isChartData = report.isChartData;
  header->chartData = report.chartData;
  header->chartSampleData = report.chartSampleData;
  // Call this once per report: the same report passed twice counts twice.
  header->countUserNotifications += 1;
  putData(header);
}
