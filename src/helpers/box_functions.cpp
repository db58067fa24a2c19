#include "helpers/box_functions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QLoggingCategory>
#include <QStringList>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>
#include <chrono>
#include <iterator>
#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "app/data/boxes/box_wrappers.h"
#include "boxstore/box.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "reactive/container.h"

namespace {
Q_LOGGING_CATEGORY(lcBoxes, "veltrane.boxes")

// Records per slice of putAllInSlices, encoded on a worker in one go: the merge of a slice's keys
// into a box of text keys walks the keys above the slice's lowest, so fewer, larger slices cost
// the calling thread less in all.
constexpr std::size_t kRecordsPerSlice = 2000;
// A slice encoded on a worker and cut into writes of at most the caller's bytes (at least one
// record each), or why it could not be encoded.
struct EncodedSlice {
  std::vector<boxstore::EncodedPuts> pieces;
  std::exception_ptr failure;
};

// The puts cut into pieces of at most `bytesPerWrite`, in order.
std::vector<boxstore::EncodedPuts> piecesOf(boxstore::EncodedPuts puts, qsizetype bytesPerWrite) {
  std::vector<boxstore::EncodedPuts> pieces;
  std::size_t first = 0;
  qsizetype offset = 0;
  while (first < puts.entries.size()) {
    std::size_t end = first;
    qsizetype bytes = 0;
    while (end < puts.entries.size() && (end == first || bytes + qsizetype(puts.lengths[end]) <= bytesPerWrite))
      bytes += qsizetype(puts.lengths[end++]);
    boxstore::EncodedPuts piece;
    piece.entries.assign(std::make_move_iterator(puts.entries.begin() + std::ptrdiff_t(first)),
                         std::make_move_iterator(puts.entries.begin() + std::ptrdiff_t(end)));
    piece.lengths.assign(puts.lengths.begin() + std::ptrdiff_t(first), puts.lengths.begin() + std::ptrdiff_t(end));
    piece.frames = first == 0 && end == puts.entries.size() ? std::move(puts.frames) : puts.frames.mid(offset, bytes);
    pieces.push_back(std::move(piece));
    offset += bytes;
    first = end;
  }
  return pieces;
}

// Starts encoding the slice of `entries` from `next` on a worker, which owns its copy of the
// slice and only reads the values; advances `next` past it.
QFuture<EncodedSlice> encodeSlice(const std::shared_ptr<boxstore::Box>& box,
                                  const std::vector<std::pair<boxstore::Key, boxstore::Value>>& entries,
                                  std::size_t& next, qsizetype bytesPerWrite) {
  const std::size_t end = std::min(entries.size(), next + kRecordsPerSlice);
  std::vector<std::pair<boxstore::Key, boxstore::Value>> slice(entries.begin() + std::ptrdiff_t(next),
                                                               entries.begin() + std::ptrdiff_t(end));
  next = end;
  return QtConcurrent::run([box, slice = std::move(slice), bytesPerWrite]() mutable {
    EncodedSlice encoded;
    try {
      encoded.pieces = piecesOf(box->encodePuts(std::move(slice)), bytesPerWrite);
    } catch (...) {
      encoded.failure = std::current_exception();
    }
    return encoded;
  });
}

// Boxes read ahead of their wrappers, by name.
using ReadBoxes = std::map<QString, std::shared_ptr<boxstore::Box>>;

// The reads of readAtOnce, shared by the thread that asked and the pool's workers: each takes the
// next unclaimed read until none is left, so a busy pool never holds up the reads.
struct BoxReads {
  std::vector<std::pair<QString, std::shared_ptr<boxstore::Box>>> items;
  std::atomic<std::size_t> next{0};
  QSemaphore finished;  // one per read done

  void work(boxstore::BoxStore& store) {
    for (std::size_t i = next++; i < items.size(); i = next++) {
      try {
        items[i].second = store.readBox(items[i].first);
      } catch (...) {
      }
      finished.release();
    }
  }
};

// The boxes of `names` that are not open yet, to be read; on the store's thread.
std::shared_ptr<BoxReads> unreadBoxes(const boxstore::BoxStore& store, const QStringList& names) {
  auto reads = std::make_shared<BoxReads>();
  for (const QString& name : names)
    if (!store.isBoxOpen(name)) reads->items.emplace_back(name, nullptr);
  return reads;
}

// Reads the files of `reads` with the pool's idle workers at once: each box is a file of its own,
// and readBox touches nothing the store's thread changes meanwhile. A box that cannot be read is
// left out, for its wrapper to open as it would alone.
ReadBoxes readAtOnce(const std::shared_ptr<boxstore::BoxStore>& store, const std::shared_ptr<BoxReads>& reads) {
  const int helpers = std::min(int(reads->items.size()) - 1, QThreadPool::globalInstance()->maxThreadCount() - 1);
  // A worker that starts late finds every read taken and touches no box. Each read belongs to
  // whoever claimed it until it is counted finished; the caller then takes the boxes (their files
  // have no events or timers of their own). Workers hold no share of the store: they use it only
  // for a read they claimed, which this call waits for, so a late one never keeps the store and
  // its boxes (and their file locks) past the store's own life.
  boxstore::BoxStore* const shared = store.get();
  for (int i = 0; i < helpers; ++i) QThreadPool::globalInstance()->start([reads, shared] { reads->work(*shared); });
  reads->work(*store);
  // Only reads a worker already runs are waited for, never a worker still queued.
  reads->finished.acquire(int(reads->items.size()));
  ReadBoxes out;
  for (auto& [name, box] : reads->items)
    if (box) out.emplace(name, std::move(box));
  return out;
}

QStringList wrapperBoxNames() {
  auto& container = reactive::Container::instance();
  QStringList names;
  forEachBoxWrapperType([&](auto tag) { names.append(container.find<typename decltype(tag)::type>()->boxName()); });
  return names;
}

template <class W>
void openAndRegister(ReadBoxes& read) {
  auto& container = reactive::Container::instance();
  std::shared_ptr<W> wrapper = container.find<W>();
  if (const auto it = read.find(wrapper->boxName()); it != read.end()) boxStore().adopt(std::move(it->second));
  wrapper->openBox();
  container.put<W>(wrapper);
}
}  // namespace

boxstore::BoxStore& boxStore() { return *reactive::Container::instance().find<boxstore::BoxStore>(); }

std::shared_ptr<boxstore::Box> openBoxKeepingUnreadableAside(const QString& name) {
  boxstore::BoxStore& store = boxStore();
  try {
    return store.openBox(name);
  } catch (const boxstore::BoxContentError& error) {
    const QString path =
        QDir(store.folder()).filePath(name.toLower() + QLatin1String(boxstore::BoxStore::kDataExtension));
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(path, aside)) throw;
    qCWarning(lcBoxes) << "Box" << name << "could not be read and was kept aside as" << aside << ":" << error.message();
    return store.openBox(name);
  }
}

void openBoxes() {
  // The files are read at once; the wrappers then open their boxes in turn as before, each
  // finding its box read (and taking it) or opening it itself, so that an unreadable box is set
  // aside, or an error thrown, in the same order. Boxes read for wrappers after one that throws
  // close with `read`.
  const auto store = reactive::Container::instance().find<boxstore::BoxStore>();
  ReadBoxes read = readAtOnce(store, unreadBoxes(*store, wrapperBoxNames()));
  forEachBoxWrapperType([&read](auto tag) { openAndRegister<typename decltype(tag)::type>(read); });
}

QCoro::Task<> openBoxesInBackground() {
  const auto store = reactive::Container::instance().find<boxstore::BoxStore>();
  const std::shared_ptr<BoxReads> reads = unreadBoxes(*store, wrapperBoxNames());
  // The worker holds the store and the reads while it reads; the frame resumes on this thread
  // with the boxes, which nobody else holds, and the wrappers open as openBoxes opens them. A
  // named local, as g++ 12 needs for an awaited future.
  const QFuture<ReadBoxes> reading = QtConcurrent::run([store, reads] { return readAtOnce(store, reads); });
  ReadBoxes read = co_await reading;
  forEachBoxWrapperType([&read](auto tag) { openAndRegister<typename decltype(tag)::type>(read); });
}

std::shared_ptr<boxstore::Box> openSettingsBox() {
  return openBoxKeepingUnreadableAside(QLatin1String(kSettingsBoxName));
}

boxstore::Value readableValue(const boxstore::Box& box, const boxstore::Key& key) {
  try {
    return box.get(key);
  } catch (const boxstore::BoxError& error) {
    qCWarning(lcBoxes) << "Box" << box.name() << "left out a value it can no longer read:" << error.message();
    return {};
  }
}

int clearReleasingOnWorker(boxstore::Box& box) {
  std::vector<boxstore::Value> held = box.values();
  const int removed = box.clear();
  // The worker owns the last references to the records and nobody waits for it.
  (void)QtConcurrent::run([held = std::move(held)] {});
  return removed;
}

QCoro::Task<> syncBoxToDisk(std::shared_ptr<boxstore::Box> box) {
  // The worker owns the function and its own handle of the file; the box may close meanwhile.
  // The store's error comes back as it was thrown, not wrapped by the pool. A named local, as
  // g++ 12 needs for an awaited future.
  const QFuture<std::exception_ptr> syncing = QtConcurrent::run([sync = box->syncToDisk()]() -> std::exception_ptr {
    try {
      sync();
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  });
  if (const std::exception_ptr failure = co_await syncing) std::rethrow_exception(failure);
}

QCoro::Task<> putAllInSlices(std::shared_ptr<boxstore::Box> box,
                             std::vector<std::pair<boxstore::Key, boxstore::Value>> entries, qsizetype bytesPerWrite) {
  std::size_t written = 0;
  std::size_t encoded = 0;
  std::exception_ptr failure;
  // The next slice is encoded while this one is written. A named local, as g++ 12 needs for an
  // awaited future.
  QFuture<EncodedSlice> encoding;
  if (!entries.empty()) encoding = encodeSlice(box, entries, encoded, bytesPerWrite);
  while (written < entries.size() && !failure) {
    // The worker owned its copy of the slice; the frame resumes on the calling thread with the
    // encoded pieces, shared with nobody, and alone writes to the box.
    EncodedSlice slice = co_await encoding;
    if (!slice.failure && encoded < entries.size()) encoding = encodeSlice(box, entries, encoded, bytesPerWrite);
    try {
      if (slice.failure) std::rethrow_exception(slice.failure);
      for (boxstore::EncodedPuts& piece : slice.pieces) {
        // Between writes the event loop turns, also when the next slice was encoded in time; the
        // frame holds the box, which stays valid.
        if (written > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const std::size_t count = piece.entries.size();
        box->putEncoded(std::move(piece));
        written += count;
      }
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (!failure) co_return;
  if (box->isOpen()) {
    std::vector<boxstore::Key> keys;
    keys.reserve(written);
    for (std::size_t i = 0; i < written; ++i) keys.push_back(entries[i].first);
    box->deleteAll(keys);
  }
  std::rethrow_exception(failure);
}
