#include "notification/remote_message_handover.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QUuid>
#include <nlohmann/json.hpp>

#include "app/data/boxes/app_remote_message_model_box.h"
#include "boxstore/box_error.h"
#include "platform/private_file.h"

namespace {

Q_LOGGING_CATEGORY(lcHandover, "veltrane.push")

using Json = nlohmann::ordered_json;

constexpr const char* kSuffix = ".message";

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

QString RemoteMessageHandover::folderFor(const QString& storeFolder, const QString& boxName) {
  return QDir(storeFolder).filePath(boxName.toLower() + QStringLiteral(".handover"));
}

QByteArray RemoteMessageHandover::encode(const AppRemoteMessageModel& message) {
  Json data = Json::object();
  for (const auto& [key, value] : message.data) {
    if (key.kind() != boxstore::Value::Kind::Text) continue;
    try {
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
  const Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!json.is_object()) return nullptr;
  const auto textOf = [&json](const char* key) -> std::optional<QString> {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
  };
  const auto title = textOf("title");
  const auto body = textOf("body");
  const auto messageId = textOf("messageId");
  const auto data = json.find("data");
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
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if (!it->is_boolean()) return std::nullopt;
    return it->get<bool>();
  };
  const auto isViewed = flagOf("isViewed");
  const auto isFocused = flagOf("isFocused");
  if (!isViewed || !isFocused) return nullptr;
  message->isViewed = *isViewed;
  message->isFocused = *isFocused;
  return message;
}

bool RemoteMessageHandover::write(const QString& folder, const AppRemoteMessageModel& message) {
  if (!platform::ensurePrivateDir(folder)) return false;
  // Named by arrival, so the drain keeps the order; the id part keeps names apart. The
  // message's own id never becomes part of a path.
  const QString name = QStringLiteral("%1-%2%3")
                           .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                           .arg(QUuid::createUuid().toString(QUuid::Id128))
                           .arg(QLatin1String(kSuffix));
  return platform::writePrivateFile(QDir(folder).filePath(name), encode(message));
}

QCoro::Task<int> RemoteMessageHandover::drainInto(std::shared_ptr<AppRemoteMessageModelBox> inbox, QString folder) {
  int taken = 0;
  if (!inbox->isOpen()) co_return taken;
  // Only finished files carry the suffix; a file still being written has a temporary name.
  const QStringList names =
      QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    std::shared_ptr<AppRemoteMessageModel> message;
    if (file.open(QIODevice::ReadOnly)) message = decode(file.readAll());
    file.close();
    if (!message) {
      qCWarning(lcHandover) << "A handed-over push message could not be read:" << path;
      platform::setAside(path, QStringLiteral("unreadable"));
      continue;
    }
    co_await inbox->addData(message);
    // Stored (or found stored) before its file goes: a crash in between only repeats it,
    // and the duplicate rule keeps the repeat out.
    if (!QFile::remove(path)) qCWarning(lcHandover) << "Could not remove the handed-over message" << path;
    ++taken;
  }
  co_return taken;
}
