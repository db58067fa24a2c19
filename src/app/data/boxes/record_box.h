#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include "app/data/shared/my_preferences.h"
#include "boxstore/box.h"
#include "helpers/box_functions.h"

// What the box wrappers share: a box named with a version prefix and the chosen
// server's code, records of one type, and the signed-in user's view of them.
// A wrapper whose box is not open reads as empty and refuses writes.
template <class T>
class RecordBox {
 public:
  using Record = std::shared_ptr<T>;

  RecordBox(QString prefix, std::shared_ptr<MyPreferences> preferences, bool withCode = true)
      : myPreferences(std::move(preferences)), prefix_(std::move(prefix)), withCode_(withCode) {}
  virtual ~RecordBox() = default;

  std::shared_ptr<MyPreferences> myPreferences;

  // "<prefix><code>", the code of the chosen server (0 when absent).
  QString boxName() const {
    return withCode_ ? prefix_ + QString::number(myPreferences ? myPreferences->getInt(QStringLiteral("code")) : 0)
                     : prefix_;
  }
  void openBox() { box_ = openBoxKeepingUnreadableAside(boxName()); }
  bool isOpen() const { return box_ && box_->isOpen(); }
  const std::shared_ptr<boxstore::Box>& box() const { return box_; }

  // Records of the box in key order, limited to the user's view where the wrapper has one.
  QList<Record> getIterable() const {
    QList<Record> out;
    if (!isOpen()) return out;
    for (const boxstore::Value& value : box_->values())
      if (Record record = value.as<T>(); record && isVisible(*record)) out.append(record);
    return out;
  }
  QList<Record> getList() const { return getIterable(); }
  bool isNotEmpty() const { return !getIterable().isEmpty(); }

  Record getData(const boxstore::Key& key) const {
    if (!isOpen()) return nullptr;
    Record record = readableValue(*box_, key).template as<T>();
    return record && isVisible(*record) ? record : nullptr;
  }
  bool isExist(const boxstore::Key& key) const { return getData(key) != nullptr; }

  void putAt(const boxstore::Key& key, const Record& record) { openedBox().put(key, boxstore::Value::object(record)); }
  // One write for every record: all of them are stored, or none when one cannot be written.
  void putAllAt(const std::vector<std::pair<boxstore::Key, boxstore::Value>>& entries) { openedBox().putAll(entries); }
  // Thousands of records: putAllInSlices on this box, all or none. Throws at once when the box is
  // not open.
  QCoro::Task<> putAllInTurns(std::vector<std::pair<boxstore::Key, boxstore::Value>> entries,
                              qsizetype bytesPerWrite = kWholeSlice) {
    openedBox();
    return putAllInSlices(box_, std::move(entries), bytesPerWrite);
  }
  void deleteAll(const std::vector<boxstore::Key>& keys) { openedBox().deleteAll(keys); }
  void deleteData(const boxstore::Key& key) { openedBox().deleteKey(key); }
  int clearData() { return openedBox().clear(); }

 protected:
  // Clears every selected record of the view, storing each through `store` (the wrapper's own
  // putData, which knows the record's key).
  template <class Store>
  void unselectAll(Store store) {
    for (const Record& record : getIterable())
      if (record->isSelected) {
        record->isSelected = false;
        store(record);
      }
  }
  // Per-user view; every record by default.
  virtual bool isVisible(const T& record) const {
    (void)record;
    return true;
  }
  qint64 storedUserId() const { return myPreferences ? myPreferences->getInt(QStringLiteral("user_id")) : 0; }
  boxstore::Box& openedBox() const {
    if (!isOpen()) throw std::logic_error("The box " + boxName().toStdString() + " is not open.");
    return *box_;
  }

 private:
  QString prefix_;
  bool withCode_;
  std::shared_ptr<boxstore::Box> box_;
};

// Thousands of records are written this many at a time, with a turn of the event loop between
// writes, so that encoding them never holds the loop for long.
inline constexpr int kRecordsPerTurn = 1000;

// An integer box key from a server id (ids are unsigned 32-bit in the store).
inline boxstore::Key idKey(qint64 id) { return boxstore::Key(static_cast<quint32>(id)); }
