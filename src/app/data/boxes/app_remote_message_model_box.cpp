#include "app/data/boxes/app_remote_message_model_box.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QSet>

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include "app/core/controller/detached_task.h"
#include "boxstore/box.h"
#include "platform/launcher_badge.h"
#include "platform/platform.h"
#include "reactive/container.h"

namespace {

const boxstore::Value* dataValue(const AppRemoteMessageModel& message, QLatin1String key) {
  for (const auto& [k, v] : message.data)
    if (k.kind() == boxstore::Value::Kind::Text && k.toText() == key) return &v;
  return nullptr;
}

// A data value that is a decimal integer (as text or as a number), else none.
std::optional<qint64> dataInteger(const AppRemoteMessageModel& message, QLatin1String key) {
  const boxstore::Value* value = dataValue(message, key);
  if (!value) return std::nullopt;
  if (value->isInt()) return value->toInt();
  if (value->kind() != boxstore::Value::Kind::Text) return std::nullopt;
  bool ok = false;
  const qint64 number = value->toText().trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(number) : std::nullopt;
}

QString createdTime(const AppRemoteMessageModel& message) {
  const boxstore::Value* value = dataValue(message, QLatin1String("created_time"));
  return value && value->kind() == boxstore::Value::Kind::Text ? value->toText() : QString();
}

// A message without a "user_id" belongs to nobody signed in (the view of user 0).
bool belongsTo(const AppRemoteMessageModel& message, qint64 userId) {
  if (!dataValue(message, QLatin1String("user_id"))) return userId == 0;
  const auto owner = dataInteger(message, QLatin1String("user_id"));
  return owner && *owner == userId;
}

// Ends listening to a box when the frame that listens ends, however it ends.
struct Listening {
  std::shared_ptr<boxstore::Box> box;
  int handle;
  ~Listening() { box->unlisten(handle); }
};

}  // namespace

AppRemoteMessageModelBox::AppRemoteMessageModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("AppRemoteMessageModelBoxV4_"), std::move(preferences)) {}

bool AppRemoteMessageModelBox::isVisible(const AppRemoteMessageModel& record) const {
  return belongsTo(record, storedUserId());
}

QList<AppRemoteMessageModelBox::Record> AppRemoteMessageModelBox::messagesOf(const boxstore::Box& box, qint64 userId) {
  QList<Record> out;
  for (const boxstore::Value& value : box.values())
    if (Record record = value.as<AppRemoteMessageModel>(); record && belongsTo(*record, userId)) out.append(record);
  return out;
}

QList<AppRemoteMessageModelBox::Record> AppRemoteMessageModelBox::sortedByCreatedTime(QList<Record> messages) {
  // Each message's time is looked up once, not at every comparison: tens of thousands of
  // messages sorted by lookups held the screen for a fifth of a second.
  std::vector<std::pair<QString, qsizetype>> keyed;
  keyed.reserve(std::size_t(messages.size()));
  for (qsizetype i = 0; i < messages.size(); ++i) keyed.emplace_back(createdTime(*messages[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QList<Record> sorted;
  sorted.reserve(messages.size());
  for (const auto& [time, index] : keyed) sorted.append(std::move(messages[index]));
  return sorted;
}

qint64 AppRemoteMessageModelBox::notificationIdOf(const AppRemoteMessageModel& message) {
  return dataInteger(message, QLatin1String("notification_id")).value_or(0);
}

int AppRemoteMessageModelBox::typeOf(const AppRemoteMessageModel& message) {
  return int(dataInteger(message, QLatin1String("notification_type")).value_or(0));
}

QString AppRemoteMessageModelBox::dataTextOf(const AppRemoteMessageModel& message, QLatin1String key) {
  const boxstore::Value* value = dataValue(message, key);
  if (!value) return {};
  if (value->isInt()) return QString::number(value->toInt());
  return value->kind() == boxstore::Value::Kind::Text ? value->toText() : QString();
}

int AppRemoteMessageModelBox::unViewedCountOf(const QList<Record>& messages) {
  return int(std::count_if(messages.begin(), messages.end(), [](const Record& m) { return !m->isViewed; }));
}

bool AppRemoteMessageModelBox::addTo(boxstore::Box& box, qint64 userId, const Record& message) {
  // A message without a readable id is no copy of anything: it is kept.
  if (const auto id = dataInteger(*message, QLatin1String("notification_id"))) {
    for (const Record& stored : messagesOf(box, userId))
      if (dataInteger(*stored, QLatin1String("notification_id")) == id) return false;
  }
  box.put(boxstore::Key(message->messageId), boxstore::Value::object(message));
  return true;
}

std::optional<QSet<qint64>> AppRemoteMessageModelBox::distinctIdsOf(const std::vector<boxstore::Value>& values,
                                                                    qint64 userId) {
  QSet<qint64> held;
  held.reserve(qsizetype(values.size()));
  for (const boxstore::Value& value : values) {
    const Record stored = value.as<AppRemoteMessageModel>();
    if (!stored || !belongsTo(*stored, userId)) continue;
    const auto id = dataInteger(*stored, QLatin1String("notification_id"));
    if (!id) continue;
    if (held.contains(*id)) return std::nullopt;
    held.insert(*id);
  }
  return held;
}

std::vector<std::pair<boxstore::Key, boxstore::Value>> AppRemoteMessageModelBox::newEntriesOf(
    const boxstore::Box& box, qint64 userId, const QList<Record>& messages) {
  QSet<qint64> held;
  for (const boxstore::Value& value : box.values()) addHeldId(held, value, userId);
  return entriesNotHeld(std::move(held), messages);
}

void AppRemoteMessageModelBox::addHeldId(QSet<qint64>& held, const boxstore::Value& value, qint64 userId) {
  if (const Record stored = value.as<AppRemoteMessageModel>(); stored && belongsTo(*stored, userId))
    if (const auto id = dataInteger(*stored, QLatin1String("notification_id"))) held.insert(*id);
}

std::vector<std::pair<boxstore::Key, boxstore::Value>> AppRemoteMessageModelBox::entriesNotHeld(
    QSet<qint64> held, const QList<Record>& messages) {
  std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
  entries.reserve(std::size_t(messages.size()));
  for (const Record& message : messages) {
    if (const auto id = dataInteger(*message, QLatin1String("notification_id"))) {
      if (held.contains(*id)) continue;
      held.insert(*id);
    }
    entries.emplace_back(boxstore::Key(message->messageId), boxstore::Value::object(message));
  }
  return entries;
}

QList<AppRemoteMessageModelBox::Record> AppRemoteMessageModelBox::getList() const {
  return sortedByCreatedTime(getIterable());
}

int AppRemoteMessageModelBox::unViewedCount() const { return unViewedCountOf(getIterable()); }

QCoro::Task<> AppRemoteMessageModelBox::updateCount() const {
  if (!platform::isPhone()) co_return;
  std::shared_ptr<platform::LauncherBadge> badge = launcherBadge;
  if (!badge) badge = reactive::Container::instance().findIfRegistered<platform::LauncherBadge>();
  if (badge && badge->isSupported()) badge->setCount(unViewedCount());
}

QList<qint64> AppRemoteMessageModelBox::getLocalNotificationIds() const {
  QList<qint64> ids;
  for (const Record& message : getList())
    if (const auto id = dataInteger(*message, QLatin1String("notification_id"))) ids.append(*id);
  return ids;
}

QCoro::Task<bool> AppRemoteMessageModelBox::addData(Record message) {
  const bool stored = addTo(openedBox(), storedUserId(), message);
  if (!stored) co_await updateCount();
  co_return stored;
}

QCoro::Task<int> AppRemoteMessageModelBox::addAllData(QList<Record> messages) {
  return addAllData(std::move(messages), storedUserId());
}

QCoro::Task<int> AppRemoteMessageModelBox::addAllData(QList<Record> messages, qint64 userId) {
  // The caller holds this wrapper; the frame holds the box, which stays valid across the turns
  // even if the wrapper opens another one meanwhile.
  const std::shared_ptr<boxstore::Box> box = RecordBox::box();
  openedBox();  // throws when the box is not open
  // The user's ids stored while the worker reads the box as it was: heard here, on this thread.
  QSet<qint64> heard;
  const Listening listening{box, box->listen([&heard, userId](const boxstore::BoxEvent& event) {
                              if (event.value) addHeldId(heard, *event.value, userId);
                            })};
  // The worker owns its snapshot of the box's values and its copy of the list; it only reads the
  // records, whose data nobody changes once made.
  const QFuture<std::vector<std::pair<boxstore::Key, boxstore::Value>>> reading =
      QtConcurrent::run([values = box->values(), userId, messages] {
        QSet<qint64> held;
        held.reserve(qsizetype(values.size()));
        for (const boxstore::Value& value : values) addHeldId(held, value, userId);
        return entriesNotHeld(std::move(held), messages);
      });
  // The frame resumes on this thread with the entries, which the worker no longer touches.
  auto entries = co_await reading;
  if (!heard.isEmpty())
    std::erase_if(entries, [&heard](const std::pair<boxstore::Key, boxstore::Value>& entry) {
      const Record message = entry.second.as<AppRemoteMessageModel>();
      const auto id = message ? dataInteger(*message, QLatin1String("notification_id")) : std::nullopt;
      return id && heard.contains(*id);
    });
  const std::size_t stored = entries.size();
  co_await putAllInSlices(box, std::move(entries), bytesPerWrite);
  if (qsizetype(stored) < messages.size()) co_await updateCount();
  co_return int(stored);
}

QCoro::Task<> AppRemoteMessageModelBox::putData(Record message) {
  putAt(boxstore::Key(message->messageId), message);
  co_await updateCount();
}

QCoro::Task<> AppRemoteMessageModelBox::updateView(Record message) {
  message->isViewed = true;
  co_await putData(message);
}

void AppRemoteMessageModelBox::setFocused(const Record& message) {
  message->isFocused = true;
  // Not waited for; a write that fails (a closed box) is logged, not lost.
  startDetached(putData(message));
}

void AppRemoteMessageModelBox::removeAllFocused(const Record& message) {
  message->isFocused = false;
  startDetached(putData(message));
}

QList<AppRemoteMessageModelBox::Record> AppRemoteMessageModelBox::getFocused() const {
  QList<Record> focused;
  for (const Record& message : getList())
    if (message->isFocused) focused.append(message);
  return focused;
}

QCoro::Task<> AppRemoteMessageModelBox::deleteData(QString messageId) {
  RecordBox::deleteData(boxstore::Key(messageId));
  co_await updateCount();
}

QCoro::Task<> AppRemoteMessageModelBox::clearData() {
  clearReleasingOnWorker(openedBox());
  co_await updateCount();
}
