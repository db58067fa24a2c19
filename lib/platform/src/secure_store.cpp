#include "platform/secure_store.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

#include "aes_gcm.h"
#include "platform/folders.h"
#include "platform/private_file.h"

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

QByteArray header() { return kMagic + QByteArray(1, kVersion); }

#ifdef Q_OS_WIN
std::optional<QByteArray> protect(const QByteArray& data, bool seal) {
  DATA_BLOB in{DWORD(data.size()), reinterpret_cast<BYTE*>(const_cast<char*>(data.constData()))};
  DATA_BLOB out{0, nullptr};
  const BOOL ok = seal ? CryptProtectData(&in, L"veltrane", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)
                       : CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
  if (!ok) return std::nullopt;
  QByteArray result(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return result;
}
#else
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
    setAside(path, QStringLiteral("malformed"));
    return {};
  }
  return {KeyState::Ok, bytes};
}
#endif

QMap<QString, QString> parse(const QByteArray& json, bool& ok) {
  QMap<QString, QString> values;
  const auto object = nlohmann::json::parse(json.constBegin(), json.constEnd(), nullptr, false);
  ok = object.is_object();
  if (!ok) return values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string())
      values.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
  }
  return values;
}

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

SecureStore::Loaded SecureStore::load() const {
#ifndef Q_OS_WIN
  const Key key = readKey(keyPath_);
  if (key.state == KeyState::Refused) return {State::Refused, {}};
#endif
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
    if (key.state == KeyState::Ok) plain = aesGcmOpen(key.bytes, data.mid(header().size()), header());
#endif
  }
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
  if (current == State::Unreadable && setAside(storePath_, QStringLiteral("unreadable")).isEmpty()) return false;
  const QByteArray plain = serialise(values);
#ifdef Q_OS_WIN
  const auto sealed = protect(plain, true);
#else
  Key key = readKey(keyPath_);
  if (key.state == KeyState::Refused) return false;
  if (key.state == KeyState::Missing) {
    const auto fresh = randomBytes(kAesKeySize);
    if (!fresh || !writePrivateFile(keyPath_, *fresh)) {
      qWarning("Cannot create the secure store key");
      return false;
    }
    key = {KeyState::Ok, *fresh};
  }
  const auto sealed = aesGcmSeal(key.bytes, plain, header());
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

bool SecureStore::write(const QString& key, const QString& value) {
  Loaded loaded = load();
  loaded.values.insert(key, value);
  return save(loaded.values, loaded.state);
}

bool SecureStore::remove(const QString& key) {
  Loaded loaded = load();
  if (loaded.state == State::Refused) return false;
  if (!loaded.values.remove(key)) return true;
  return save(loaded.values, loaded.state);
}

bool SecureStore::deleteAll() {
  if (load().state == State::Refused) return false;
  return !QFile::exists(storePath_) || QFile::remove(storePath_);
}

}  // namespace platform
