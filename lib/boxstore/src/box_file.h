#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QString>

#include "box_entry.h"
#include "boxstore/box.h"
#include "file_lock.h"

namespace boxstore {

class AdapterRegistry;
class BoxStore;
class RecordBlock;

// A box backed by its data file. All file work runs on the calling thread: a
// write is appended before the call returns, so file operations of one box
// never overlap.
//
// The entries are one vector sorted by key, each holding its value: the very object that was put,
// or that was decoded from the file, at open or, for records left unread then (BoxLoader), when
// the box is first read. All of it on the box's thread.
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
  EncodedPuts encodePuts(std::vector<std::pair<Key, Value>> entries) const override;
  void putEncoded(EncodedPuts puts) override;
  quint32 add(const Value& value) override;
  void deleteKey(const Key& key) override;
  void deleteAll(const std::vector<Key>& keys) override;
  int clear() override;
  void compact() override;
  [[nodiscard]] std::function<void()> syncToDisk() const override;
  void close() override;

  int listen(Listener listener) override;
  void unlisten(int handle) override;

  int deletedEntries() const override;
  qint64 autoIncrement() const override;
  qint64 endOffset() const override;
  std::optional<qint64> frameOffset(const Key& key) const override;

  static constexpr int kCompactionCopyChunk = 64000;

 private:
  using Entry = BoxEntry;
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
    quint32 checksum = 0;
  };

  BoxFile(BoxStore& store, const QString& lowerName);
  void load();
  void openDataFile();
  void ensureOpen() const;
  void writeBatch(const std::vector<Change>& changes);
  // Appends the frames' bytes, then applies the frames to memory and tells the listeners.
  void commit(std::vector<Frame> frames, const QByteArray& bytes);
  BoxEntries::iterator find(const Key& key);
  BoxEntries::const_iterator find(const Key& key) const;
  // The entry's value, decoded first if it was left unread at open.
  const Value& valueOf(const Entry& entry) const { return entry.unread ? decodeUnread(entry) : entry.value; }
  // valueOf for an entry left unread: decodes every entry left unread, in one pass over the file,
  // then this one, in place. Throws what reading the file or decoding its value throws, for this
  // key alone: a frame changed, moved or cut off since the open fails only its own key.
  const Value& decodeUnread(const Entry& entry) const;
  // Decodes the entries left unread at open whose values can be read; the others stay unread.
  void decodeAllUnread() const;
  // Applies one frame to the entries.
  void apply(Frame frame);
  // Applies many frames in one pass over the entries.
  void merge(std::vector<Frame> frames);
  static void setValue(Entry& entry, Value value, const Frame& frame);
  void notify(const Key& key, const std::optional<Value>& value);
  // Lets go of the block of the records decoded at open once the entries no longer lie in it.
  void releaseBlockRoom();
  bool compactionDue() const;
  // A live frame as the compaction file holds it: its entry and its new length and checksum, or
  // no length where the frame was left out.
  struct Compacted {
    Entry* entry;
    quint32 length;
    quint32 checksum;
  };
  // Copies the live frames, in file order, to the compaction file.
  std::vector<Compacted> writeCompacted();
  void closeFiles();

  BoxStore* store_;
  QString name_;
  QString dataPath_;
  QString compactPath_;
  QString lockPath_;
  // Read again, also by const reads, for the values left unread at open.
  mutable QFile file_;
  FileLock lock_;
  // The records decoded at open and the room of the entries read then: outlives entries_.
  std::shared_ptr<RecordBlock> block_;
  BoxEntries entries_;
  // Some entries were left unread at open and have not been tried since.
  mutable bool unreadLeft_ = false;
  qint64 autoIncrement_ = -1;
  int deleted_ = 0;
  qint64 end_ = 0;
  bool open_ = false;
  bool compacting_ = false;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace boxstore
