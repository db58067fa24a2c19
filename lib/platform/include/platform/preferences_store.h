#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Text, integer and boolean values by key, kept in one JSON file (0600, in a 0700 folder).
// Reads come from memory; every change is written through at once, atomically. A long text (a
// picture's base64) is kept in a file of its own beside it, written once when it is set, so
// changing a small value never rewrites it; the preferences record its length and checksum.
// A corrupt file reads as empty (logged) and is kept aside under a new name, never deleted; so
// is a long text's file that does not read back whole or cannot be read at all (its permissions,
// a pipe or a device in its place), and that value reads as absent. Only regular files are read.
class PreferencesStore {
 public:
  // Writes a whole file atomically and privately; false (logged) when it could not. The store
  // writes through writePrivateFile unless given another (a test's disk that refuses).
  using FileWriter = std::function<bool(const QString& path, const QByteArray& bytes)>;

  // Opens `filePath`, or "preferences.json" in the application-support folder when empty.
  explicit PreferencesStore(const QString& filePath = {}, FileWriter writeFile = {});
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  QString filePath() const;

  // No value when the key is absent or holds another type.
  std::optional<QString> getString(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;

  // The value is visible once it is persisted; false (logged, the old value kept) when it
  // could not be.
  bool setString(const QString& key, const QString& value);
  bool setInt(const QString& key, qint64 value);
  bool setBool(const QString& key, bool value);
  using Value = std::variant<QString, qint64, bool>;
  // Several values in one write: all of them persist and show, or (false, logged) none does.
  bool setValues(const std::vector<std::pair<QString, Value>>& values);
  // The same with the disk's work done on a worker, for a window that must not wait for the disk:
  // the values show at once, and the task ends true once they are on the disk. When they could
  // not be written (false, logged) they read as before again, unless a later change was asked for
  // meanwhile: that one holds them too and decides. Every write lands in the order it was asked.
  QCoro::Task<bool> setValuesInBackground(std::vector<std::pair<QString, Value>> values);
  // The same for taking one key, or all, away.
  bool remove(const QString& key);
  bool clear();

  bool containsKey(const QString& key) const;
  QStringList keys() const;

 private:
  struct Data;
  bool save();
  std::shared_ptr<Data> d_;
};

}  // namespace platform
