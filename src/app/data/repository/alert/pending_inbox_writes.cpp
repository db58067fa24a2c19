/*
 * Turns single writes to the inbox and the alert box into small JSON files and plays them back
 * against the boxes. keep() encodes a write and files it under its arrival number; applyKept()
 * goes through those files in order, decodes each, hands it to apply() and then removes it.
 * encode() and decode() must agree on keys and kinds, since a file may be read by a later run of
 * the program. Nothing here takes the gate: the caller must hold it until apply() or applyKept()
 * has ended, as both can suspend halfway through their work.
 */
#include "app/data/repository/alert/pending_inbox_writes.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <limits>
#include <utility>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "app/data/shared/arrival_files.h"
#include "helpers/box_functions.h"
#include "platform/private_file.h"

namespace {

Q_LOGGING_CATEGORY(lcPending, "veltrane.alerts")

using Json = nlohmann::ordered_json;
using Write = PendingInboxWrites::Write;

// keep() names its files with this and applyKept() lists by it; files kept under another suffix
// would not be found.
constexpr const char* kSuffix = ".write";
// Far above a deletion of every message of a large inbox; a longer file is none of ours.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// None for a missing key or another type; the type is tested before get(), which would throw on a
// mismatch.
std::optional<QString> textOf(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> flagOf(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace

Write Write::flags(const QString& messageId, bool isViewed, bool isFocused) {
  Write write;
  write.messageId = messageId;
  write.isViewed = isViewed;
  write.isFocused = isFocused;
  return write;
}

Write Write::deletion(QStringList messageIds) {
  Write write;
  write.kind = Kind::Delete;
  write.messageIds = std::move(messageIds);
  return write;
}

// decode() takes ids from 1 to 4294967295 only, so an id outside that range would not come back
// from its file.
Write Write::alertGone(qint64 alertId) {
  Write write;
  write.kind = Kind::AlertGone;
  write.alertId = alertId;
  return write;
}

// Only the box name is lower-cased, the store folder keeps its case: "/data/Store" and "Inbox"
// give "/data/Store/inbox.pending".
QString PendingInboxWrites::folderFor(const QString& storeFolder, const QString& boxName) {
  return QDir(storeFolder).filePath(boxName.toLower() + QStringLiteral(".pending"));
}

QByteArray PendingInboxWrites::encode(const Write& write) {
  Json json;
  switch (write.kind) {
    case Write::Kind::Flags:
      json = {{"write", "flags"},
              {"messageId", write.messageId.toStdString()},
              {"isViewed", write.isViewed},
              {"isFocused", write.isFocused}};
      break;
    case Write::Kind::Delete: {
      // An array from the start: a default Json with nothing pushed would be written as null,
      // which decode() refuses.
      Json ids = Json::array();
      for (const QString& id : write.messageIds) ids.push_back(id.toStdString());
      json = {{"write", "delete"}, {"messageIds", std::move(ids)}};
      break;
    }
    case Write::Kind::AlertGone: json = {{"write", "alertGone"}, {"alertId", write.alertId}}; break;
  }
  return QByteArray::fromStdString(json.dump());
}

std::optional<Write> PendingInboxWrites::decode(const QByteArray& bytes) {
  // With exceptions off, broken JSON gives a discarded value; that is no object, so the next line
  // answers none.
  const Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto kind = textOf(json, "write");
  if (!kind) return std::nullopt;
  if (*kind == QLatin1String("flags")) {
    const auto messageId = textOf(json, "messageId");
    const auto isViewed = flagOf(json, "isViewed");
    const auto isFocused = flagOf(json, "isFocused");
    if (!messageId || messageId->isEmpty() || !isViewed || !isFocused) return std::nullopt;
    return Write::flags(*messageId, *isViewed, *isFocused);
  }
  if (*kind == QLatin1String("delete")) {
    const auto ids = json.find("messageIds");
    if (ids == json.end() || !ids->is_array()) return std::nullopt;
    QStringList messageIds;
    for (const Json& id : *ids) {
      if (!id.is_string() || id.get_ref<const std::string&>().empty()) return std::nullopt;
      messageIds.append(QString::fromStdString(id.get<std::string>()));
    }
    return Write::deletion(std::move(messageIds));
  }
  if (*kind == QLatin1String("alertGone")) {
    // get<qint64>() turns an unsigned number above the signed range negative, so the test against
    // 0 refuses it too: 4294967295 passes, 4294967296 and 18446744073709551615 (read as -1) do
    // not.
    const auto id = json.find("alertId");
    // Alert ids are unsigned 32-bit in the store.
    if (id == json.end() || !id->is_number_integer() || id->get<qint64>() <= 0 ||
        id->get<qint64>() > qint64(std::numeric_limits<quint32>::max()))
      return std::nullopt;
    return Write::alertGone(id->get<qint64>());
  }
  return std::nullopt;
}

QString PendingInboxWrites::keep(const QString& folder, qint64 arrival, const Write& write) {
  const QString path = ArrivalFiles::write(folder, arrival, QLatin1String(kSuffix), encode(write));
  if (path.isEmpty()) qCWarning(lcPending) << "A write to the inbox could not be kept until its turn in" << folder;
  return path;
}

// The write and the boxes come by value, so the coroutine holds its own copies while it is
// suspended. A closed box or a message no longer there ends it without an error, which the caller
// cannot tell from a write carried out.
QCoro::Task<> PendingInboxWrites::apply(Write write, std::shared_ptr<AppRemoteMessageModelBox> inbox,
                                        std::shared_ptr<UserAlertNotificationModelBox> alerts) {
  switch (write.kind) {
    case Write::Kind::Flags: {
      if (!inbox->isOpen()) co_return;
      // Whoever's message it is: the session may have changed since. Written even when the flags
      // look set: the store hands out the very record the screens hold and change before the turn.
      const auto stored = readableValue(*inbox->box(), boxstore::Key(write.messageId)).as<AppRemoteMessageModel>();
      if (!stored) co_return;
      stored->isViewed = write.isViewed;
      stored->isFocused = write.isFocused;
      co_await inbox->putData(stored);
      co_return;
    }
    case Write::Kind::Delete: {
      if (!inbox->isOpen()) co_return;
      // Only the ids the inbox still holds: a second application finds none and skips deleteAll(),
      // but still runs updateCount().
      std::vector<boxstore::Key> keys;
      keys.reserve(std::size_t(write.messageIds.size()));
      for (const QString& messageId : std::as_const(write.messageIds))
        if (inbox->box()->containsKey(boxstore::Key(messageId))) keys.emplace_back(messageId);
      if (!keys.empty()) inbox->deleteAll(keys);
      co_await inbox->updateCount();
      co_return;
    }
    case Write::Kind::AlertGone:
      if (alerts->isOpen() && alerts->isExist(idKey(write.alertId))) alerts->deleteData(idKey(write.alertId));
      co_return;
  }
}

QCoro::Task<> PendingInboxWrites::applyKept(QString folder, std::optional<QString> through,
                                            std::shared_ptr<AppRemoteMessageModelBox> inbox,
                                            std::shared_ptr<UserAlertNotificationModelBox> alerts) {
  // Tested before the loop because apply() returns normally on a closed box; the file would then
  // be removed with its write undone.
  if (!inbox->isOpen() || !alerts->isOpen()) co_return;
  // The order decides the result: of two flag writes to one message, viewed false and then viewed
  // true, the later must be applied last or the older state would return.
  for (const QString& path : ArrivalFiles::inOrder(folder, QLatin1String(kSuffix), through)) {
    const platform::FileRead read = platform::readRegularFile(path, kMaxFileBytes);
    if (read.missing) continue;
    const std::optional<Write> write = read.ok() ? decode(read.bytes) : std::nullopt;
    if (!write) {
      qCWarning(lcPending) << "A kept write to the inbox could not be read:" << path << read.error;
      // The loop goes on after this, so one unreadable file does not hold back the writes kept
      // after it.
      platform::setAside(path, QStringLiteral("unreadable"));
      continue;
    }
    co_await apply(*write, inbox, alerts);
    // Applied before its file goes: a quit in between only applies it again.
    if (!QFile::remove(path)) qCWarning(lcPending) << "Could not remove the applied write" << path;
  }
}
