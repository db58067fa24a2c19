#include "box_file.h"

#include <algorithm>
#include <limits>

#include <QFileInfo>
#include <QtEndian>

#include "box_loader.h"
#include "box_log.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "boxstore/recent_texts.h"
#include "boxstore/record_block.h"
#include "file_util.h"
#include "frame_reader.h"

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
  const qint64 size = file_.size();
  LoadedBox loaded;
  if (size > 0) {
    FrameReader frames(file_, size);
    loaded = BoxLoader(store_->registry()).load(frames);
  }
  block_ = std::move(loaded.block);
  entries_ = std::move(loaded.entries);
  releaseBlockRoom();
  unreadLeft_ = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.unread; });
  autoIncrement_ = loaded.autoIncrement;
  deleted_ = loaded.deleted;
  end_ = size;
  if (loaded.end < size) {
    // A bad frame and everything after it go.
    qCWarning(lcBoxStore, "Recovering corrupted box.");
    if (!file_.resize(loaded.end))
      throw BoxError(QStringLiteral("Could not repair box file %1: %2.").arg(dataPath_, file_.errorString()));
    end_ = loaded.end;
  }
}

void BoxFile::ensureOpen() const {
  if (!open_) throw BoxError(QStringLiteral("Box has already been closed."));
}

BoxEntries::iterator BoxFile::find(const Key& key) {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, const Key& k) { return e.key < k; });
}

BoxEntries::const_iterator BoxFile::find(const Key& key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, const Key& k) { return e.key < k; });
}

const Value& BoxFile::decodeUnread(const Entry& entry) const {
  // Decoded once, so every reader gets this one object. The first read of a box decodes all it
  // left unread: one pass over the file, records side by side in one block.
  if (unreadLeft_) decodeAllUnread();
  if (!entry.unread) return entry.value;
  // A value that could not be decoded with the others fails each time it is asked for.
  FrameReader frames(file_, end_);
  const char* frame = frames.frameAt(entry.offset, entry.length);
  if (const auto failure = BoxLoader(store_->registry()).decodeFrame(frame, entry.length, entry, nullptr, nullptr))
    std::rethrow_exception(failure);
  return entry.value;
}

void BoxFile::decodeAllUnread() const {
  // In file order, as the window reads best. Entries put in key order lie so already, and are
  // walked in place; others through their addresses, sorted.
  std::size_t count = 0;
  bool rising = true;
  qint64 last = -1;
  for (const Entry& entry : entries_) {
    if (!entry.unread) continue;
    ++count;
    rising = rising && entry.offset > last;
    last = entry.offset;
  }
  const BoxLoader loader(store_->registry());
  // The records' block is held by the records alone.
  const auto block = std::make_shared<RecordBlock>(count);
  RecentTexts recent;
  FrameReader frames(file_, end_);
  const auto decode = [&](const Entry& entry) {
    // A failure leaves the entry unread, to fail when it is asked for; a frame the file no
    // longer holds whole (cut since the open) fails its own key, not the pass.
    try {
      (void)loader.decodeFrame(frames.frameAt(entry.offset, entry.length), entry.length, entry, block, &recent);
    } catch (const BoxError&) {
    }
  };
  if (rising) {
    for (const Entry& entry : entries_)
      if (entry.unread) decode(entry);
  } else {
    std::vector<const Entry*> unread;
    unread.reserve(count);
    for (const Entry& entry : entries_)
      if (entry.unread) unread.push_back(&entry);
    std::sort(unread.begin(), unread.end(), [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    for (const Entry* entry : unread) decode(*entry);
  }
  unreadLeft_ = false;
}

void BoxFile::setValue(Entry& entry, Value value, const Frame& frame) {
  entry.value = std::move(value);
  entry.unread = false;
  entry.offset = frame.offset;
  entry.length = frame.length;
  entry.checksum = frame.checksum;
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
  for (const Entry& entry : entries_) result.push_back(entry.key.key());
  return result;
}

std::vector<Value> BoxFile::values() const {
  ensureOpen();
  std::vector<Value> result;
  result.reserve(entries_.size());
  // A value that cannot be read any more is left out, as the open leaves out what it cannot
  // read: one changed frame must not hide the whole box.
  int failed = 0;
  QString firstFailure;
  for (const Entry& entry : entries_) {
    if (!entry.unread) {
      result.push_back(entry.value);
      continue;
    }
    try {
      result.push_back(decodeUnread(entry));
    } catch (const BoxError& e) {
      if (failed++ == 0) firstFailure = e.message();
    }
  }
  if (failed > 0)
    qCWarning(lcBoxStore, "Box \"%s\": %d value(s) left out, unreadable: %s", qUtf8Printable(name_), failed,
              qUtf8Printable(firstFailure));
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
  // Rising keys (the usual case) cannot repeat, and each is looked for from the last one found;
  // others are checked for repeats through a sorted copy of their places.
  const bool rising =
      std::adjacent_find(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return !(a < b); }) == keys.end();
  std::vector<bool> repeated;
  if (!rising) {
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    repeated.resize(keys.size());
    for (std::size_t i = 1; i < order.size(); ++i)
      if (keys[order[i]] == keys[order[i - 1]]) repeated[order[i]] = true;
  }
  std::vector<Change> changes;
  auto from = entries_.cbegin();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!rising && repeated[i]) continue;
    const Key& key = keys[i];
    const auto it = std::lower_bound(rising ? from : entries_.cbegin(), entries_.cend(), key,
                                     [](const Entry& e, const Key& k) { return e.key < k; });
    if (rising) from = it;
    if (it != entries_.cend() && it->key == key) changes.push_back(Change{key, std::nullopt});
  }
  writeBatch(changes);
}

EncodedPuts BoxFile::encodePuts(std::vector<std::pair<Key, Value>> entries) const {
  BinaryWriter writer(store_->registry());
  EncodedPuts puts;
  puts.lengths.reserve(entries.size());
  for (const auto& [key, value] : entries) puts.lengths.push_back(writer.writeFrame(key, &value));
  puts.frames = writer.takeBytes();
  puts.entries = std::move(entries);
  return puts;
}

void BoxFile::putEncoded(EncodedPuts puts) {
  ensureOpen();
  if (puts.lengths.size() != puts.entries.size())
    throw BoxError(
        QStringLiteral("Could not write box \"%1\": the encoded puts do not match their entries.").arg(name_));
  std::vector<Frame> frames;
  frames.reserve(puts.entries.size());
  qint64 total = 0;
  for (std::size_t i = 0; i < puts.entries.size(); ++i) {
    total += puts.lengths[i];
    frames.push_back(Frame{std::move(puts.entries[i].first), std::move(puts.entries[i].second), 0, puts.lengths[i]});
  }
  if (total != puts.frames.size())
    throw BoxError(
        QStringLiteral("Could not write box \"%1\": the encoded puts do not match their entries.").arg(name_));
  commit(std::move(frames), puts.frames);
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
  commit(std::move(frames), writer.bytes());
}

void BoxFile::commit(std::vector<Frame> frames, const QByteArray& bytes) {
  if (frames.empty()) return;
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
    frame.checksum = qFromLittleEndian<quint32>(bytes.constData() + (offset - oldEnd) - 4);
  }
  // The listeners hear of every change in order, after memory has changed.
  std::vector<BoxEvent> events;
  if (!listeners_.empty()) {
    events.reserve(frames.size());
    for (const Frame& frame : frames) events.push_back(BoxEvent{frame.key, frame.value});
  }
  // Frame by frame, a key added or removed before the last entry moves every later one: unless the
  // batch is small or only appends keys past the last, it is merged in one pass instead.
  bool appends = frames.size() <= 8;
  if (!appends) {
    appends = entries_.empty() || entries_.back().key < frames.front().key;
    for (std::size_t i = 0; appends && i < frames.size(); ++i)
      appends = frames[i].value && (i == 0 || frames[i - 1].key < frames[i].key);
  }
  if (appends) {
    for (Frame& frame : frames) apply(std::move(frame));
  } else {
    merge(std::move(frames));
  }
  releaseBlockRoom();
  for (const BoxEvent& event : events) notify(event.key, event.value);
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
      setValue(*it, std::move(*frame.value), frame);
      ++deleted_;
      return;
    }
    Entry entry;
    entry.key = EntryKey(frame.key);
    setValue(entry, std::move(*frame.value), frame);
    entries_.insert(it, std::move(entry));
    return;
  }
  if (!exists) return;
  entries_.erase(it);
  ++deleted_;
}

void BoxFile::merge(std::vector<Frame> frames) {
  // Stable: the later frame of a key wins, and the counters follow every frame in order. Frames
  // mostly come in key order already.
  const auto byKey = [](const Frame& a, const Frame& b) { return a.key < b.key; };
  if (!std::is_sorted(frames.begin(), frames.end(), byKey)) std::stable_sort(frames.begin(), frames.end(), byKey);
  // Stored keys change in place; new keys are gathered in key order and removed ones marked, so
  // the entries move once, in place, however many keys the batch brings.
  std::vector<Entry> added;
  std::vector<std::size_t> removed;  // indices, ascending
  auto it = entries_.begin();
  for (std::size_t i = 0; i < frames.size();) {
    const Key key = frames[i].key;
    it = std::lower_bound(it, entries_.end(), key, [](const Entry& e, const Key& k) { return e.key < k; });
    const bool exists = it != entries_.end() && it->key == key;
    Entry fresh;
    Entry& target = exists ? *it : fresh;
    bool live = exists;
    for (; i < frames.size() && frames[i].key == key; ++i) {
      Frame& frame = frames[i];
      if (live) ++deleted_;
      if (!frame.value) {
        live = false;
        continue;
      }
      if (key.isInt() && qint64(key.intValue()) > autoIncrement_) autoIncrement_ = key.intValue();
      live = true;
      setValue(target, std::move(*frame.value), frame);
    }
    if (exists && !live) removed.push_back(std::size_t(it - entries_.begin()));
    if (!exists && live) {
      fresh.key = EntryKey(key);
      added.push_back(std::move(fresh));
    }
  }
  if (!removed.empty()) {
    auto out = entries_.begin() + std::ptrdiff_t(removed.front());
    std::size_t next = 0;
    for (auto in = out; in != entries_.end(); ++in) {
      if (next < removed.size() && std::size_t(in - entries_.begin()) == removed[next]) {
        ++next;
        continue;
      }
      *out++ = std::move(*in);
    }
    entries_.erase(out, entries_.end());
  }
  if (added.empty()) return;
  // From the back: each entry moves once, to its final place.
  std::size_t from = entries_.size();
  std::size_t take = added.size();
  entries_.resize(entries_.size() + added.size());
  for (std::size_t to = entries_.size(); take > 0;) {
    if (from > 0 && added[take - 1].key < entries_[from - 1].key) entries_[--to] = std::move(entries_[--from]);
    else entries_[--to] = std::move(added[--take]);
  }
}

void BoxFile::releaseBlockRoom() {
  // The block goes with its last record once the entries have moved out of its room.
  if (block_ && !entries_.get_allocator().isRoom(entries_.data())) block_.reset();
}

void BoxFile::notify(const Key& key, const std::optional<Value>& value) {
  if (listeners_.empty()) return;
  const BoxEvent event{key, value};
  // A listener may listen or unlisten while being told.
  const auto listeners = listeners_;
  for (const auto& [handle, listener] : listeners) listener(event);
}

bool BoxFile::compactionDue() const { return deleted_ > 60 && double(deleted_) / double(entries_.size()) > 0.15; }

int BoxFile::clear() {
  ensureOpen();
  if (!file_.resize(0))
    throw BoxError(QStringLiteral("Could not clear box \"%1\": %2.").arg(name_, file_.errorString()));
  end_ = 0;
  BoxEntries removed;
  removed.swap(entries_);
  deleted_ = 0;
  autoIncrement_ = -1;
  const int count = int(removed.size());
  for (const Entry& entry : removed) notify(entry.key.key(), std::nullopt);
  removed = BoxEntries();
  releaseBlockRoom();
  return count;
}

std::function<void()> BoxFile::syncToDisk() const {
  ensureOpen();
  return fileutil::syncLater(file_, dataPath_);
}

void BoxFile::compact() {
  ensureOpen();
  if (deleted_ == 0 || compacting_) return;
  compacting_ = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{compacting_};
  const std::vector<Compacted> live = writeCompacted();

  QString error;
  file_.close();
  if (!fileutil::replaceFile(compactPath_, dataPath_, &error)) {
    QFile::remove(compactPath_);
    openDataFile();
    throw BoxError(QStringLiteral("Could not compact box: ") + error);
  }
  fileutil::syncFolder(QFileInfo(dataPath_).absolutePath());
  openDataFile();

  qint64 offset = 0;
  std::vector<Key> leftOut;
  for (const Compacted& frame : live) {
    if (frame.length == 0) {
      leftOut.push_back(frame.entry->key.key());
      continue;
    }
    frame.entry->offset = offset;
    frame.entry->length = frame.length;
    frame.entry->checksum = frame.checksum;
    offset += frame.length;
  }
  deleted_ = 0;
  if (leftOut.empty()) return;
  qCWarning(lcBoxStore, "Box \"%s\": %d unreadable value(s) left out while compacting.", qUtf8Printable(name_),
            int(leftOut.size()));
  for (const Key& key : leftOut) entries_.erase(find(key));
  for (const Key& key : leftOut) notify(key, std::nullopt);
}

std::vector<BoxFile::Compacted> BoxFile::writeCompacted() {
  std::vector<Entry*> live;
  live.reserve(entries_.size());
  for (Entry& entry : entries_)
    if (entry.offset >= 0) live.push_back(&entry);
  // Entries put in key order lie in file order already.
  const auto byOffset = [](const Entry* a, const Entry* b) { return a->offset < b->offset; };
  if (!std::is_sorted(live.begin(), live.end(), byOffset)) std::sort(live.begin(), live.end(), byOffset);

  QFile out(compactPath_);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw BoxError(QStringLiteral("Could not compact box: %1").arg(out.errorString()));
  const auto fail = [&out](const QString& reason) {
    out.close();
    out.remove();
    throw BoxError(QStringLiteral("Could not compact box: ") + reason);
  };

  // Frames are copied byte for byte, read and written in chunks, while each is still the one read
  // at open. One changed or cut in the file since is written again from its value in memory, or,
  // never read, left out: copied, it would fail its key again, or with a changed length cut off
  // every frame after it at the next open.
  const BoxLoader loader(store_->registry());
  std::vector<Compacted> compacted;
  compacted.reserve(live.size());
  QString error;
  QByteArray window;
  qint64 windowStart = 0;
  QByteArray pending;
  pending.reserve(2 * kCompactionCopyChunk);
  for (Entry* entry : live) {
    if (entry->offset < windowStart || entry->offset + entry->length > windowStart + window.size()) {
      window =
          file_.seek(entry->offset) ? file_.read(std::max<qint64>(kCompactionCopyChunk, entry->length)) : QByteArray();
      windowStart = entry->offset;
    }
    const char* frame = window.constData() + (entry->offset - windowStart);
    if (window.size() >= qint64(entry->length) + (entry->offset - windowStart) &&
        loader.isEntrysFrame(frame, entry->length, *entry)) {
      pending.append(frame, entry->length);
      compacted.push_back(Compacted{entry, entry->length, entry->checksum});
    } else if (!entry->unread) {
      BinaryWriter writer(store_->registry());
      quint32 length = 0;
      try {
        length = writer.writeFrame(entry->key.key(), &entry->value);
      } catch (const BoxError& e) {
        fail(e.message());
      }
      pending.append(writer.bytes());
      compacted.push_back(
          Compacted{entry, length, qFromLittleEndian<quint32>(writer.bytes().constData() + length - 4)});
    } else {
      compacted.push_back(Compacted{entry, 0, 0});
    }
    if (pending.size() >= kCompactionCopyChunk) {
      if (!fileutil::writeAll(out, pending, &error)) fail(error);
      pending.resize(0);
    }
  }
  if (!fileutil::writeAll(out, pending, &error)) fail(error);
  // On the disk before it replaces the data file: a crash now leaves one whole file.
  if (!fileutil::syncFile(out, &error)) fail(error);
  out.close();
  return compacted;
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
  const auto it = find(key);
  if (it == entries_.end() || !(it->key == key) || it->offset < 0) return std::nullopt;
  return it->offset;
}

}  // namespace boxstore
