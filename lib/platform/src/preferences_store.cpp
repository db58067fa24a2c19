#include "platform/preferences_store.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

#include "platform/folders.h"
#include "platform/private_file.h"

namespace platform {

struct PreferencesStore::Data {
  QString path;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

namespace {
std::string utf8(const QString& text) { return text.toStdString(); }

nlohmann::ordered_json load(const QString& path) {
  QFile file(path);
  if (!file.exists()) return nlohmann::ordered_json::object();
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    file.close();
    auto parsed = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_object()) return parsed;
  }
  qWarning("Preferences file %s is unreadable; starting empty", qPrintable(path));
  setAside(path, QStringLiteral("corrupt"));
  return nlohmann::ordered_json::object();
}
}  // namespace

PreferencesStore::PreferencesStore(const QString& filePath) : d_(std::make_unique<Data>()) {
  d_->path = filePath.isEmpty() ? QDir(applicationSupportDir()).filePath("preferences.json") : filePath;
  ensurePrivateDir(QFileInfo(d_->path).absolutePath());
  d_->values = load(d_->path);
  if (QFile::exists(d_->path) && !isPrivateFile(d_->path))
    QFile::setPermissions(d_->path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::filePath() const { return d_->path; }

std::optional<QString> PreferencesStore::getString(const QString& key) const {
  const auto it = d_->values.find(utf8(key));
  if (it == d_->values.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
  const auto it = d_->values.find(utf8(key));
  if (it == d_->values.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<qint64>();
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
  const auto it = d_->values.find(utf8(key));
  if (it == d_->values.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

bool PreferencesStore::setString(const QString& key, const QString& value) {
  d_->values[utf8(key)] = utf8(value);
  return save();
}

bool PreferencesStore::setInt(const QString& key, qint64 value) {
  d_->values[utf8(key)] = value;
  return save();
}

bool PreferencesStore::setBool(const QString& key, bool value) {
  d_->values[utf8(key)] = value;
  return save();
}

bool PreferencesStore::remove(const QString& key) {
  if (d_->values.erase(utf8(key)) == 0) return true;
  return save();
}

bool PreferencesStore::clear() {
  d_->values = nlohmann::ordered_json::object();
  return save();
}

bool PreferencesStore::containsKey(const QString& key) const { return d_->values.contains(utf8(key)); }

QStringList PreferencesStore::keys() const {
  QStringList result;
  for (const auto& item : d_->values.items()) result.append(QString::fromStdString(item.key()));
  return result;
}

bool PreferencesStore::save() { return writePrivateFile(d_->path, QByteArray::fromStdString(d_->values.dump(1))); }

}  // namespace platform
