#include "box_file.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <set>

#include <QFileInfo>
#include <QThreadPool>
#include <QtEndian>

#include "box_log.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "file_util.h"
#include "format.h"
#include "parallel_chunks.h"

namespace boxstore {

namespace {

// From this many records to build, or frames to check, handing chunks of them to other threads
// pays for itself.
constexpr std::size_t kParallelBuildMin = 4096;
constexpr std::size_t kBuildChunk = 1024;

}  // namespace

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
  releaseValues();
}

void BoxFile::releaseValues() {
  // Values built on the pool's threads are freed on one of them too, so that closing does not
  // wait (their memory is the pool threads' own: freeing it here would cost no less). Those
  // built here stay to be freed here, where freeing is cheapest. The records a box holds are
  // plain shared data (no QObject, nothing bound to a thread), so any thread may free them.
  QThreadPool* pool = QThreadPool::globalInstance();  // none once the program is ending
  if (!builtApart_ || !pool) return;
  // The task holds the only reference: where the pool cannot take it, they go here and now.
  auto values = std::make_shared<std::vector<Value>>(std::move(values_));
  pool->tryStart([values = std::move(values)]() mutable { values.reset(); });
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

const char* BoxFile::loadBytes(qint64 size) {
  if (size == 0) return nullptr;
  // Mapped rather than copied: no fresh memory to fault in, and the pages come straight from
  // the file cache.
  mapped_.setFileName(dataPath_);
  if (mapped_.open(QIODevice::ReadOnly)) {
    if (const uchar* map = mapped_.map(0, size)) return reinterpret_cast<const char*>(map);
    mapped_.close();
  }
  loadedCopy_ = QByteArray(size, Qt::Uninitialized);
  if (file_.read(loadedCopy_.data(), size) != size)
    throw BoxError(QStringLiteral("Could not read box file %1: %2.").arg(dataPath_, file_.errorString()));
  return loadedCopy_.constData();
}

void BoxFile::load() {
  const qint64 size = file_.size();
  const char* data = loadBytes(size);
  loaded_ = data;

  // Frame lengths alone first, to size the entries and find where each chunk of frames
  // starts; the chunks are then checked on several threads when there are many.
  std::size_t frames = 0;
  std::vector<qint64> starts;
  for (qint64 p = 0; size - p >= 4;) {
    const quint32 length = qFromLittleEndian<quint32>(data + p);
    if (length < format::kMinFrameLength || qint64(length) > size - p) break;
    if (frames % kBuildChunk == 0) starts.push_back(p);
    p += length;
    ++frames;
  }
  entries_.resize(frames);

  // A chunk stops at its first bad checksum, which cuts the file there, or at its first error,
  // which fails the open: the first in file order counts, as checking frame after frame would.
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  struct Chunk {
    std::size_t stop = kNone;
    std::exception_ptr error;            // none at a bad checksum
    std::vector<std::size_t> unchecked;  // frames whose value is read at open
    // Of the frames before the stop:
    qint64 autoIncrement = -1;
    std::size_t unread = 0;
    std::size_t unreadRecords = 0;
    std::size_t records = 0;
    bool sorted = true;  // keys rising and no delete frame
  };
  const std::size_t chunkSize = frames < kParallelBuildMin ? std::max<std::size_t>(frames, 1) : kBuildChunk;
  std::vector<Chunk> chunks((frames + chunkSize - 1) / chunkSize);
  const auto checkChunk = [&](std::size_t c) {
    // Kept apart from the other chunks' until the end: their results share cache lines.
    Chunk chunk;
    const std::size_t first = c * chunkSize;
    const std::size_t end = std::min(frames, first + chunkSize);
    qint64 p = starts[first / kBuildChunk];
    for (std::size_t i = first; i < end; ++i) {
      Entry& entry = entries_[i];
      entry.offset = p;
      entry.length = qFromLittleEndian<quint32>(data + p);
      p += entry.length;
      FrameCheck check = FrameCheck::Checked;
      try {
        check = checkFrame(entry);
        if (check == FrameCheck::Unchecked) chunk.unchecked.push_back(i);
      } catch (const BoxContentError&) {
        chunk.error = std::current_exception();
      } catch (const BoxError& e) {
        chunk.error = std::make_exception_ptr(BoxContentError(e.message()));
      } catch (...) {
        chunk.error = std::current_exception();
      }
      if (chunk.error || check == FrameCheck::BadChecksum) {
        chunk.stop = i;
        break;
      }
      const bool deleteFrame = entry.unread < 0;
      if (entry.key.isInt() && !deleteFrame)
        chunk.autoIncrement = std::max<qint64>(chunk.autoIncrement, entry.key.intValue());
      const bool record = !deleteFrame && quint8(data[entry.unread]) >= format::kFirstRecord;
      chunk.unread += check == FrameCheck::Checked && !deleteFrame;
      chunk.unreadRecords += check == FrameCheck::Checked && record;
      chunk.records += record;
      chunk.sorted = chunk.sorted && !deleteFrame && (i == first || entries_[i - 1].key < entry.key);
    }
    chunks[c] = std::move(chunk);
  };
  // The first chunk, checked here, shows what the rest hold: frames of records take long enough
  // to check that other threads pay off; plain values do not, their entries would only move
  // between the threads' caches.
  if (!chunks.empty()) checkChunk(0);
  if (chunks.size() > 1 && chunks[0].stop == kNone) {
    if (chunks[0].records * 2 >= chunkSize) {
      runChunks(chunks.size() - 1, [&checkChunk](std::size_t c) { checkChunk(c + 1); });
    } else {
      for (std::size_t c = 1; c < chunks.size() && chunks[c - 1].stop == kNone; ++c) checkChunk(c);
    }
  }
  const auto stopped = std::find_if(chunks.begin(), chunks.end(), [kNone](const Chunk& c) { return c.stop != kNone; });
  const std::size_t kept = stopped == chunks.end() ? frames : stopped->stop;
  bool sorted = true;
  for (auto c = chunks.begin(); c != chunks.end() && c <= stopped; ++c) {
    for (const std::size_t i : c->unchecked) {
      const Entry& entry = entries_[i];
      try {
        BinaryReader full(data + entry.unread, std::size_t(entry.offset + entry.length - 4 - entry.unread),
                          store_->registry());
        entry.slot = newSlot(full.read());
      } catch (const BoxError& e) {
        throw BoxContentError(e.message());
      }
      entry.unread = -1;
    }
    const std::size_t first = std::size_t(c - chunks.begin()) * chunkSize;
    if (first >= kept) break;
    autoIncrement_ = std::max(autoIncrement_, c->autoIncrement);
    unread_ += c->unread;
    unreadRecords_ += c->unreadRecords;
    sorted = sorted && c->sorted && (first == 0 || entries_[first - 1].key < entries_[first].key);
  }
  if (stopped != chunks.end() && stopped->error) std::rethrow_exception(stopped->error);
  entries_.resize(kept);
  // Of the last good frame: a bad one and everything after it go.
  const qint64 end = entries_.empty() ? 0 : entries_.back().offset + entries_.back().length;
  if (!sorted) {
    unread_ = 0;
    unreadRecords_ = 0;
    sortLoaded();
    for (const Entry& entry : entries_) {
      unread_ += entry.unread >= 0;
      unreadRecords_ += entry.unread >= 0 && quint8(data[entry.unread]) >= format::kFirstRecord;
    }
  }

  end_ = size;
  if (end < size) {
    qCWarning(lcBoxStore, "Recovering corrupted box.");
    // The file is cut below the mapping: the good part is kept as a copy instead.
    if (unread_ > 0 && loadedCopy_.isEmpty()) {
      loadedCopy_ = QByteArray(data, end);
      loaded_ = loadedCopy_.constData();
    }
    mapped_.close();
    if (!file_.resize(end))
      throw BoxError(QStringLiteral("Could not repair box file %1: %2.").arg(dataPath_, file_.errorString()));
    end_ = end;
  }
  if (unread_ == 0) releaseLoaded();
}

BoxFile::FrameCheck BoxFile::checkFrame(Entry& entry) const {
  const char* frame = loaded_ + entry.offset;
  if (qFromLittleEndian<quint32>(frame + entry.length - 4) != BinaryWriter::checksum(frame, entry.length - 4))
    return FrameCheck::BadChecksum;
  BinaryReader reader(frame + 4, entry.length - 8, store_->registry());
  entry.key = reader.readKey();
  if (reader.availableBytes() == 0) return FrameCheck::Checked;  // a delete frame: no value
  entry.unread = entry.offset + 4 + qint64(reader.usedBytes());
  try {
    if (reader.checkValue()) return FrameCheck::Checked;
  } catch (const BoxError&) {
  }
  return FrameCheck::Unchecked;
}

void BoxFile::sortLoaded() {
  std::vector<Entry> frames;
  frames.swap(entries_);
  // Stable: frames of one key keep their file order.
  std::stable_sort(frames.begin(), frames.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  entries_.reserve(frames.size());
  for (std::size_t i = 0; i < frames.size();) {
    std::optional<Entry> live;
    const Key key = frames[i].key;
    for (; i < frames.size() && frames[i].key == key; ++i) {
      if (live) {
        ++deleted_;
        freeSlot(live->slot);
      }
      // A delete frame has neither a value nor one to read.
      if (frames[i].unread < 0 && frames[i].slot < 0) live.reset();
      else live = std::move(frames[i]);
    }
    if (live) entries_.push_back(std::move(*live));
  }
  entries_.shrink_to_fit();
}

void BoxFile::ensureOpen() const {
  if (!open_) throw BoxError(QStringLiteral("Box has already been closed."));
}

std::vector<BoxFile::Entry>::iterator BoxFile::find(const Key& key) {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, const Key& k) { return e.key < k; });
}

std::vector<BoxFile::Entry>::const_iterator BoxFile::find(const Key& key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, const Key& k) { return e.key < k; });
}

qint32 BoxFile::newSlot(Value value) const {
  if (!freeSlots_.empty()) {
    const qint32 slot = freeSlots_.back();
    freeSlots_.pop_back();
    values_[std::size_t(slot)] = std::move(value);
    return slot;
  }
  values_.push_back(std::move(value));
  return qint32(values_.size() - 1);
}

void BoxFile::freeSlot(qint32 slot) const {
  if (slot < 0) return;
  values_[std::size_t(slot)] = Value();
  freeSlots_.push_back(slot);
}

Value BoxFile::build(const Entry& entry) const {
  const auto end = entry.offset + entry.length - 4;  // the checksum follows the value
  BinaryReader reader(loaded_ + entry.unread, std::size_t(end - entry.unread), store_->registry());
  return reader.read();
}

const Value& BoxFile::valueOf(const Entry& entry) const {
  if (entry.unread >= 0) {
    // Checked at open: the read succeeds. Built once, so every reader gets this one object.
    if (values_.capacity() < entries_.size()) values_.reserve(entries_.size());
    entry.slot = newSlot(build(entry));
    settle(entry);
  }
  return values_[std::size_t(entry.slot)];
}

void BoxFile::settle(const Entry& entry) const {
  if (entry.unread < 0) return;
  unreadRecords_ -= quint8(loaded_[entry.unread]) >= format::kFirstRecord;
  entry.unread = -1;
  if (--unread_ == 0) releaseLoaded();
}

void BoxFile::releaseLoaded() const {
  loaded_ = nullptr;
  loadedCopy_ = QByteArray();
  mapped_.close();
}

void BoxFile::readAll(std::vector<Value>& out) const {
  const std::size_t n = entries_.size();
  if (unreadRecords_ < kParallelBuildMin) {
    out.reserve(n);
    for (const Entry& entry : entries_) out.push_back(valueOf(entry));
    return;
  }
  // Records are built on several threads (other values cost little more than their memory,
  // which is better taken on one). An adapter's read keeps no shared state (its contract), the
  // loaded bytes and the entries are only read, and each chunk fills only its own slots and
  // its own part of `out`. Slots go in key order, as building one by one hands them out.
  builtApart_ = true;
  const std::size_t first = values_.size();
  std::size_t next = first;
  for (const Entry& entry : entries_)
    if (entry.unread >= 0) entry.slot = qint32(next++);
  values_.resize(next);
  out.resize(n);
  const std::size_t chunks = (n + kBuildChunk - 1) / kBuildChunk;
  std::vector<std::size_t> failedAt(chunks);
  std::vector<std::exception_ptr> errors(chunks);
  runChunks(chunks, [&](std::size_t c) {
    const std::size_t end = std::min(n, (c + 1) * kBuildChunk);
    for (std::size_t i = c * kBuildChunk; i < end; ++i) {
      const Entry& entry = entries_[i];
      Value& value = values_[std::size_t(entry.slot)];
      try {
        if (entry.unread >= 0) value = build(entry);
        out[i] = value;
      } catch (...) {
        failedAt[c] = i;
        errors[c] = std::current_exception();
        return;
      }
    }
  });
  // Left as building in key order leaves it: the values before the first failure are built,
  // that one fails, and the rest stay unread.
  const auto failed = std::find_if(errors.begin(), errors.end(), [](const std::exception_ptr& e) { return bool(e); });
  const std::size_t built = failed == errors.end() ? n : failedAt[std::size_t(failed - errors.begin())];
  std::size_t kept = first;
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& entry = entries_[i];
    if (entry.unread < 0) continue;
    if (i < built) {
      ++kept;
      settle(entry);
    } else {
      entry.slot = -1;
    }
  }
  if (failed == errors.end()) return;
  values_.resize(kept);
  std::rethrow_exception(*failed);
}

void BoxFile::setValue(Entry& entry, Value value) {
  settle(entry);
  if (entry.slot >= 0) values_[std::size_t(entry.slot)] = std::move(value);
  else entry.slot = newSlot(std::move(value));
}

Value BoxFile::get(const Key& key, const Value& defaultValue) const {
  ensureOpen();
  const auto it = find(key);
  return it == entries_.end() || !(it->key == key) ? defaultValue : valueOf(*it);
}

bool BoxFile::containsKey(const Key& key) const {
  ensureOpen();
  const auto it = find(key);
  return it != entries_.end() && it->key == key;
}

std::vector<Key> BoxFile::keys() const {
  ensureOpen();
  std::vector<Key> result;
  result.reserve(entries_.size());
  for (const Entry& entry : entries_) result.push_back(entry.key);
  return result;
}

std::vector<Value> BoxFile::values() const {
  ensureOpen();
  std::vector<Value> result;
  readAll(result);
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
    if (containsKey(key) && seen.insert(key).second) changes.push_back(Change{key, std::nullopt});
  }
  writeBatch(changes);
}

void BoxFile::writeBatch(const std::vector<Change>& changes) {
  ensureOpen();
  if (changes.empty()) return;
  // Encoded before anything changes: a value that cannot be written leaves the
  // box and its file as they were.
  BinaryWriter writer(store_->registry());
  std::vector<Frame> frames;
  frames.reserve(changes.size());
  for (const Change& change : changes) {
    const quint32 length = writer.writeFrame(change.key, change.value ? &*change.value : nullptr);
    frames.push_back(Frame{change.key, change.value, 0, length});
  }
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
  for (Frame& frame : frames) {
    frame.offset = offset;
    offset += frame.length;
  }
  // A key added or removed before the last entry moves every later one: when many are, the
  // batch is merged in one pass instead.
  std::size_t moves = 0;
  for (const Frame& frame : frames) {
    const auto it = find(frame.key);
    const bool exists = it != entries_.end() && it->key == frame.key;
    moves += frame.value ? !exists && it != entries_.end() : exists && it + 1 != entries_.end();
  }
  if (moves > 8) {
    merge(std::move(frames));
  } else {
    for (Frame& frame : frames) apply(std::move(frame));
  }
  for (const Change& change : changes) notify(change.key, change.value);
  if (!compactionDue()) return;
  try {
    compact();
  } catch (const BoxError& e) {
    throw BoxCompactionError(e.message());
  }
}

void BoxFile::apply(Frame frame) {
  const auto it = find(frame.key);
  const bool exists = it != entries_.end() && it->key == frame.key;
  if (frame.value) {
    if (frame.key.isInt() && qint64(frame.key.intValue()) > autoIncrement_) autoIncrement_ = frame.key.intValue();
    if (exists) {
      setValue(*it, std::move(*frame.value));
      it->offset = frame.offset;
      it->length = frame.length;
      ++deleted_;
      return;
    }
    Entry entry;
    entry.key = std::move(frame.key);
    entry.slot = newSlot(std::move(*frame.value));
    entry.offset = frame.offset;
    entry.length = frame.length;
    entries_.insert(it, std::move(entry));
    return;
  }
  if (!exists) return;
  settle(*it);
  freeSlot(it->slot);
  entries_.erase(it);
  ++deleted_;
}

void BoxFile::merge(std::vector<Frame> frames) {
  // Stable: the later frame of a key wins, and the counters follow every frame in order.
  std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.key < b.key; });
  std::vector<Entry> merged;
  merged.reserve(entries_.size() + frames.size());
  auto it = entries_.begin();
  for (std::size_t i = 0; i < frames.size();) {
    const Key key = frames[i].key;
    while (it != entries_.end() && it->key < key) merged.push_back(std::move(*it++));
    std::optional<Entry> live;
    if (it != entries_.end() && it->key == key) live = std::move(*it++);
    for (; i < frames.size() && frames[i].key == key; ++i) {
      Frame& frame = frames[i];
      if (live) ++deleted_;
      if (!frame.value) {
        if (live) {
          settle(*live);
          freeSlot(live->slot);
          live.reset();
        }
        continue;
      }
      if (key.isInt() && qint64(key.intValue()) > autoIncrement_) autoIncrement_ = key.intValue();
      if (!live) {
        live = Entry();
        live->key = key;
      }
      setValue(*live, std::move(*frame.value));
      live->offset = frame.offset;
      live->length = frame.length;
    }
    if (live) merged.push_back(std::move(*live));
  }
  while (it != entries_.end()) merged.push_back(std::move(*it++));
  entries_.swap(merged);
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
  releaseLoaded();
  if (!file_.resize(0))
    throw BoxError(QStringLiteral("Could not clear box \"%1\": %2.").arg(name_, file_.errorString()));
  end_ = 0;
  std::vector<Entry> removed;
  removed.swap(entries_);
  values_.clear();
  freeSlots_.clear();
  unread_ = 0;
  unreadRecords_ = 0;
  deleted_ = 0;
  autoIncrement_ = -1;
  for (const Entry& entry : removed) notify(entry.key, std::nullopt);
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
  // Every value built, so the loaded bytes can go before the data file is replaced (which a
  // mapping would forbid on some systems).
  for (const Entry& entry : entries_) valueOf(entry);

  std::vector<Entry*> live;
  live.reserve(entries_.size());
  for (Entry& entry : entries_)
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
  releaseLoaded();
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
  const auto it = find(key);
  if (it == entries_.end() || !(it->key == key) || it->offset < 0) return std::nullopt;
  return it->offset;
}

}  // namespace boxstore
