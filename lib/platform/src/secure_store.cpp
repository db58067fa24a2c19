/*
 * Keeps a map of strings as one encrypted JSON file that is read and rewritten as a whole. Windows
 * data protection seals it there; elsewhere AES-GCM does, with a key from the desktop keyring or,
 * when none answers, from a private file beside the store. Loading yields a state along with the
 * values, and the methods that change entries pass both to the save step, which refuses, sets the
 * old file aside or just writes, depending on that state. The keyring connection and its key are
 * remembered in the object.
 */
#include "platform/secure_store.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

#include "aes_gcm.h"
#include "platform/folders.h"
#include "platform/private_file.h"
#ifndef Q_OS_WIN
#include "secret_service_key.h"
#endif

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <wincrypt.h>
#endif

namespace platform {
namespace {
// File layout: magic, version byte, then the sealed JSON object. Version 1 is
// AES-256-GCM (nonce, ciphertext, tag), version 2 the Windows data protection blob.
const QByteArray kMagic = QByteArrayLiteral("VLTS");
#ifdef Q_OS_WIN
constexpr char kVersion = 2;
#else
constexpr char kVersion = 1;
#endif

// Five bytes: four of magic and the version. A store written with the other version fails the
// prefix test in load and counts as unreadable.
QByteArray header() { return kMagic + QByteArray(1, kVersion); }

#ifdef Q_OS_WIN
// Seals or unseals depending on `seal`. With the UI forbidden, a call that would need a prompt
// fails instead, giving nullopt.
std::optional<QByteArray> protect(const QByteArray& data, bool seal) {
  DATA_BLOB in{DWORD(data.size()), reinterpret_cast<BYTE*>(const_cast<char*>(data.constData()))};
  DATA_BLOB out{0, nullptr};
  const BOOL ok = seal ? CryptProtectData(&in, L"veltrane", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)
                       : CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
  if (!ok) return std::nullopt;
  QByteArray result(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
  // After unsealing, this buffer holds the plain text, so it is wiped before it goes back to the
  // system that allocated it.
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return result;
}
#else
// Missing allows a new key to be made; Refused forbids it, because a key exists that may still
// open the store.
enum class KeyState { Ok, Missing, Refused };
struct Key {
  KeyState state = KeyState::Missing;
  QByteArray bytes;
};

Key readKey(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  if (!isPrivateFile(path)) {
    qWarning("Secure store key %s is readable by others; refusing to use it", qPrintable(path));
    return {KeyState::Refused, {}};
  }
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Cannot read secure store key %s", qPrintable(path));
    return {KeyState::Refused, {}};
  }
  const QByteArray bytes = file.readAll();
  if (bytes.size() != kAesKeySize) {
    qWarning("Secure store key %s is malformed", qPrintable(path));
    file.close();
    // A key of the wrong length can open nothing, so it is kept under another name and reported as
    // missing, which lets a later save create a new one.
    setAside(path, QStringLiteral("malformed"));
    return {};
  }
  return {KeyState::Ok, bytes};
}
#endif

// Exceptions are off, so broken JSON gives a discarded value that fails the object test. Members
// that are not strings are dropped: {"a":"x","b":3} yields only "a".
QMap<QString, QString> parse(const QByteArray& json, bool& ok) {
  QMap<QString, QString> values;
  const auto object = nlohmann::json::parse(json.constBegin(), json.constEnd(), nullptr, false);
  ok = object.is_object();
  if (!ok) return values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) values.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
  }
  return values;
}

// Starting from an explicit object makes an empty map come out as {}; a default value would print
// null, which parse rejects.
QByteArray serialise(const QMap<QString, QString>& values) {
  nlohmann::json object = nlohmann::json::object();
  for (auto it = values.cbegin(); it != values.cend(); ++it) object[it.key().toStdString()] = it.value().toStdString();
  return QByteArray::fromStdString(object.dump());
}
}  // namespace

SecureStore::SecureStore(const QString& folder) {
  const QDir dir(folder.isEmpty() ? applicationSupportDir() : folder);
  storePath_ = dir.filePath("secure_store.bin");
  keyPath_ = dir.filePath("secure_store.key");
}

SecureStore::~SecureStore() = default;

SecretServiceKey* SecureStore::keyring() const {
#ifndef Q_OS_WIN
  // The bus calls wait for the keyring: only a use of the store pays for them, not its creation.
  if (!keyringAsked_) {
    // Set before connecting, so that a failed attempt is remembered too and later uses do not wait
    // for the time-out again.
    keyringAsked_ = true;
    QString why;
    keyring_ = SecretServiceKey::connect(why);
    if (keyring_)
      qInfo("Secure store %s: its key is kept in the desktop keyring (Secret Service)", qPrintable(storePath_));
    else
      qInfo("Secure store %s: no desktop keyring answered (%s); its key is kept in the private file %s",
            qPrintable(storePath_), qPrintable(why), qPrintable(keyPath_));
  }
#endif
  return keyring_.get();
}

SecureStore::KeyHolder SecureStore::keyHolder() const {
#ifdef Q_OS_WIN
  return KeyHolder::platform;
#else
  return keyring() ? KeyHolder::keyring : KeyHolder::file;
#endif
}

// Null with `refused` false means there is simply no key; null with `refused` true means the store
// must not be touched. `create` governs only fresh keys: a plain load can still move an existing
// key file into the keyring.
std::optional<QByteArray> SecureStore::key(bool create, bool& refused) const {
  refused = false;
#ifdef Q_OS_WIN
  Q_UNUSED(create);
  return QByteArray();  // the platform's data protection needs no key of ours
#else
  SecretServiceKey* const keyring = this->keyring();
  if (!keyring) {
    const Key file = readKey(keyPath_);
    if (file.state == KeyState::Refused) {
      refused = true;
      return std::nullopt;
    }
    if (file.state == KeyState::Ok) return file.bytes;
    if (!create) return std::nullopt;
    const auto fresh = randomBytes(kAesKeySize);
    if (!fresh || !writePrivateFile(keyPath_, *fresh)) {
      qWarning("Cannot create the secure store key");
      refused = true;
      return std::nullopt;
    }
    return fresh;
  }

  if (keyringKey_) return keyringKey_;
  const SecretServiceKey::Lookup found = keyring->lookup(storePath_);
  // A failed lookup must not pass for a missing key, or a fresh one could replace the key that the
  // store was sealed with.
  if (found.status == SecretServiceKey::Status::failed) {
    refused = true;
    return std::nullopt;
  }
  if (found.status == SecretServiceKey::Status::found) {
    if (found.key.size() == kAesKeySize) {
      keyringKey_ = found.key;
      return keyringKey_;
    }
    qWarning("The secure store key in the desktop keyring is malformed; a new one replaces it");
  }
  // None in the keyring yet: the key file of a run without one moves in, so that the folder alone
  // no longer opens the store.
  const Key file = readKey(keyPath_);
  if (file.state == KeyState::Refused) {
    refused = true;
    return std::nullopt;
  }
  QByteArray bytes = file.bytes;
  if (file.state == KeyState::Missing) {
    if (!create) return std::nullopt;
    const auto fresh = randomBytes(kAesKeySize);
    if (!fresh) {
      qWarning("Cannot create the secure store key");
      refused = true;
      return std::nullopt;
    }
    bytes = *fresh;
  }
  if (!keyring->store(storePath_, bytes)) {
    // The file's key still opens the store for this run; nothing new reaches the disk.
    if (file.state == KeyState::Ok) return file.bytes;
    // A fresh key that could not be stored is dropped, since data sealed with it could not be
    // opened in a later run.
    refused = true;
    return std::nullopt;
  }
  if (file.state == KeyState::Ok) {
    // Only after the keyring has accepted the key; removing the file earlier could lose the sole
    // copy.
    QFile::remove(keyPath_);
    qInfo("The secure store key moved from %s into the desktop keyring", qPrintable(keyPath_));
  }
  keyringKey_ = bytes;
  return bytes;
#endif
}

SecureStore::Loaded SecureStore::load() const {
  bool refused = false;
  [[maybe_unused]] const std::optional<QByteArray> key = this->key(false, refused);
  // Comes before the look at the file, so a refused key wins over a missing store. Were it
  // reported as unreadable, save would set aside a store that the key may open later.
  if (refused) return {State::Refused, {}};
  QFile file(storePath_);
  if (!file.exists()) return {State::Missing, {}};
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Cannot read the secure store %s", qPrintable(storePath_));
    return {State::Unreadable, {}};
  }
  const QByteArray data = file.readAll();
  std::optional<QByteArray> plain;
  if (data.startsWith(header())) {
#ifdef Q_OS_WIN
    plain = protect(data.mid(header().size()), false);
#else
    if (key) plain = aesGcmOpen(*key, data.mid(header().size()), header());
#endif
  }
  // Stays false when nothing was decrypted, so a wrong header, an absent key, a failed decryption
  // and bad JSON all end in the same branch.
  bool ok = false;
  QMap<QString, QString> values;
  if (plain) values = parse(*plain, ok);
  if (!ok) {
    qWarning("The secure store %s was altered or cannot be decrypted; reading it as empty", qPrintable(storePath_));
    return {State::Unreadable, {}};
  }
  return {State::Ok, values};
}

bool SecureStore::save(const QMap<QString, QString>& values, State current) {
  if (current == State::Refused) return false;
  // The old data must be safely renamed first; if that fails, nothing is written over it.
  if (current == State::Unreadable && setAside(storePath_, QStringLiteral("unreadable")).isEmpty()) return false;
  const QByteArray plain = serialise(values);
#ifdef Q_OS_WIN
  const auto sealed = protect(plain, true);
#else
  bool refused = false;
  // The first save creates the key. It is in place before the store is written, so the new file
  // can be opened again.
  const std::optional<QByteArray> key = this->key(true, refused);
  if (!key) return false;
  const auto sealed = aesGcmSeal(*key, plain, header());
#endif
  if (!sealed) {
    qWarning("Cannot encrypt the secure store");
    return false;
  }
  return writePrivateFile(storePath_, header() + *sealed);
}

std::optional<QString> SecureStore::read(const QString& key) const {
  const Loaded loaded = load();
  const auto it = loaded.values.constFind(key);
  if (it == loaded.values.cend()) return std::nullopt;
  return *it;
}

QMap<QString, QString> SecureStore::readAll() const { return load().values; }

// After an unreadable load the map starts empty, so the new file holds just this pair and the old
// one is kept under another name.
bool SecureStore::write(const QString& key, const QString& value) {
  Loaded loaded = load();
  loaded.values.insert(key, value);
  return save(loaded.values, loaded.state);
}

bool SecureStore::remove(const QString& key) {
  // Nothing stored, nothing to remove: no key is needed, so the keyring is not asked (the version
  // gate removes the token before the first window, on a first run too).
  if (!QFile::exists(storePath_)) return true;
  Loaded loaded = load();
  if (loaded.state == State::Refused) return false;
  // An absent entry counts as removed and nothing is rewritten. This covers an unreadable store as
  // well, whose map is empty: its file stays where it is.
  if (!loaded.values.remove(key)) return true;
  return save(loaded.values, loaded.state);
}

// Deletes the store file, even an unreadable one, but leaves the key in place for the next save.
bool SecureStore::deleteAll() {
  if (load().state == State::Refused) return false;
  return !QFile::exists(storePath_) || QFile::remove(storePath_);
}

}  // namespace platform
