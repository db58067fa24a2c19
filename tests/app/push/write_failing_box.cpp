/*
 * Lets a test choose the write at which the disk becomes full. Each changing operation first
 * passes through write(), which counts it and may throw, and only then reaches the box behind, so
 * a refused one leaves that box as it was. Boxes given the same Disk share one count, which makes
 * the chosen write a position in their combined order.
 */
#include "write_failing_box.h"

#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"

WriteFailingBox::WriteFailingBox(std::shared_ptr<boxstore::Box> inner, std::shared_ptr<Disk> disk)
    : inner_(std::move(inner)), disk_(std::move(disk)) {}

void WriteFailingBox::install(const QString& name, const std::shared_ptr<Disk>& disk) {
  boxstore::BoxStore& store = boxStore();
  store.adopt(std::make_shared<WriteFailingBox>(store.readBox(name), disk));
}

void WriteFailingBox::write() const {
  ++disk_->writes;
  // With failFrom = 3 the writes 1 and 2 pass, while the third and all after it throw; the count
  // goes on rising.
  if (disk_->failFrom > 0 && disk_->writes >= disk_->failFrom)
    throw boxstore::BoxError(QStringLiteral("Could not write box \"%1\": No space left on device.").arg(name()));
}

void WriteFailingBox::put(const boxstore::Key& key, const boxstore::Value& value) {
  write();
  inner_->put(key, value);
}

void WriteFailingBox::putAll(const std::vector<std::pair<boxstore::Key, boxstore::Value>>& entries) {
  // An empty batch writes nothing, as in the store.
  if (!entries.empty()) write();
  inner_->putAll(entries);
}

void WriteFailingBox::putEncoded(boxstore::EncodedPuts puts) {
  write();
  inner_->putEncoded(std::move(puts));
}

quint32 WriteFailingBox::add(const boxstore::Value& value) {
  write();
  return inner_->add(value);
}

void WriteFailingBox::deleteKey(const boxstore::Key& key) {
  write();
  inner_->deleteKey(key);
}

void WriteFailingBox::deleteAll(const std::vector<boxstore::Key>& keys) {
  if (!keys.empty()) write();
  inner_->deleteAll(keys);
}

int WriteFailingBox::clear() {
  write();
  return inner_->clear();
}

void WriteFailingBox::compact() {
  write();
  inner_->compact();
}

std::function<void()> WriteFailingBox::syncToDisk() const {
  // The flush is a write of its own, counted when it is asked for, refused where it runs.
  ++disk_->writes;
  // Decided now, so changing failFrom before the flush runs makes no difference. The returned
  // function holds only a copy of the name and does not need this box to be alive.
  const bool refused = disk_->failFrom > 0 && disk_->writes >= disk_->failFrom;
  std::function<void()> flush = inner_->syncToDisk();
  if (!refused) return flush;
  const QString boxName = name();
  return [boxName] {
    throw boxstore::BoxError(QStringLiteral("Could not flush box \"%1\": No space left on device.").arg(boxName));
  };
}
