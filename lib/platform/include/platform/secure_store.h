#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace platform {

// Text values by key for the current user, held as one JSON object that never reaches the disk
// in the clear. Windows: sealed with the user's data protection. Linux: AES-256-GCM with a random
// per-user key in a key file readable by the owner alone; a key file that others can read is
// refused (nothing is read or written). A tampered or unreadable store reads as empty, logged;
// the next write keeps the old file aside under a new name.
class SecureStore {
 public:
  // Keeps its files in `folder`, the application-support folder when empty.
  explicit SecureStore(const QString& folder = {});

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

  QString storePath_;
  QString keyPath_;
};

}  // namespace platform
