#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

class SecretServiceKey;

// Text values by key for the current user, held as one JSON object that never reaches the disk
// in the clear. Windows: sealed with the user's data protection. Linux: AES-256-GCM with a random
// per-user key kept in the desktop keyring (the Secret Service of the session bus) when one
// answers, so a copy of the folder alone opens nothing; else in a key file readable by the owner
// alone. A key file that others can read is refused (nothing is read or written); a key file
// left from a run without a keyring moves into the keyring. A tampered or unreadable store reads
// as empty, logged; the next write keeps the old file aside under a new name.
class SecureStore {
 public:
  enum class KeyHolder { platform, keyring, file };

  // Keeps its files in `folder`, the application-support folder when empty. The first use asks
  // the session bus for the keyring (with a time-out) and logs which holder keeps the key.
  explicit SecureStore(const QString& folder = {});
  ~SecureStore();
  SecureStore(const SecureStore&) = delete;
  SecureStore& operator=(const SecureStore&) = delete;

  KeyHolder keyHolder() const;

  std::optional<QString> read(const QString& key) const;
  QMap<QString, QString> readAll() const;
  // False (logged) when the value could not be stored safely.
  bool write(const QString& key, const QString& value);
  bool remove(const QString& key);
  bool deleteAll();

  QString storePath() const { return storePath_; }
  QString keyPath() const { return keyPath_; }

 private:
  enum class State { Ok, Missing, Unreadable, Refused };
  struct Loaded {
    State state = State::Missing;
    QMap<QString, QString> values;
  };
  Loaded load() const;
  bool save(const QMap<QString, QString>& values, State current);
  // The key, or none yet; with `create`, a missing one is made and kept. `refused` when the key
  // cannot be used at all.
  std::optional<QByteArray> key(bool create, bool& refused) const;
  // The keyring, asked for once, at the first call; null without one.
  SecretServiceKey* keyring() const;

  QString storePath_;
  QString keyPath_;
  mutable bool keyringAsked_ = false;
  mutable std::unique_ptr<SecretServiceKey> keyring_;
  // The keyring's key once read: one lookup per run.
  mutable std::optional<QByteArray> keyringKey_;
};

}  // namespace platform
