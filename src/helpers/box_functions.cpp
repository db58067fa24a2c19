#include "helpers/box_functions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <algorithm>
#include <exception>

#include "app/data/boxes/box_wrappers.h"
#include "boxstore/box.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "reactive/container.h"

namespace {
Q_LOGGING_CATEGORY(lcBoxes, "veltrane.boxes")

// Records per slice of putAllInSlices: appending one (its file write and the merge of its keys)
// stays a few milliseconds on the calling thread at tens of thousands of records in the box.
constexpr std::size_t kRecordsPerSlice = 2000;

// A slice encoded on a worker, or why it could not be.
struct EncodedSlice {
  boxstore::EncodedPuts puts;
  std::exception_ptr failure;
};

template <class W>
void openAndRegister() {
  auto& container = reactive::Container::instance();
  std::shared_ptr<W> wrapper = container.find<W>();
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
    const QString path = QDir(store.folder()).filePath(name.toLower() + QLatin1String(boxstore::BoxStore::kDataExtension));
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(path, aside)) throw;
    qCWarning(lcBoxes) << "Box" << name << "could not be read and was kept aside as" << aside << ":"
                       << error.message();
    return store.openBox(name);
  }
}

void openBoxes() {
  forEachBoxWrapperType([](auto tag) { openAndRegister<typename decltype(tag)::type>(); });
}

std::shared_ptr<boxstore::Box> openSettingsBox() { return openBoxKeepingUnreadableAside(QLatin1String(kSettingsBoxName)); }

QCoro::Task<> putAllInSlices(std::shared_ptr<boxstore::Box> box,
                             std::vector<std::pair<boxstore::Key, boxstore::Value>> entries) {
  using Entries = std::vector<std::pair<boxstore::Key, boxstore::Value>>;
  std::size_t written = 0;
  std::exception_ptr failure;
  while (written < entries.size() && !failure) {
    const std::size_t end = std::min(entries.size(), written + kRecordsPerSlice);
    Entries slice(entries.begin() + std::ptrdiff_t(written), entries.begin() + std::ptrdiff_t(end));
    // The worker owns its copy of the slice and only reads the values; the frame resumes on the
    // calling thread with the encoded slice, shared with nobody. A named local, as g++ 12 needs
    // for an awaited future.
    const QFuture<EncodedSlice> encoding = QtConcurrent::run([box, slice = std::move(slice)]() mutable {
      EncodedSlice encoded;
      try {
        encoded.puts = box->encodePuts(std::move(slice));
      } catch (...) {
        encoded.failure = std::current_exception();
      }
      return encoded;
    });
    EncodedSlice encoded = co_await encoding;
    try {
      if (encoded.failure) std::rethrow_exception(encoded.failure);
      box->putEncoded(std::move(encoded.puts));
      written = end;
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
