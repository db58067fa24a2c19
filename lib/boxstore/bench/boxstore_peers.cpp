// The box store side by side with the stores a developer might pick instead, on the same
// work in one run: each round runs every store once, in turn, starting one further on each
// round, so that a busy machine slows all of them alike and none always follows the same one.
// Prints the minimum and median time of each (wall and CPU of all threads) and the ratio of the
// peer's median to ours (above 1: ours is faster).
//
// Three kinds of value: 100 bytes that do not compress; records whose texts repeat from one
// record to the next (one unit, 6,000 names), which the reader's text sharing finds again; and
// records as a server's answers are, with distinct texts of 30 to 60 characters, a date text,
// and a mix of empty and filled fields. The peers store bytes: the 100 bytes, and for the distinct
// records those records' own encoded bytes, so that both sides read the same bytes from disk.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "boxstore/type_adapter.h"

#ifdef VELTRANE_HAVE_LEVELDB
#include <leveldb/db.h>
#include <leveldb/write_batch.h>
#endif
#ifdef VELTRANE_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

using namespace boxstore;

constexpr int kRecords = 100000;
constexpr int kValueBytes = 100;
constexpr int kSinglePuts = 10000;
constexpr int kRounds = 7;

// Bytes that do not compress, as most stored answers after their keys.
std::string valueBytes(int i) {
  std::string v(kValueBytes, '\0');
  quint32 state = quint32(i) * 2654435761u + 1;
  for (char& c : v) {
    state = state * 1664525u + 1013904223u;
    c = char(state >> 24);
  }
  return v;
}

// A record stored through an adapter as the program stores its models: a field count, then
// numbered fields. `wide` records carry the fields a server's answers add: a location, a note
// (empty in two records of three) and the time of the reading as the server writes it, a text.
struct Meter {
  qint64 id = 0;
  QString name;
  QString unit;
  double value = 0;
  qint64 readAt = 0;
  bool wide = false;
  QString location;
  QString note;
  QString readTime;
};

class MeterAdapter : public TypedAdapter<Meter> {
 public:
  int typeId() const override { return 1; }
  // Vouches for what readObject takes: the fields' kinds, then the values themselves.
  bool check(BinaryReader& reader) const override {
    static constexpr Value::Kind kKinds[] = {Value::Kind::Int, Value::Kind::Text, Value::Kind::Text, Value::Kind::Real,
                                             Value::Kind::Int, Value::Kind::Text, Value::Kind::Text, Value::Kind::Text};
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      const int field = reader.readByte();
      if (field < 8 && !reader.nextIs(kKinds[field])) return false;
      if (!reader.checkValue()) return false;
    }
    return true;
  }

 protected:
  std::shared_ptr<Meter> readObject(BinaryReader& reader) const override {
    auto m = reader.make<Meter>();
    const int count = reader.readByte();
    m->wide = count > 5;
    for (int i = 0; i < count; ++i) {
      // Straight into the record, as the program's adapters read their plain fields.
      const int field = reader.readByte();
      bool read = true;
      switch (field) {
        case 0: read = reader.readIf(m->id); break;
        case 1: read = reader.readIf(m->name); break;
        case 2: read = reader.readIf(m->unit); break;
        case 3: read = reader.readIf(m->value); break;
        case 4: read = reader.readIf(m->readAt); break;
        case 5: read = reader.readIf(m->location); break;
        case 6: read = reader.readIf(m->note); break;
        case 7: read = reader.readIf(m->readTime); break;
        default: reader.read(); break;
      }
      if (!read) throw BoxError(QStringLiteral("Field %1 of a meter has the wrong kind.").arg(field));
    }
    return m;
  }
  void writeObject(BinaryWriter& writer, const Meter& m) const override {
    writer.writeByte(m.wide ? 8 : 5);
    writer.writeByte(0);
    writer.write(m.id);
    writer.writeByte(1);
    writer.write(m.name);
    writer.writeByte(2);
    writer.write(m.unit);
    writer.writeByte(3);
    writer.write(m.value);
    writer.writeByte(4);
    writer.write(m.readAt);
    if (!m.wide) return;
    writer.writeByte(5);
    writer.write(m.location);
    writer.writeByte(6);
    writer.write(m.note);
    writer.writeByte(7);
    writer.write(m.readTime);
  }
};

// Texts repeat: one unit, 500 buildings × 12 floors.
Value repeatingMeter(int i) {
  Meter m;
  m.id = i;
  m.name = QStringLiteral("Main meter of building %1, floor %2, east wing").arg(i % 500).arg(i % 12);
  m.unit = QStringLiteral("kWh");
  m.value = i * 0.25;
  m.readAt = 1700000000000LL + i;
  return Value::object(std::make_shared<Meter>(std::move(m)));
}

// A word of a made-up name, different for each (i, salt): texts no other record has.
QString word(quint32 i, quint32 salt, int letters) {
  static const char kLetters[] = "aeioubcdfghklmnprstvz";
  QString w(letters, Qt::Uninitialized);
  quint32 state = i * 2654435761u + salt * 40503u + 1;
  for (int k = 0; k < letters; ++k) {
    state = state * 1664525u + 1013904223u;
    w[k] = QLatin1Char(kLetters[(state >> 24) % 21]);
  }
  w[0] = w[0].toUpper();
  return w;
}

// Distinct texts of realistic lengths: a 40-character name, a 30-character location, a note of
// 60 characters in one record of three; units from a short list, as a server sends them.
Value distinctMeter(int i) {
  static const QString kUnits[] = {QStringLiteral("kWh"), QStringLiteral("m³"), QStringLiteral("L"),
                                   QStringLiteral("kVArh")};
  Meter m;
  m.id = i;
  m.name = QStringLiteral("%1 meter %2, north wing").arg(word(quint32(i), 1, 8)).arg(i, 6, 10, QLatin1Char('0'));
  m.unit = kUnits[i % 4];
  m.value = i * 0.25;
  m.readAt = 1700000000000LL + i;
  m.wide = true;
  m.location = QStringLiteral("%1 Street %2, %3").arg(word(quint32(i), 2, 9)).arg(i % 997).arg(word(quint32(i), 3, 7));
  if (i % 3 == 0)
    m.note = QStringLiteral("Checked by %1 %2 after the reading of %3.")
                 .arg(word(quint32(i), 4, 6), word(quint32(i), 5, 9))
                 .arg(i, 7, 10, QLatin1Char('0'));
  m.readTime = QDateTime::fromMSecsSinceEpoch(1700000000000LL + qint64(i) * 61000, Qt::UTC)
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return Value::object(std::make_shared<Meter>(std::move(m)));
}

enum class Shape { Bytes, RepeatingRecords, DistinctRecords };

const char* shapeName(Shape shape) {
  switch (shape) {
    case Shape::Bytes: return "100 bytes";
    case Shape::RepeatingRecords: return "records, repeating texts";
    case Shape::DistinctRecords: return "records, distinct texts";
  }
  return "";
}

// The bytes a peer stores for value i of `shape`: the 100 bytes, or the record's encoding.
std::string peerBytes(Shape shape, int i) {
  if (shape == Shape::Bytes) return valueBytes(i);
  static const AdapterRegistry registry = [] {
    AdapterRegistry r;
    r.registerAdapter(std::make_shared<MeterAdapter>());
    return r;
  }();
  BinaryWriter writer(registry);
  writer.write(shape == Shape::DistinctRecords ? distinctMeter(i) : repeatingMeter(i));
  return writer.bytes().toStdString();
}

// One store under test: the work of each measurement, and what it needs made beforehand.
struct Engine {
  std::string name;
  Shape shape = Shape::Bytes;
  bool ours = false;
  std::function<void()> fillForRead;  // 100,000 values, closed as a previous session left them
  std::function<qint64()> openAndRead;
  // Opens the store for the puts and empties it; the timed puts find it open, and the close after
  // them is not timed either, so every store is timed on the puts alone.
  std::function<void()> emptyForPuts;
  std::function<void()> singlePuts;
  std::function<void()> closeAfterPuts;
  std::function<void()> fillForDelete;
  std::function<void()> deleteHalfAndCompact;
};

qint64 touch(const char* data, std::size_t size) { return size ? qint64(size) + data[0] : 0; }

Engine boxEngine(const QString& folder, Shape shape) {
  auto store = std::make_shared<BoxStore>();
  store->init(folder);
  store->registerAdapter(std::make_shared<MeterAdapter>());
  const auto value = [shape](int i) {
    switch (shape) {
      case Shape::RepeatingRecords: return repeatingMeter(i);
      case Shape::DistinctRecords: return distinctMeter(i);
      case Shape::Bytes: break;
    }
    const std::string v = valueBytes(i);
    return Value(QByteArray(v.data(), qsizetype(v.size())));
  };
  const auto fill = [store, value](const QString& name, int count) {
    auto box = store->openBox(name);
    box->clear();
    std::vector<std::pair<Key, Value>> entries;
    entries.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) entries.emplace_back(Key(i), value(i));
    box->putAll(entries);
    box->close();
  };
  Engine e;
  e.name = std::string("box store, ") + shapeName(shape);
  e.shape = shape;
  e.ours = true;
  e.fillForRead = [fill] { fill(QStringLiteral("read"), kRecords); };
  e.openAndRead = [store, shape] {
    auto box = store->openBox(QStringLiteral("read"));
    qint64 sum = 0;
    for (const Value& v : box->values()) {
      if (shape != Shape::Bytes) {
        // Each text's last character read, as a peer touches its bytes.
        const auto& m = *v.as<Meter>();
        const auto last = [](const QString& t) { return t.isEmpty() ? 0 : t.back().unicode(); };
        sum += m.id + last(m.name) + last(m.unit) + last(m.location) + last(m.note) + last(m.readTime);
      } else {
        const QByteArray& b = v.toBytes();
        sum += touch(b.constData(), std::size_t(b.size()));
      }
    }
    box->close();
    return sum;
  };
  auto puts = std::make_shared<std::shared_ptr<Box>>();
  e.emptyForPuts = [store, puts] {
    *puts = store->openBox(QStringLiteral("puts"));
    (*puts)->clear();
  };
  // Made once, as the peers' bytes are: the puts time the store, not the making of the records.
  auto singles = std::make_shared<std::vector<Value>>();
  singles->reserve(kSinglePuts);
  for (int i = 0; i < kSinglePuts; ++i) singles->push_back(value(i));
  e.singlePuts = [puts, singles] {
    Box& box = **puts;
    for (int i = 0; i < kSinglePuts; ++i) box.put(Key(i), (*singles)[std::size_t(i)]);
  };
  e.closeAfterPuts = [puts] {
    (*puts)->close();
    puts->reset();
  };
  e.fillForDelete = [fill] { fill(QStringLiteral("delete"), kRecords); };
  e.deleteHalfAndCompact = [store] {
    auto box = store->openBox(QStringLiteral("delete"));
    std::vector<Key> keys;
    keys.reserve(kRecords / 2);
    for (int i = 0; i < kRecords; i += 2) keys.emplace_back(i);
    box->deleteAll(keys);
    box->compact();
    box->close();
  };
  return e;
}

#ifdef VELTRANE_HAVE_LEVELDB
std::string levelKey(int i) {
  // Big-endian, so that the byte order is the number order.
  std::string k(4, '\0');
  for (int b = 0; b < 4; ++b) k[std::size_t(b)] = char((i >> (24 - 8 * b)) & 0xff);
  return k;
}

Engine levelEngine(const QString& folder, Shape shape) {
  const std::string base = folder.toStdString();
  const auto openDb = [](const std::string& path) {
    leveldb::Options options;
    options.create_if_missing = true;
    leveldb::DB* db = nullptr;
    if (!leveldb::DB::Open(options, path, &db).ok()) std::abort();
    return std::unique_ptr<leveldb::DB>(db);
  };
  // Made once: the puts time the store, not the making of the bytes.
  auto values = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < kRecords; ++i) values->push_back(peerBytes(shape, i));
  const auto fill = [openDb, values](const std::string& path, int count) {
    leveldb::DestroyDB(path, leveldb::Options());
    auto db = openDb(path);
    leveldb::WriteBatch batch;
    for (int i = 0; i < count; ++i) batch.Put(levelKey(i), (*values)[std::size_t(i)]);
    db->Write(leveldb::WriteOptions(), &batch);
    db->CompactRange(nullptr, nullptr);
  };
  Engine e;
  e.name = std::string("LevelDB, ") + shapeName(shape);
  e.shape = shape;
  e.fillForRead = [fill, base] { fill(base + "/read", kRecords); };
  e.openAndRead = [openDb, base] {
    auto db = openDb(base + "/read");
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
    qint64 sum = 0;
    for (it->SeekToFirst(); it->Valid(); it->Next()) sum += touch(it->value().data(), it->value().size());
    return sum;
  };
  // A new database writes and syncs its manifest: made before the timer starts.
  auto puts = std::make_shared<std::unique_ptr<leveldb::DB>>();
  e.emptyForPuts = [openDb, base, puts] {
    puts->reset();
    leveldb::DestroyDB(base + "/puts", leveldb::Options());
    *puts = openDb(base + "/puts");
  };
  e.singlePuts = [puts, values] {
    leveldb::DB& db = **puts;
    leveldb::WriteOptions options;
    options.sync = false;
    for (int i = 0; i < kSinglePuts; ++i) db.Put(options, levelKey(i), (*values)[std::size_t(i)]);
  };
  e.closeAfterPuts = [puts] { puts->reset(); };
  e.fillForDelete = [fill, base] { fill(base + "/delete", kRecords); };
  e.deleteHalfAndCompact = [openDb, base] {
    auto db = openDb(base + "/delete");
    leveldb::WriteBatch batch;
    for (int i = 0; i < kRecords; i += 2) batch.Delete(levelKey(i));
    db->Write(leveldb::WriteOptions(), &batch);
    db->CompactRange(nullptr, nullptr);
  };
  return e;
}
#endif

#ifdef VELTRANE_HAVE_SQLITE
struct Sqlite {
  explicit Sqlite(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS t (k INTEGER PRIMARY KEY, v BLOB)");
  }
  ~Sqlite() { sqlite3_close(db); }
  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
    return s;
  }
  void insert(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_int(s, 1, i);
    sqlite3_bind_blob(s, 2, v.data(), int(v.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
  }
  sqlite3* db = nullptr;
};

Engine sqliteEngine(const QString& folder, Shape shape) {
  const std::string base = folder.toStdString();
  auto values = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < kRecords; ++i) values->push_back(peerBytes(shape, i));
  const auto fill = [values](const std::string& path, int count) {
    Sqlite db(path);
    db.exec("DELETE FROM t");
    db.exec("BEGIN");
    sqlite3_stmt* s = db.prepare("INSERT INTO t VALUES (?, ?)");
    for (int i = 0; i < count; ++i) db.insert(s, i, (*values)[std::size_t(i)]);
    sqlite3_finalize(s);
    db.exec("COMMIT");
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  };
  Engine e;
  e.name = std::string("SQLite, ") + shapeName(shape);
  e.shape = shape;
  e.fillForRead = [fill, base] { fill(base + "/read.db", kRecords); };
  e.openAndRead = [base] {
    Sqlite db(base + "/read.db");
    sqlite3_stmt* s = db.prepare("SELECT k, v FROM t ORDER BY k");
    qint64 sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
      sum += touch(static_cast<const char*>(sqlite3_column_blob(s, 1)), std::size_t(sqlite3_column_bytes(s, 1)));
    sqlite3_finalize(s);
    return sum;
  };
  auto puts = std::make_shared<std::unique_ptr<Sqlite>>();
  e.emptyForPuts = [base, puts] {
    puts->reset();
    *puts = std::make_unique<Sqlite>(base + "/puts.db");
    (*puts)->exec("DELETE FROM t");
    (*puts)->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  };
  e.singlePuts = [puts, values] {
    Sqlite& db = **puts;
    sqlite3_stmt* s = db.prepare("INSERT INTO t VALUES (?, ?)");
    for (int i = 0; i < kSinglePuts; ++i) db.insert(s, i, (*values)[std::size_t(i)]);
    sqlite3_finalize(s);
  };
  e.closeAfterPuts = [puts] { puts->reset(); };
  e.fillForDelete = [fill, base] { fill(base + "/delete.db", kRecords); };
  e.deleteHalfAndCompact = [base] {
    Sqlite db(base + "/delete.db");
    db.exec("DELETE FROM t WHERE k % 2 = 0");
    db.exec("VACUUM");
  };
  return e;
}
#endif

// Lets what a store left to Qt's pool (freeing after a close) finish before the next piece of
// work is timed. Not waitForDone: that also ends the pool's idle threads, which a program keeps.
void drainPool() {
  while (QThreadPool::globalInstance()->activeThreadCount() > 0) QThread::msleep(1);
}

// CPU time of every thread of the process, in milliseconds.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Wall and CPU time of each engine, one figure per round.
struct Times {
  std::vector<std::vector<double>> wall;
  std::vector<std::vector<double>> cpu;
};

// Runs one piece of work for every engine, `kRounds` times, each between its set-up and its
// tear-down, which are not timed; each round starts one engine further on. What the work left to
// the pool is counted as part of it.
Times interleaved(std::vector<Engine>& engines, std::function<void()> Engine::*setUp,
                  const std::function<void(Engine&)>& work, std::function<void()> Engine::*tearDown = nullptr) {
  Times times{std::vector<std::vector<double>>(engines.size()), std::vector<std::vector<double>>(engines.size())};
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t k = 0; k < engines.size(); ++k) {
      const std::size_t e = (std::size_t(round) + k) % engines.size();
      if (setUp) (engines[e].*setUp)();
      drainPool();
      QElapsedTimer timer;
      timer.start();
      const double cpuStart = cpuMs();
      work(engines[e]);
      drainPool();
      times.wall[e].push_back(double(timer.nsecsElapsed()) / 1e6);
      times.cpu[e].push_back(cpuMs() - cpuStart);
      if (tearDown) (engines[e].*tearDown)();
      drainPool();
    }
  }
  return times;
}

// Ours with the values of `shape` against the peers given `peerShape`, wall then CPU time.
void print(const char* title, const std::vector<Engine>& engines, const Times& times, Shape shape, Shape peerShape) {
  std::size_t ours = engines.size();
  for (std::size_t e = 0; e < engines.size(); ++e)
    if (engines[e].ours && engines[e].shape == shape) ours = e;
  if (ours == engines.size()) return;
  std::printf("\n%s\n  ours: %s; peers: %s\n", title, shapeName(shape), shapeName(peerShape));
  std::printf("  %-34s %10s %10s %10s %10s %12s %12s\n", "", "wall min", "wall med", "CPU min", "CPU med", "peer/ours",
              "peer/ours");
  std::printf("  %-34s %10s %10s %10s %10s %12s %12s\n", "", "ms", "ms", "ms", "ms", "wall med", "CPU med");
  for (std::size_t e = 0; e < engines.size(); ++e) {
    if (e != ours && (engines[e].ours || engines[e].shape != peerShape)) continue;
    const double wall = median(times.wall[e]), cpu = median(times.cpu[e]);
    std::printf("  %-34s %10.2f %10.2f %10.2f %10.2f", engines[e].name.c_str(), minimum(times.wall[e]), wall,
                minimum(times.cpu[e]), cpu);
    if (e != ours) std::printf(" %12.2f %12.2f", wall / median(times.wall[ours]), cpu / median(times.cpu[ours]));
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  std::vector<Engine> engines;
  const auto folder = [&dir](const std::string& name) {
    const QString path = dir.path() + QLatin1Char('/') + QString::fromStdString(name);
    QDir().mkpath(path);
    return path;
  };
  // Words on the command line pick the cases: read, puts, delete; none runs all. "alone" leaves
  // the peers out, and bytes, repeating or distinct pick the kinds of value, for a profile of one.
  QStringList picked = app.arguments().mid(1);
  const bool alone = picked.removeAll(QStringLiteral("alone")) > 0;
  std::vector<Shape> shapes;
  const std::pair<const char*, Shape> shapeWords[] = {
      {"bytes", Shape::Bytes}, {"repeating", Shape::RepeatingRecords}, {"distinct", Shape::DistinctRecords}};
  for (const auto& [word, shape] : shapeWords)
    if (picked.removeAll(QLatin1String(word)) > 0) shapes.push_back(shape);
  if (shapes.empty()) shapes = {Shape::Bytes, Shape::RepeatingRecords, Shape::DistinctRecords};
  const auto has = [&shapes](Shape shape) { return std::find(shapes.begin(), shapes.end(), shape) != shapes.end(); };
  for (const Shape shape : shapes) engines.push_back(boxEngine(folder("box" + std::to_string(int(shape))), shape));
  for (const Shape shape : {Shape::Bytes, Shape::DistinctRecords}) {
    // Repeating records are set beside the peers' bytes.
    if (alone || !(has(shape) || (shape == Shape::Bytes && has(Shape::RepeatingRecords)))) continue;
#ifdef VELTRANE_HAVE_LEVELDB
    engines.push_back(levelEngine(folder("leveldb" + std::to_string(int(shape))), shape));
#endif
#ifdef VELTRANE_HAVE_SQLITE
    engines.push_back(sqliteEngine(folder("sqlite" + std::to_string(int(shape))), shape));
#endif
  }
  std::printf(
      "%d values each; min and median of %d interleaved rounds, order rotated each round; wall time and\n"
      "CPU time of all threads (Release build expected). Reads open the store and touch every value.\n",
      kRecords, kRounds);
  for (auto& e : engines) e.fillForRead();
  // Warm the page cache and the allocator once.
  for (auto& e : engines) e.openAndRead();

  const auto runs = [&](const char* name) { return picked.isEmpty() || picked.contains(QLatin1String(name)); };
  if (runs("read")) {
    const auto read = interleaved(engines, nullptr, [](Engine& e) { e.openAndRead(); });
    print("Open and read every value", engines, read, Shape::Bytes, Shape::Bytes);
    print("Open and read every value (old case: texts repeat, which our reader shares)", engines, read,
          Shape::RepeatingRecords, Shape::Bytes);
    print("Open and read every value (as users have it: distinct texts; peers read the same bytes raw)", engines, read,
          Shape::DistinctRecords, Shape::DistinctRecords);
  }
  if (runs("puts")) {
    const auto puts = interleaved(
        engines, &Engine::emptyForPuts, [](Engine& e) { e.singlePuts(); }, &Engine::closeAfterPuts);
    print("10,000 single puts", engines, puts, Shape::Bytes, Shape::Bytes);
    print("10,000 single puts", engines, puts, Shape::DistinctRecords, Shape::DistinctRecords);
    // SQLite commits every insert, a cost the others do not pay: LevelDB's row is the like one.
#ifdef VELTRANE_HAVE_LEVELDB
    if (!alone)
      std::printf(
          "\n  Single puts: SQLite commits each insert; LevelDB, like the box store, appends each put to its\n"
          "  log unsynced, so its ratio is the like-for-like one. Each store is opened and emptied before the\n"
          "  timer starts and closed after it stops: only the puts are timed.\n");
#else
    std::printf(
        "\n  Single puts: LevelDB left out (libleveldb-dev, libsnappy-dev), so no like-for-like ratio: SQLite\n"
        "  commits each insert, which the box store does not.\n");
#endif
  }
  if (runs("delete")) {
    const auto deletes = interleaved(engines, &Engine::fillForDelete, [](Engine& e) { e.deleteHalfAndCompact(); });
    print("Delete half, then compact", engines, deletes, Shape::Bytes, Shape::Bytes);
    print("Delete half, then compact", engines, deletes, Shape::DistinctRecords, Shape::DistinctRecords);
  }
  return 0;
}
