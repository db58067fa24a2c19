#include "box_file.h"

#include <algorithm>
#include <set>

#include <QFileInfo>
#include <QtEndian>

#include "box_log.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "file_util.h"
#include "format.h"

namespace boxstore {

BoxFile::BoxFile(BoxStore& store, const QString& lowerName) : store_(&store), name_(lowerName) {
  const QString base = store.folder() + QLatin1Char('/') + lowerName;
  dataPath_ = base + QLatin1String(BoxStore::kDataExtension);
  compactPath_ = dataPath_ + QLatin1Char('c');
  lockPath_ = base + QLatin1String(".lock");
}

BoxFile::~BoxFile() {
  if (open_) {
    open_ = false;
    closeFiles();
  }
}

std::shared_ptr<BoxFile> BoxFile::open(BoxStore& store, const QString& lowerName) {
  std::shared_ptr<BoxFile> box(new BoxFile(store, lowerName));
  // Locked before the clean-up, so a second process never touches the files of a
  // box that is open (and maybe compacting) elsewhere.
  box->lock_.acquire(box->lockPath_, lowerName);
  try {
    if (QFile::exists(box->dataPath_)) {
      if (QFile::exists(box->compactPath_)) QFile::remove(box->compactPath_);
    } else if (QFile::exists(box->compactPath_)) {
      qCWarning(lcBoxStore, "Restoring compacted file.");
      QString error;
      if (!fileutil::replaceFile(box->compactPath_, box->dataPath_, &error))
        throw BoxError(QStringLiteral("Could not restore the compacted file of box \"%1\": %2.").arg(lowerName, error));
    }
    box->openDataFile();
    box->load();
  } catch (...) {
    box->closeFiles();
    throw;
  }
  box->open_ = true;
  return box;
}

void BoxFile::openDataFile() {
  file_.setFileName(dataPath_);
  if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
    throw BoxError(QStringLiteral("Could not open box file %1: %2.").arg(dataPath_, file_.errorString()));
  end_ = file_.size();
}

void BoxFile::load() {
  // One read of the whole file.
  const QByteArray bytes = file_.readAll();
  const char* data = bytes.constData();
  const qint64 size = bytes.size();
  const AdapterRegistry& registry = store_->registry();
  qint64 p = 0;
  while (p < size) {
    const qint64 left = size - p;
    quint32 length = 0;
    bool bad = left < 4;
    if (!bad) {
      length = qFromLittleEndian<quint32>(data + p);
      bad = length < format::kMinFrameLength || qint64(length) > left;
    }
    if (!bad) {
      const quint32 stored = qFromLittleEndian<quint32>(data + p + length - 4);
      bad = stored != BinaryWriter::checksum(data + p, length - 4);
    }
    if (bad) {
      qCWarning(lcBoxStore, "Recovering corrupted box.");
      if (!file_.resize(p))
        throw BoxError(QStringLiteral("Could not repair box file %1: %2.").arg(dataPath_, file_.errorString()));
      end_ = p;
      return;
    }
    try {
      BinaryReader reader(data + p + 4, length - 8, registry);
      Key key = reader.readKey();
      if (reader.availableBytes() == 0) {
        apply(key, std::nullopt, p, length);
      } else {
        apply(key, reader.read(), p, length);
      }
    } catch (const BoxContentError&) {
      throw;
    } catch (const BoxError& e) {
      throw BoxContentError(e.message());
    }
    p += length;
  }
  end_ = size;
}

void BoxFile::ensureOpen() const {
  if (!open_) throw BoxError(QStringLiteral("Box has already been closed."));
}

Value BoxFile::get(const Key& key, const Value& defaultValue) const {
  ensureOpen();
  const auto it = entries_.find(key);
  return it == entries_.end() ? defaultValue : it->second.value;
}

bool BoxFile::containsKey(const Key& key) const {
  ensureOpen();
  return entries_.find(key) != entries_.end();
}

std::vector<Key> BoxFile::keys() const {
  ensureOpen();
  std::vector<Key> result;
  result.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) result.push_back(key);
  return result;
}

std::vector<Value> BoxFile::values() const {
  ensureOpen();
  std::vector<Value> result;
  result.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) result.push_back(entry.value);
  return result;
}

int BoxFile::length() const {
  ensureOpen();
  return int(entries_.size());
}

void BoxFile::put(const Key& key, const Value& value) { writeBatch({Change{key, value}}); }

void BoxFile::putAll(const std::vector<std::pair<Key, Value>>& entries) {
  std::vector<Change> changes;
  changes.reserve(entries.size());
  for (const auto& [key, value] : entries) changes.push_back(Change{key, value});
  writeBatch(changes);
}

quint32 BoxFile::add(const Value& value) {
  ensureOpen();
  const qint64 next = autoIncrement_ + 1;
  if (next > qint64(std::numeric_limits<quint32>::max()))
    throw BoxError(QStringLiteral("Cannot add to box \"%1\": no integer key is left.").arg(name_));
  const auto key = static_cast<quint32>(next);
  put(Key(key), value);
  return key;
}

void BoxFile::deleteKey(const Key& key) { deleteAll({key}); }

void BoxFile::deleteAll(const std::vector<Key>& keys) {
  ensureOpen();
  std::vector<Change> changes;
  std::set<Key> seen;
  for (const Key& key : keys) {
    if (entries_.find(key) != entries_.end() && seen.insert(key).second) changes.push_back(Change{key, std::nullopt});
  }
  writeBatch(changes);
}

void BoxFile::writeBatch(const std::vector<Change>& changes) {
  ensureOpen();
  if (changes.empty()) return;
  // Encoded before anything changes: a value that cannot be written leaves the
  // box and its file as they were.
  BinaryWriter writer(store_->registry());
  std::vector<quint32> lengths;
  lengths.reserve(changes.size());
  for (const Change& change : changes)
    lengths.push_back(writer.writeFrame(change.key, change.value ? &*change.value : nullptr));
  const QByteArray& bytes = writer.bytes();
  const qint64 oldEnd = end_;
  QString reason;
  const bool positioned = file_.pos() == oldEnd || file_.seek(oldEnd);
  if (!positioned || !fileutil::writeAll(file_, bytes, &reason)) {
    if (!positioned) reason = file_.errorString();
    // No partial frame may stay behind for the next open to cut off; the real
    // file position may have moved past the cached one, so seek for real.
    file_.resize(oldEnd);
    file_.seek(oldEnd);
    throw BoxError(QStringLiteral("Could not write box \"%1\": %2.").arg(name_, reason));
  }
  end_ = oldEnd + bytes.size();
  qint64 offset = oldEnd;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const Change& change = changes[i];
    apply(change.key, change.value, offset, lengths[i]);
    offset += lengths[i];
    notify(change.key, change.value);
  }
  if (!compactionDue()) return;
  try {
    compact();
  } catch (const BoxError& e) {
    throw BoxCompactionError(e.message());
  }
}

bool BoxFile::apply(const Key& key, std::optional<Value> value, qint64 offset, quint32 length) {
  auto it = entries_.lower_bound(key);
  const bool exists = it != entries_.end() && it->first == key;
  if (value) {
    if (key.isInt() && qint64(key.intValue()) > autoIncrement_) autoIncrement_ = key.intValue();
    if (exists) {
      it->second = Entry{std::move(*value), offset, length};
      ++deleted_;
      return true;
    }
    entries_.emplace_hint(it, key, Entry{std::move(*value), offset, length});
    return false;
  }
  if (!exists) return false;
  entries_.erase(it);
  ++deleted_;
  return true;
}

void BoxFile::notify(const Key& key, const std::optional<Value>& value) {
  if (listeners_.empty()) return;
  const BoxEvent event{key, value};
  // A listener may listen or unlisten while being told.
  const auto listeners = listeners_;
  for (const auto& [handle, listener] : listeners) listener(event);
}

bool BoxFile::compactionDue() const {
  return deleted_ > 60 && double(deleted_) / double(entries_.size()) > 0.15;
}

int BoxFile::clear() {
  ensureOpen();
  if (!file_.resize(0))
    throw BoxError(QStringLiteral("Could not clear box \"%1\": %2.").arg(name_, file_.errorString()));
  end_ = 0;
  std::map<Key, Entry> removed;
  removed.swap(entries_);
  deleted_ = 0;
  autoIncrement_ = -1;
  for (const auto& [key, entry] : removed) notify(key, std::nullopt);
  return int(removed.size());
}

void BoxFile::compact() {
  ensureOpen();
  if (deleted_ == 0 || compacting_) return;
  compacting_ = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{compacting_};

  std::vector<Entry*> live;
  live.reserve(entries_.size());
  for (auto& [key, entry] : entries_)
    if (entry.offset >= 0) live.push_back(&entry);
  std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) { return a->offset < b->offset; });

  QFile out(compactPath_);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw BoxError(QStringLiteral("Could not compact box: %1").arg(out.errorString()));
  const auto fail = [&out](const QString& reason) {
    out.close();
    out.remove();
    throw BoxError(QStringLiteral("Could not compact box: ") + reason);
  };

  // Frames are copied byte for byte, read and written in chunks.
  QString error;
  QByteArray window;
  qint64 windowStart = 0;
  QByteArray pending;
  pending.reserve(2 * kCompactionCopyChunk);
  for (const Entry* entry : live) {
    if (entry->offset < windowStart || entry->offset + entry->length > windowStart + window.size()) {
      if (!file_.seek(entry->offset)) fail(QStringLiteral("Unexpected EOF."));
      window = file_.read(std::max<qint64>(kCompactionCopyChunk, entry->length));
      windowStart = entry->offset;
      if (window.size() < qint64(entry->length)) fail(QStringLiteral("Unexpected EOF."));
    }
    pending.append(window.constData() + (entry->offset - windowStart), entry->length);
    if (pending.size() >= kCompactionCopyChunk) {
      if (!fileutil::writeAll(out, pending, &error)) fail(error);
      pending.resize(0);
    }
  }
  if (!fileutil::writeAll(out, pending, &error)) fail(error);
  // On the disk before it replaces the data file: a crash now leaves one whole file.
  if (!fileutil::syncFile(out, &error)) fail(error);
  out.close();

  file_.close();
  if (!fileutil::replaceFile(compactPath_, dataPath_, &error)) {
    QFile::remove(compactPath_);
    openDataFile();
    throw BoxError(QStringLiteral("Could not compact box: ") + error);
  }
  fileutil::syncFolder(QFileInfo(dataPath_).absolutePath());
  openDataFile();

  qint64 offset = 0;
  for (Entry* entry : live) {
    entry->offset = offset;
    offset += entry->length;
  }
  deleted_ = 0;
}

void BoxFile::close() {
  if (!open_) return;
  const auto self = weak_from_this().lock();  // the store may hold the last reference
  open_ = false;
  listeners_.clear();
  store_->forget(name_);
  closeFiles();
}

void BoxFile::closeFiles() {
  file_.close();
  lock_.release();
}

int BoxFile::listen(Listener listener) {
  ensureOpen();
  const int handle = nextListener_++;
  listeners_.emplace(handle, std::move(listener));
  return handle;
}

void BoxFile::unlisten(int handle) { listeners_.erase(handle); }

int BoxFile::deletedEntries() const { return deleted_; }

qint64 BoxFile::autoIncrement() const { return autoIncrement_; }

qint64 BoxFile::endOffset() const { return end_; }

std::optional<qint64> BoxFile::frameOffset(const Key& key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.offset < 0) return std::nullopt;
  return it->second.offset;
}

}  // namespace boxstore
