#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "boxstore/key.h"
#include "boxstore/value.h"

namespace boxstore {

// One change of a box: a key with its new value, or a removed key (no value).
struct BoxEvent {
  Key key;
  std::optional<Value> value;
  bool deleted() const { return !value.has_value(); }
};

// Puts encoded ahead of their write by Box::encodePuts, for Box::putEncoded.
struct EncodedPuts {
  std::vector<std::pair<Key, Value>> entries;  // in order
  QByteArray frames;                           // their frames, back to back
  std::vector<quint32> lengths;                // of each frame
};

// An open box: its whole content in memory, persisted as one append-only file of
// frames. A write is encoded and appended before it returns, then memory changes
// and listeners are told; a write that fails (encoding, disk) changes neither the
// file nor memory. Every operation but close on a closed box throws
// "Box has already been closed."
class Box {
 public:
  virtual ~Box() = default;

  virtual QString name() const = 0;  // lower-cased
  virtual bool isOpen() const = 0;

  virtual Value get(const Key& key, const Value& defaultValue = Value()) const = 0;
  virtual bool containsKey(const Key& key) const = 0;
  virtual std::vector<Key> keys() const = 0;      // key order
  virtual std::vector<Value> values() const = 0;  // key order
  virtual int length() const = 0;

  virtual void put(const Key& key, const Value& value) = 0;
  virtual void putAll(const std::vector<std::pair<Key, Value>>& entries) = 0;  // one batch, in order
  // The encoding step of putAll alone, which reads only the store's adapters and the values: it
  // may run on any thread while the box is used elsewhere, as long as nobody changes the values
  // until putEncoded. Throws as putAll would for a value that cannot be written; works on a
  // closed box too (putEncoded then refuses).
  virtual EncodedPuts encodePuts(std::vector<std::pair<Key, Value>> entries) const = 0;
  // putAll of puts encoded before: appended as one batch, all or none.
  virtual void putEncoded(EncodedPuts puts) = 0;
  virtual quint32 add(const Value& value) = 0;  // auto-increment counter + 1
  virtual void deleteKey(const Key& key) = 0;
  virtual void deleteAll(const std::vector<Key>& keys) = 0;
  virtual int clear() = 0;  // entries removed
  virtual void compact() = 0;
  // A function that writes what was appended so far through to the disk, so that a later write
  // of another box lands after it whatever ends the process, power loss included. It may run on
  // any thread, also after the box was written again or closed; it throws BoxError when the disk
  // refuses.
  [[nodiscard]] virtual std::function<void()> syncToDisk() const = 0;
  virtual void close() = 0;

  using Listener = std::function<void(const BoxEvent&)>;
  virtual int listen(Listener listener) = 0;  // returns a handle for unlisten
  virtual void unlisten(int handle) = 0;

  // State the format fixes, visible for tests and diagnostics.
  virtual int deletedEntries() const = 0;
  virtual qint64 autoIncrement() const = 0;  // -1 before any integer key
  virtual qint64 endOffset() const = 0;
  virtual std::optional<qint64> frameOffset(const Key& key) const = 0;
};

}  // namespace boxstore
