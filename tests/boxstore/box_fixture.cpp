/*
 * Gives each box test its own temporary folder and store, and captures what the store logs
 * meanwhile. The log state is global because a Qt message handler is a plain function; a mutex
 * guards the captured lines, as messages may come from other threads. The free helpers build
 * nested values and raw bytes, and compare values or error texts.
 */
#include "box_fixture.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include "boxstore/box_error.h"
#include "test_point.h"

using boxstore::Value;

namespace {

QMutex logMutex;
// Null outside a running test, which turns capturing off while messages are still forwarded.
QStringList* capturedLog = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  {
    QMutexLocker lock(&logMutex);
    if (capturedLog && context.category && QByteArray(context.category) == "veltrane.boxstore")
      capturedLog->append(message);
  }
  // Forwarded after the lock is released, so a slow handler does not hold up logLines() or other
  // threads.
  if (previousHandler) previousHandler(type, context, message);
}

QStringList logStorage;

}  // namespace

void BoxFixture::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  store_ = std::make_unique<boxstore::BoxStore>();
  store_->init(dir_.path() + QStringLiteral("/boxes/"));
  store_->registerAdapter(std::make_shared<PointAdapter>());
  QMutexLocker lock(&logMutex);
  logStorage.clear();
  capturedLog = &logStorage;
  // Installed under the lock: a message arriving at once from another thread waits in
  // captureMessage until previousHandler is set.
  previousHandler = qInstallMessageHandler(captureMessage);
}

void BoxFixture::TearDown() {
  // Must precede the lock: anything logged while the boxes close passes through captureMessage,
  // which takes the same mutex and would deadlock.
  store_.reset();
  QMutexLocker lock(&logMutex);
  qInstallMessageHandler(previousHandler);
  capturedLog = nullptr;
}

std::shared_ptr<boxstore::Box> BoxFixture::open(const QString& name) { return store_->openBox(name); }

std::shared_ptr<boxstore::Box> BoxFixture::reopen(const QString& name) {
  // Without this, openBox would hand back the box already open instead of reading the file.
  store_->closeAll();
  return store_->openBox(name);
}

QString BoxFixture::path(const QString& fileName) const { return dir_.path() + QStringLiteral("/boxes/") + fileName; }

QByteArray BoxFixture::readFile(const QString& fileName) const {
  QFile file(path(fileName));
  // A missing file gives the same empty result as an empty one; exists() tells them apart.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void BoxFixture::writeFile(const QString& fileName, const QByteArray& bytes) const {
  // A test may write a file before any box has been opened.
  QDir().mkpath(dir_.path() + QStringLiteral("/boxes"));
  QFile file(path(fileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

bool BoxFixture::exists(const QString& fileName) const { return QFile::exists(path(fileName)); }

QStringList BoxFixture::logLines() const {
  QMutexLocker lock(&logMutex);
  return logStorage;
}

bool sameValue(const Value& a, const Value& b) {
  using K = Value::Kind;
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case K::Object: {
      const auto pa = a.as<Point>();
      const auto pb = b.as<Point>();
      return pa && pb && pa->id == pb->id && pa->label == pb->label;
    }
    case K::List: {
      const auto& la = a.toList();
      const auto& lb = b.toList();
      if (la.size() != lb.size()) return false;
      for (std::size_t i = 0; i < la.size(); ++i)
        if (!sameValue(la[i], lb[i])) return false;
      return true;
    }
    case K::Map: {
      const auto& ma = a.toMap();
      // Entries are compared by position, so equal pairs in a different order count as different.
      const auto& mb = b.toMap();
      if (ma.size() != mb.size()) return false;
      for (std::size_t i = 0; i < ma.size(); ++i)
        if (!sameValue(ma[i].first, mb[i].first) || !sameValue(ma[i].second, mb[i].second)) return false;
      return true;
    }
    default: return a == b;
  }
}

Value nestedValue(int depth, bool maps) {
  // Built from the inside out: depth 0 is the bare 1, depth 2 is [[1]].
  Value value(1);
  for (int i = 0; i < depth; ++i) {
    // Moved in, not listed in braces: an initializer list would copy the whole level below.
    if (maps) {
      boxstore::Map map;
      map.emplace_back(Value("k"), std::move(value));
      value = Value(std::move(map));
    } else {
      boxstore::List list;
      list.push_back(std::move(value));
      value = Value(std::move(list));
    }
  }
  return value;
}

QByteArray fromHex(const char* hex) {
  QByteArray compact(hex);
  compact.replace(' ', "");
  return QByteArray::fromHex(compact);
}

QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const boxstore::BoxError& e) {
    return e.message();
  }
  return QStringLiteral("<no error>");
}
