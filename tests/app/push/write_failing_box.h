#pragma once

#include <memory>

#include "boxstore/box.h"

// A full disk in front of a box: the writes of every box sharing one `Disk` are counted, and from
// the chosen one on each is refused as the store refuses a write the disk cannot take. Reads go
// to the box behind.
class WriteFailingBox : public boxstore::Box {
 public:
  struct Disk {
    int failFrom = 0;  // the first write refused, counted from 1; 0 refuses none
    int writes = 0;    // writes asked for so far, refused ones included
  };

  WriteFailingBox(std::shared_ptr<boxstore::Box> inner, std::shared_ptr<Disk> disk);

  // Puts a failing box in front of the wrapper's box: the box is closed, read again, and the
  // store hands out the failing one under its name when the wrapper opens it.
  template <class Wrapper>
  static void install(Wrapper& wrapper, const std::shared_ptr<Disk>& disk) {
    wrapper.box()->close();
    install(wrapper.boxName(), disk);
    wrapper.openBox();
  }

  QString name() const override { return inner_->name(); }
  bool isOpen() const override { return inner_->isOpen(); }
  boxstore::Value get(const boxstore::Key& key, const boxstore::Value& defaultValue) const override {
    return inner_->get(key, defaultValue);
  }
  bool containsKey(const boxstore::Key& key) const override { return inner_->containsKey(key); }
  std::vector<boxstore::Key> keys() const override { return inner_->keys(); }
  std::vector<boxstore::Value> values() const override { return inner_->values(); }
  int length() const override { return inner_->length(); }

  void put(const boxstore::Key& key, const boxstore::Value& value) override;
  void putAll(const std::vector<std::pair<boxstore::Key, boxstore::Value>>& entries) override;
  boxstore::EncodedPuts encodePuts(std::vector<std::pair<boxstore::Key, boxstore::Value>> entries) const override {
    return inner_->encodePuts(std::move(entries));
  }
  void putEncoded(boxstore::EncodedPuts puts) override;
  quint32 add(const boxstore::Value& value) override;
  void deleteKey(const boxstore::Key& key) override;
  void deleteAll(const std::vector<boxstore::Key>& keys) override;
  int clear() override;
  void compact() override;
  std::function<void()> syncToDisk() const override;
  void close() override { inner_->close(); }

  int listen(Listener listener) override { return inner_->listen(std::move(listener)); }
  void unlisten(int handle) override { inner_->unlisten(handle); }

  int deletedEntries() const override { return inner_->deletedEntries(); }
  qint64 autoIncrement() const override { return inner_->autoIncrement(); }
  qint64 endOffset() const override { return inner_->endOffset(); }
  std::optional<qint64> frameOffset(const boxstore::Key& key) const override { return inner_->frameOffset(key); }

 private:
  static void install(const QString& name, const std::shared_ptr<Disk>& disk);
  // Counts a write; throws as a full disk would when it is refused.
  void write() const;

  std::shared_ptr<boxstore::Box> inner_;
  std::shared_ptr<Disk> disk_;
};
