#include "platform/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <map>
#include <type_traits>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/folders.h"
#include "platform/private_file.h"

namespace platform {

namespace {
// A text this long goes to a file of its own, written once when it is set: otherwise every
// later change of a small value would rewrite it too (a profile picture is megabytes).
constexpr std::size_t kOwnFileBytes = 16 * 1024;
// The key that marks a value kept in a file of its own; the file lies beside the preferences.
constexpr const char* kStoredIn = "stored_in";

std::string utf8(const QString& text) { return text.toStdString(); }
}  // namespace

struct PreferencesStore::Data {
  QString path;
  FileWriter writeFile;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // The long texts as they are on disk: key → the file (beside the preferences) holding it.
  std::map<std::string, QString> ownFiles;

  QDir folder() const { return QFileInfo(path).absoluteDir(); }
  QString ownFilePrefix() const { return QFileInfo(path).fileName() + QStringLiteral(".value-"); }

  void load();
  void readOwnFiles();
  bool save();
  // Deletes the files of long texts that the preferences no longer name.
  void removeUnnamedOwnFiles() const;
};

void PreferencesStore::Data::load() {
  QFile file(path);
  if (!file.exists()) return;
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = file.readAll();
    file.close();
    auto parsed = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_object()) {
      values = std::move(parsed);
      readOwnFiles();
      return;
    }
  }
  qWarning("Preferences file %s is unreadable; starting empty", qPrintable(path));
  setAside(path, QStringLiteral("corrupt"));
}

void PreferencesStore::Data::readOwnFiles() {
  for (auto it = values.begin(); it != values.end();) {
    if (!it->is_object()) {
      ++it;
      continue;
    }
    const auto named = it->find(kStoredIn);
    const QString name =
        named != it->end() && named->is_string() ? QString::fromStdString(named->get<std::string>()) : QString();
    // Only a file of this store, never a path elsewhere.
    const bool ours = name.startsWith(ownFilePrefix()) && !name.contains(QLatin1Char('/'));
    QFile own(folder().filePath(name));
    if (ours && own.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = own.readAll();
      ownFiles[it.key()] = name;
      *it = bytes.toStdString();
      ++it;
      continue;
    }
    qWarning("Preference %s is unreadable; it reads as absent", it.key().c_str());
    it = values.erase(it);
  }
  removeUnnamedOwnFiles();
}

bool PreferencesStore::Data::save() {
  nlohmann::ordered_json onDisk = nlohmann::ordered_json::object();
  std::map<std::string, QString> written;
  bool ok = true;
  for (const auto& item : values.items()) {
    const auto& value = item.value();
    if (!value.is_string() || value.get_ref<const std::string&>().size() < kOwnFileBytes) {
      onDisk[item.key()] = value;
      continue;
    }
    QString name;
    if (const auto known = ownFiles.find(item.key()); known != ownFiles.end() && folder().exists(known->second))
      name = known->second;
    if (name.isEmpty()) {
      name = ownFilePrefix() + QUuid::createUuid().toString(QUuid::WithoutBraces);
      if (!writeFile(folder().filePath(name), QByteArray::fromStdString(value.get<std::string>()))) {
        ok = false;
        break;
      }
    }
    written[item.key()] = name;
    onDisk[item.key()] = nlohmann::ordered_json{{kStoredIn, utf8(name)}};
  }
  // The long texts' files are complete before the preferences name them.
  ok = ok && writeFile(path, QByteArray::fromStdString(onDisk.dump(1)));
  if (!ok) {
    // The file on disk still names the old ones; drop only what this attempt wrote.
    for (const auto& [key, name] : written) {
      const auto known = ownFiles.find(key);
      if (known == ownFiles.end() || known->second != name) QFile::remove(folder().filePath(name));
    }
    return false;
  }
  ownFiles = std::move(written);
  removeUnnamedOwnFiles();
  return true;
}

void PreferencesStore::Data::removeUnnamedOwnFiles() const {
  const QDir dir = folder();
  for (const QString& name : dir.entryList({ownFilePrefix() + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
    bool named = false;
    for (const auto& [key, own] : ownFiles) named = named || own == name;
    if (!named) QFile::remove(dir.filePath(name));
  }
}

PreferencesStore::PreferencesStore(const QString& filePath, FileWriter writeFile) : d_(std::make_unique<Data>()) {
  d_->path = filePath.isEmpty() ? QDir(applicationSupportDir()).filePath("preferences.json") : filePath;
  d_->writeFile = writeFile ? std::move(writeFile) : FileWriter(writePrivateFile);
  ensurePrivateDir(QFileInfo(d_->path).absolutePath());
  d_->load();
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

bool PreferencesStore::setString(const QString& key, const QString& value) { return setValues({{key, value}}); }

bool PreferencesStore::setInt(const QString& key, qint64 value) { return setValues({{key, value}}); }

bool PreferencesStore::setBool(const QString& key, bool value) { return setValues({{key, value}}); }

bool PreferencesStore::setValues(const std::vector<std::pair<QString, Value>>& values) {
  // What a refused write puts back: each key's old value (none when it was absent) and file.
  std::vector<std::pair<std::string, std::optional<nlohmann::ordered_json>>> previous;
  const std::map<std::string, QString> previousOwnFiles = d_->ownFiles;
  for (const auto& [key, value] : values) {
    const std::string name = utf8(key);
    const auto old = d_->values.find(name);
    previous.emplace_back(name, old == d_->values.end() ? std::nullopt : std::optional(*old));
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>) d_->values[name] = utf8(v);
          else d_->values[name] = v;
        },
        value);
    // A changed long text gets a new file; the old one goes once nothing names it.
    d_->ownFiles.erase(name);
  }
  if (save()) return true;
  // Backwards, so a key given twice ends with the value it had before the first.
  for (auto it = previous.rbegin(); it != previous.rend(); ++it) {
    if (it->second) d_->values[it->first] = std::move(*it->second);
    else d_->values.erase(it->first);
  }
  d_->ownFiles = previousOwnFiles;
  return false;
}

bool PreferencesStore::remove(const QString& key) {
  if (!d_->values.contains(utf8(key))) return true;
  // A refused write leaves what the device keeps, in its order.
  nlohmann::ordered_json before = d_->values;
  d_->values.erase(utf8(key));
  if (save()) return true;
  d_->values = std::move(before);
  return false;
}

bool PreferencesStore::clear() {
  nlohmann::ordered_json before = std::exchange(d_->values, nlohmann::ordered_json::object());
  if (save()) return true;
  d_->values = std::move(before);
  return false;
}

bool PreferencesStore::containsKey(const QString& key) const { return d_->values.contains(utf8(key)); }

QStringList PreferencesStore::keys() const {
  QStringList result;
  for (const auto& item : d_->values.items()) result.append(QString::fromStdString(item.key()));
  return result;
}

bool PreferencesStore::save() { return d_->save(); }

}  // namespace platform
