#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "boxstore/box.h"
#include "file_lock.h"

namespace boxstore {

class AdapterRegistry;
class BoxStore;

// A box backed by its data file. All file work runs on the calling thread: a
// write is appended before the call returns, so file operations of one box
// never overlap.
//
// The entries are one vector sorted by key; their values sit apart, in slots that keep their
// place while entries move. Opening checks every frame, value included, but builds a value
// only when it is first read: until then the entry points into the file, mapped whole at
// open and kept while any entry still needs it. A value that the check cannot vouch for is
// read at once, so the open fails on whatever a full read fails on.
class BoxFile final : public Box, public std::enable_shared_from_this<BoxFile> {
 public:
  // Locks, cleans up, loads and repairs the box; throws BoxError with the box closed.
  static std::shared_ptr<BoxFile> open(BoxStore& store, const QString& lowerName);
  ~BoxFile() override;

  QString name() const override { return name_; }
  bool isOpen() const override { return open_; }

  Value get(const Key& key, const Value& defaultValue = Value()) const override;
  bool containsKey(const Key& key) const override;
  std::vector<Key> keys() const override;
  std::vector<Value> values() const override;
  int length() const override;

  void put(const Key& key, const Value& value) override;
  void putAll(const std::vector<std::pair<Key, Value>>& entries) override;
  quint32 add(const Value& value) override;
  void deleteKey(const Key& key) override;
  void deleteAll(const std::vector<Key>& keys) override;
  int clear() override;
  void compact() override;
  void close() override;

  int listen(Listener listener) override;
  void unlisten(int handle) override;

  int deletedEntries() const override;
  qint64 autoIncrement() const override;
  qint64 endOffset() const override;
  std::optional<qint64> frameOffset(const Key& key) const override;

  static constexpr int kCompactionCopyChunk = 64000;

 private:
  struct Entry {
    Key key{quint32(0)};
    qint64 offset = -1;          // of the frame in the data file
    // Value not built yet: its position in the loaded bytes. Its frame is still the one at
    // `offset`, so the value ends where that frame's checksum starts.
    mutable qint64 unread = -1;
    quint32 length = 0;
    mutable qint32 slot = -1;    // the built or put value in values_
  };
  struct Change {
    Key key;
    std::optional<Value> value;  // none: delete
  };
  // A change as written: where its frame went.
  struct Frame {
    Key key{quint32(0)};
    std::optional<Value> value;
    qint64 offset = 0;
    quint32 length = 0;
  };

  BoxFile(BoxStore& store, const QString& lowerName);
  void load();
  // The whole data file mapped, or read when it cannot be mapped; null when empty.
  const char* loadBytes(qint64 size);
  enum class FrameCheck { Checked, Unchecked, BadChecksum };
  // Checksum, key and value check of one loaded frame, filling its entry: a value the check
  // vouches for is left unread, Unchecked means it must be read now (its position is in
  // `unread`). Throws BoxError for a key that cannot be read. Touches nothing but the entry.
  FrameCheck checkFrame(Entry& entry) const;
  // Entries of frames in file order to entries by key: the later frame of a key wins.
  void sortLoaded();
  // Every value in key order into `out`, building those not yet read: many records on several
  // threads. A failure is thrown as building them in key order would, and leaves the same.
  void readAll(std::vector<Value>& out) const;
  void releaseLoaded() const;
  void releaseValues();
  qint32 newSlot(Value value) const;
  void freeSlot(qint32 slot) const;
  void openDataFile();
  void ensureOpen() const;
  void writeBatch(const std::vector<Change>& changes);
  std::vector<Entry>::iterator find(const Key& key);
  std::vector<Entry>::const_iterator find(const Key& key) const;
  const Value& valueOf(const Entry& entry) const;
  // The value of an entry not yet read; touches nothing but the loaded bytes.
  Value build(const Entry& entry) const;
  // The entry no longer needs the loaded bytes (its value was built or replaced).
  void settle(const Entry& entry) const;
  // Puts `value` into the entry's slot, or a new one.
  void setValue(Entry& entry, Value value);
  // Applies one frame to the entries.
  void apply(Frame frame);
  // Applies many frames in one pass over the entries.
  void merge(std::vector<Frame> frames);
  void notify(const Key& key, const std::optional<Value>& value);
  bool compactionDue() const;
  void closeFiles();

  BoxStore* store_;
  QString name_;
  QString dataPath_;
  QString compactPath_;
  QString lockPath_;
  QFile file_;
  FileLock lock_;
  std::vector<Entry> entries_;
  mutable std::vector<Value> values_;
  mutable std::vector<qint32> freeSlots_;
  // The file as loaded at open, while entries point into it: mapped, or read into loadedCopy_.
  mutable QFile mapped_;
  mutable QByteArray loadedCopy_;
  mutable const char* loaded_ = nullptr;
  mutable std::size_t unread_ = 0;
  mutable std::size_t unreadRecords_ = 0;  // of those, the records
  mutable bool builtApart_ = false;  // values were built on several threads
  qint64 autoIncrement_ = -1;
  int deleted_ = 0;
  qint64 end_ = 0;
  bool open_ = false;
  bool compacting_ = false;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace boxstore
