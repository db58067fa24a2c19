#include "platform/preferences_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QUtf8StringView>
#include <QUuid>
#include <exception>
#include <map>
#include <type_traits>
#include <utility>
#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>

#include "platform/folders.h"
#include "platform/private_file.h"

namespace platform {

namespace {
// A text this long goes to a file of its own, written once when it is set: otherwise every
// later change of a small value would rewrite it too (a profile picture is megabytes).
constexpr std::size_t kOwnFileBytes = 16 * 1024;
// The key that marks a value kept in a file of its own; the file lies beside the preferences.
constexpr const char* kStoredIn = "stored_in";
// What the value file held when it was written, so that a file cut short or changed reads as
// absent rather than as another value. Files named before these were recorded have neither.
constexpr const char* kLength = "bytes";
constexpr const char* kChecksum = "sha256";
// A value file that is damaged, or that cannot be read at all (its permissions, a pipe or a device
// in its place), is kept aside under one of these reasons, never deleted.
constexpr const char* kDamaged = "damaged";
constexpr const char* kUnreadable = "unreadable";
// The value files of a preferences file that was set aside go aside beside it: they are the rest
// of what it held, for whoever restores it.
constexpr const char* kOrphaned = "orphaned";
// No file the store reads is longer: the longest value the program keeps is a text of one server
// answer, at most 32 MiB. Past this a file is not the store's, and is not read into memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

std::string utf8(const QString& text) { return text.toStdString(); }

// Whether the value file `name` was set aside, for whoever looks into it.
bool keptAside(const QString& name) {
  for (const char* reason : {kDamaged, kUnreadable, kOrphaned})
    if (name.contains(QLatin1Char('.') + QLatin1String(reason) + QLatin1Char('-'))) return true;
  return false;
}

std::string checksum(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// The reference the preferences keep in place of a long text in the file `name`.
nlohmann::ordered_json ownFileReference(const QString& name, const QByteArray& bytes) {
  return nlohmann::ordered_json{{kStoredIn, utf8(name)}, {kLength, bytes.size()}, {kChecksum, checksum(bytes)}};
}

// Why the bytes read back from a value file are not the value its reference recorded, or empty.
QString damage(const nlohmann::ordered_json& reference, const QByteArray& bytes) {
  const auto length = reference.find(kLength);
  if (length != reference.end() && (!length->is_number_integer() || length->get<qint64>() != bytes.size()))
    return QStringLiteral("it holds %1 bytes, not %2").arg(bytes.size()).arg(QString::fromStdString(length->dump()));
  const auto sum = reference.find(kChecksum);
  if (sum != reference.end() && (!sum->is_string() || sum->get<std::string>() != checksum(bytes)))
    return QStringLiteral("its bytes changed");
  if (!QUtf8StringView(bytes).isValidUtf8()) return QStringLiteral("it is not UTF-8 text");
  return {};
}

// One write of the preferences, planned on the store's thread and run on any: the new long texts'
// files first, then the preferences naming them. It holds copies of all it writes.
struct PlannedWrite {
  struct NewFile {
    std::string key;
    QString name;
    QByteArray bytes;
  };
  QString path;
  QDir folder;
  PreferencesStore::FileWriter writeFile;
  nlohmann::ordered_json onDisk = nlohmann::ordered_json::object();
  std::vector<NewFile> newFiles;
  // Every long text's reference, the new ones once written.
  std::map<std::string, nlohmann::ordered_json> references;

  // False (logged by the writer) when a file could not be written; what this write wrote of the
  // long texts' files is then removed again, as the preferences on disk do not name it.
  bool run() {
    QStringList wrote;
    bool ok = true;
    try {
      for (const NewFile& file : newFiles) {
        const QString filePath = folder.filePath(file.name);
        if (!(ok = writeFile(filePath, file.bytes))) break;
        wrote.append(filePath);
        references[file.key] = onDisk[file.key] = ownFileReference(file.name, file.bytes);
      }
      // Text that is not UTF-8 is written replaced rather than thrown: no change of a preference
      // ends in an exception.
      ok = ok && writeFile(path, QByteArray::fromStdString(
                                     onDisk.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
    } catch (const std::exception& error) {
      qWarning("Preferences file %s could not be written: %s", qPrintable(path), error.what());
      ok = false;
    }
    if (!ok)
      for (const QString& filePath : wrote) QFile::remove(filePath);
    return ok;
  }
};
}  // namespace

struct PreferencesStore::Data {
  QString path;
  FileWriter writeFile;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // The long texts as they are on disk: key → the reference naming the file (beside the
  // preferences) that holds it, with its length and checksum.
  std::map<std::string, nlohmann::ordered_json> ownFiles;

  QDir folder() const { return QFileInfo(path).absoluteDir(); }
  QString ownFilePrefix() const { return QFileInfo(path).fileName() + QStringLiteral(".value-"); }
  static QString ownFileName(const nlohmann::ordered_json& reference) {
    return QString::fromStdString(reference.value(kStoredIn, std::string()));
  }

  // The disk's work of the writes, one at a time in the order they were asked for.
  QThreadPool writer;
  // Writes asked for so far: a background write whose number is no longer the last was followed
  // by another, which holds its values and decides what the store keeps.
  quint64 writes = 0;

  // What a refused write puts back: each key's old value (none when it was absent) and the files.
  struct Undo {
    std::vector<std::pair<std::string, std::optional<nlohmann::ordered_json>>> previous;
    std::map<std::string, nlohmann::ordered_json> ownFiles;
  };

  void load();
  void readOwnFiles();
  Undo apply(const std::vector<std::pair<QString, Value>>& changes);
  void undo(Undo&& undo);
  PlannedWrite plan() const;
  void finish(PlannedWrite&& write);
  bool save();
  // Deletes the files of long texts that the preferences no longer name.
  void removeUnnamedOwnFiles() const;
};

void PreferencesStore::Data::load() {
  const FileRead file = readRegularFile(path, kMaxFileBytes);
  if (file.missing) return;
  if (file.ok()) {
    auto parsed = nlohmann::ordered_json::parse(file.bytes.constBegin(), file.bytes.constEnd(), nullptr, false);
    if (parsed.is_object()) {
      values = std::move(parsed);
      readOwnFiles();
      return;
    }
  }
  const QString why = file.ok() ? QStringLiteral("it is not a JSON object") : file.error;
  qWarning("Preferences file %s is unreadable (%s); starting empty", qPrintable(path), qPrintable(why));
  setAside(path, QLatin1String(file.ok() ? "corrupt" : kUnreadable));
  const QDir dir = folder();
  for (const QString& name : dir.entryList({ownFilePrefix() + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
    if (!keptAside(name)) setAside(dir.filePath(name), QLatin1String(kOrphaned));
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
    QString why = QStringLiteral("it names no file of this store");
    if (ours) {
      const QString filePath = folder().filePath(name);
      const FileRead own = readRegularFile(filePath, kMaxFileBytes);
      why = own.missing ? QStringLiteral("its file is missing")
            : own.ok()  ? damage(*it, own.bytes)
                        : QStringLiteral("its file cannot be read: %1").arg(own.error);
      if (why.isEmpty()) {
        // A reference from before lengths were kept gains them at the next write.
        ownFiles[it.key()] = ownFileReference(name, own.bytes);
        *it = own.bytes.toStdString();
        ++it;
        continue;
      }
      if (!own.missing) setAside(filePath, QLatin1String(own.ok() ? kDamaged : kUnreadable));
    }
    qWarning("Preference %s is unreadable (%s); it reads as absent", it.key().c_str(), qPrintable(why));
    it = values.erase(it);
  }
  removeUnnamedOwnFiles();
}

PreferencesStore::Data::Undo PreferencesStore::Data::apply(const std::vector<std::pair<QString, Value>>& changes) {
  Undo undo{{}, ownFiles};
  for (const auto& [key, value] : changes) {
    const std::string name = utf8(key);
    const auto old = values.find(name);
    undo.previous.emplace_back(name, old == values.end() ? std::nullopt : std::optional(*old));
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>) values[name] = utf8(v);
          else values[name] = v;
        },
        value);
    // A changed long text gets a new file; the old one goes once nothing names it.
    ownFiles.erase(name);
  }
  return undo;
}

void PreferencesStore::Data::undo(Undo&& undo) {
  // Backwards, so a key given twice ends with the value it had before the first.
  for (auto it = undo.previous.rbegin(); it != undo.previous.rend(); ++it) {
    if (it->second) values[it->first] = std::move(*it->second);
    else values.erase(it->first);
  }
  ownFiles = std::move(undo.ownFiles);
}

PlannedWrite PreferencesStore::Data::plan() const {
  PlannedWrite write{path, folder(), writeFile, nlohmann::ordered_json::object(), {}, {}};
  for (const auto& item : values.items()) {
    const auto& value = item.value();
    if (!value.is_string() || value.get_ref<const std::string&>().size() < kOwnFileBytes) {
      write.onDisk[item.key()] = value;
      continue;
    }
    if (const auto known = ownFiles.find(item.key());
        known != ownFiles.end() && folder().exists(ownFileName(known->second))) {
      write.references[item.key()] = write.onDisk[item.key()] = known->second;
      continue;
    }
    write.onDisk[item.key()] = nullptr;  // its place, named once its file is written
    write.newFiles.push_back({item.key(), ownFilePrefix() + QUuid::createUuid().toString(QUuid::WithoutBraces),
                              QByteArray::fromStdString(value.get<std::string>())});
  }
  return write;
}

void PreferencesStore::Data::finish(PlannedWrite&& write) {
  ownFiles = std::move(write.references);
  removeUnnamedOwnFiles();
}

bool PreferencesStore::Data::save() {
  PlannedWrite write = plan();
  ++writes;
  // After the background writes asked for before it, so the file ends as this one leaves it.
  writer.waitForDone();
  if (!write.run()) return false;
  finish(std::move(write));
  return true;
}

void PreferencesStore::Data::removeUnnamedOwnFiles() const {
  const QDir dir = folder();
  for (const QString& name : dir.entryList({ownFilePrefix() + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
    // Kept aside for whoever looks into it.
    bool named = keptAside(name);
    for (const auto& [key, own] : ownFiles) named = named || ownFileName(own) == name;
    if (named) continue;
    // Only what the program can read is its own to delete: a file it cannot open stays.
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::ReadOnly)) {
      file.close();
      file.remove();
    }
  }
}

PreferencesStore::PreferencesStore(const QString& filePath, FileWriter writeFile) : d_(std::make_shared<Data>()) {
  d_->writer.setMaxThreadCount(1);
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
  Data::Undo undo = d_->apply(values);
  if (save()) return true;
  d_->undo(std::move(undo));
  return false;
}

QCoro::Task<bool> PreferencesStore::setValuesInBackground(std::vector<std::pair<QString, Value>> values) {
  // The frame holds the store's data, so the write ends as asked even if the store goes.
  const std::shared_ptr<Data> data = d_;
  Data::Undo undo = data->apply(values);
  auto write = std::make_shared<PlannedWrite>(data->plan());
  const quint64 number = ++data->writes;
  auto promise = std::make_shared<QPromise<bool>>();
  // A named local, as g++ 12 needs for an awaited future.
  const QFuture<bool> written = promise->future();
  promise->start();
  // The worker owns the planned write (copies of all it writes) until the promise is kept.
  data->writer.start([promise, write] {
    promise->addResult(write->run());
    promise->finish();
  });
  const bool ok = co_await written;
  // Back on the store's thread; the worker is done with the write.
  if (number == data->writes) {
    if (ok) data->finish(std::move(*write));
    else data->undo(std::move(undo));
  }
  co_return ok;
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

bool PreferencesStore::save() {
  // The callers keep their promise of false (logged): no failure escapes into theirs.
  try {
    return d_->save();
  } catch (const std::exception& error) {
    qWarning("Preferences file %s could not be written: %s", qPrintable(d_->path), error.what());
    return false;
  }
}

}  // namespace platform
