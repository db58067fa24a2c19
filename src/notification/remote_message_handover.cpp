/*
 * Carries push messages from one holder of the inbox to another as one JSON file per message.
 * write encodes a message into the folder that folderFor names; drainInto later reads the files in
 * order, decodes them, adds them to the open inbox and deletes them. newest gives a caller the
 * bound for such a drain, so that files arriving afterwards wait for a later one. A file leaves
 * the folder's queue only after its message is stored or after it is set aside as unreadable.
 */
#include "notification/remote_message_handover.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <nlohmann/json.hpp>

#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/shared/arrival_files.h"
#include "boxstore/box_error.h"
#include "platform/private_file.h"

namespace {

Q_LOGGING_CATEGORY(lcHandover, "veltrane.push")

using Json = nlohmann::ordered_json;

// write, newest and drainInto share this suffix; files written under another one would not be
// found.
constexpr const char* kSuffix = ".message";

// The JSON library expects UTF-8 and throws on dumping anything else; toStdString delivers UTF-8.
std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

QString RemoteMessageHandover::folderFor(const QString& storeFolder, const QString& boxName) {
  // For the folder "/data" and the box "Inbox_7" this gives "/data/inbox_7.handover". Writer and
  // drainer must pass the same pair to meet in one folder.
  return QDir(storeFolder).filePath(boxName.toLower() + QStringLiteral(".handover"));
}

QByteArray RemoteMessageHandover::encode(const AppRemoteMessageModel& message) {
  Json data = Json::object();
  for (const auto& [key, value] : message.data) {
    // JSON object keys are texts, so an entry with a key of another kind is left out.
    if (key.kind() != boxstore::Value::Kind::Text) continue;
    try {
      // The right side is evaluated first, so a value that throws leaves no null entry under its
      // key. A repeated key keeps its last value.
      data[utf8(key.toText())] = value.toJson();
    } catch (const std::exception&) {
      // Push data are texts; a value JSON cannot hold is no push data.
    }
  }
  const Json json{
      {"title", utf8(message.title)}, {"body", utf8(message.body)},     {"data", data},
      {"isViewed", message.isViewed}, {"isFocused", message.isFocused}, {"messageId", utf8(message.messageId)}};
  return QByteArray::fromStdString(json.dump());
}

std::shared_ptr<AppRemoteMessageModel> RemoteMessageHandover::decode(const QByteArray& bytes) {
  // The last argument turns exceptions off: broken JSON gives a discarded value, which is no
  // object and so ends in null.
  const Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!json.is_object()) return nullptr;
  // Keeps a missing or non-text field (nullopt) apart from an empty text, because an empty title
  // or body is valid.
  const auto textOf = [&json](const char* key) -> std::optional<QString> {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
  };
  const auto title = textOf("title");
  const auto body = textOf("body");
  const auto messageId = textOf("messageId");
  const auto data = json.find("data");
  // An empty id is refused although an empty title is not: the inbox tells messages apart by their
  // id.
  if (!title || !body || !messageId || messageId->isEmpty() || data == json.end() || !data->is_object()) return nullptr;
  auto message = std::make_shared<AppRemoteMessageModel>();
  message->title = *title;
  message->body = *body;
  message->messageId = *messageId;
  try {
    message->data = boxstore::Value::fromJson(*data).toMap();
  } catch (const boxstore::BoxError&) {
    return nullptr;  // nested deeper than a box can hold
  }
  // A flag of any other type makes the file unreadable rather than throwing out of the drain.
  const auto flagOf = [&json](const char* key) -> std::optional<bool> {
    // A missing flag counts as false, while "isViewed": 1 is a number and makes the whole file
    // unreadable.
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if (!it->is_boolean()) return std::nullopt;
    return it->get<bool>();
  };
  const auto isViewed = flagOf("isViewed");
  const auto isFocused = flagOf("isFocused");
  // Tests whether the flags could be read, not whether they are set; a flag that is false passes.
  if (!isViewed || !isFocused) return nullptr;
  message->isViewed = *isViewed;
  message->isFocused = *isFocused;
  return message;
}

QString RemoteMessageHandover::write(const QString& folder, const AppRemoteMessageModel& message, qint64 arrival) {
  const QString path = ArrivalFiles::write(folder, arrival, QLatin1String(kSuffix), encode(message));
  if (path.isEmpty()) qCWarning(lcHandover) << "A push message could not be handed over:" << message.messageId;
  return path;
}

// The paths are sorted by arrival, so the last is the newest.
std::optional<QString> RemoteMessageHandover::newest(const QString& folder) {
  const QStringList paths = ArrivalFiles::inOrder(folder, QLatin1String(kSuffix));
  if (paths.isEmpty()) return std::nullopt;
  return paths.last();
}

// The parameters are taken by value because the coroutine can suspend and outlive the caller's
// variables.
QCoro::Task<int> RemoteMessageHandover::drainInto(std::shared_ptr<AppRemoteMessageModelBox> inbox, QString folder,
                                                  std::optional<QString> through) {
  int taken = 0;
  if (!inbox->isOpen()) co_return taken;
  // The folder is listed once, before the first message is stored, so files written during the
  // drain are not part of it.
  for (const QString& path : ArrivalFiles::inOrder(folder, QLatin1String(kSuffix), through)) {
    QFile file(path);
    std::shared_ptr<AppRemoteMessageModel> message;
    // A file that cannot be opened leaves message null and takes the same path as one that cannot
    // be decoded.
    if (file.open(QIODevice::ReadOnly)) message = decode(file.readAll());
    // Closed before it is renamed or removed, which some platforms refuse for an open file.
    file.close();
    if (!message) {
      qCWarning(lcHandover) << "A handed-over push message could not be read:" << path;
      // Moved out of the way so that one bad file neither stops the messages behind it nor counts
      // as taken.
      platform::setAside(path, QStringLiteral("unreadable"));
      continue;
    }
    co_await inbox->addData(message);
    // Stored (or found stored) before its file goes: a crash in between only repeats it,
    // and the duplicate rule keeps the repeat out.
    if (!QFile::remove(path)) qCWarning(lcHandover) << "Could not remove the handed-over message" << path;
    // Counts the stored message even when its file could not be removed.
    ++taken;
  }
  co_return taken;
}
