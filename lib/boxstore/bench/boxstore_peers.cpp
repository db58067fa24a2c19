// The box store side by side with the stores a developer might pick instead, on the same
// work in one run: each round runs every store once, in turn, so that a busy machine slows
// all of them alike. Prints the median time of each and the ratio of the peer's time to ours
// (above 1: ours is faster).
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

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

// A record of about the same size, stored through an adapter as the program stores its
// models: a field count, then numbered fields.
struct Meter {
  qint64 id = 0;
  QString name;
  QString unit;
  double value = 0;
  qint64 readAt = 0;
};

class MeterAdapter : public TypedAdapter<Meter> {
 public:
  int typeId() const override { return 1; }
  // Vouches for what readObject takes: the fields' kinds, then the values themselves.
  bool check(BinaryReader& reader) const override {
    static constexpr Value::Kind kKinds[] = {Value::Kind::Int, Value::Kind::Text, Value::Kind::Text, Value::Kind::Real,
                                             Value::Kind::Int};
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      const int field = reader.readByte();
      if (field < 5 && reader.peekKind() != kKinds[field]) return false;
      if (!reader.checkValue()) return false;
    }
    return true;
  }

 protected:
  std::shared_ptr<Meter> readObject(BinaryReader& reader) const override {
    auto m = reader.make<Meter>();
    const int count = reader.readByte();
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
        default: reader.read(); break;
      }
      if (!read) throw BoxError(QStringLiteral("Field %1 of a meter has the wrong kind.").arg(field));
    }
    return m;
  }
  void writeObject(BinaryWriter& writer, const Meter& m) const override {
    writer.writeByte(5);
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
  }
};

Value meter(int i) {
  return Value::object(std::make_shared<Meter>(
      Meter{i, QStringLiteral("Main meter of building %1, floor %2, east wing").arg(i % 500).arg(i % 12),
            QStringLiteral("kWh"), i * 0.25, 1700000000000LL + i}));
}

// One store under test: the work of each measurement, and what it needs made beforehand.
struct Engine {
  std::string name;
  std::function<void()> fillForRead;  // 100,000 values, closed as a previous session left them
  std::function<qint64()> openAndRead;
  std::function<void()> emptyForPuts;
  std::function<void()> singlePuts;
  std::function<void()> fillForDelete;
  std::function<void()> deleteHalfAndCompact;
};

qint64 touch(const char* data, std::size_t size) { return size ? qint64(size) + data[0] : 0; }

Engine boxEngine(const QString& folder, bool records) {
  auto store = std::make_shared<BoxStore>();
  store->init(folder);
  store->registerAdapter(std::make_shared<MeterAdapter>());
  const auto value = [records](int i) {
    if (records) return meter(i);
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
  e.name = records ? "box store, records" : "box store";
  e.fillForRead = [fill] { fill(QStringLiteral("read"), kRecords); };
  e.openAndRead = [store, records] {
    auto box = store->openBox(QStringLiteral("read"));
    qint64 sum = 0;
    for (const Value& v : box->values()) {
      if (records) {
        sum += v.as<Meter>()->id;
      } else {
        const QByteArray& b = v.toBytes();
        sum += touch(b.constData(), std::size_t(b.size()));
      }
    }
    box->close();
    return sum;
  };
  e.emptyForPuts = [store] {
    auto box = store->openBox(QStringLiteral("puts"));
    box->clear();
    box->close();
  };
  e.singlePuts = [store, value] {
    auto box = store->openBox(QStringLiteral("puts"));
    for (int i = 0; i < kSinglePuts; ++i) box->put(Key(i), value(i));
    box->close();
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

Engine levelEngine(const QString& folder) {
  const std::string base = folder.toStdString();
  const auto openDb = [](const std::string& path) {
    leveldb::Options options;
    options.create_if_missing = true;
    leveldb::DB* db = nullptr;
    if (!leveldb::DB::Open(options, path, &db).ok()) std::abort();
    return std::unique_ptr<leveldb::DB>(db);
  };
  const auto fill = [openDb](const std::string& path, int count) {
    leveldb::DestroyDB(path, leveldb::Options());
    auto db = openDb(path);
    leveldb::WriteBatch batch;
    for (int i = 0; i < count; ++i) batch.Put(levelKey(i), valueBytes(i));
    db->Write(leveldb::WriteOptions(), &batch);
    db->CompactRange(nullptr, nullptr);
  };
  Engine e;
  e.name = "LevelDB";
  e.fillForRead = [fill, base] { fill(base + "/read", kRecords); };
  e.openAndRead = [openDb, base] {
    auto db = openDb(base + "/read");
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
    qint64 sum = 0;
    for (it->SeekToFirst(); it->Valid(); it->Next()) sum += touch(it->value().data(), it->value().size());
    return sum;
  };
  e.emptyForPuts = [base] { leveldb::DestroyDB(base + "/puts", leveldb::Options()); };
  e.singlePuts = [openDb, base] {
    auto db = openDb(base + "/puts");
    leveldb::WriteOptions options;
    options.sync = false;
    for (int i = 0; i < kSinglePuts; ++i) db->Put(options, levelKey(i), valueBytes(i));
  };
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
  void insert(sqlite3_stmt* s, int i) {
    const std::string v = valueBytes(i);
    sqlite3_bind_int(s, 1, i);
    sqlite3_bind_blob(s, 2, v.data(), int(v.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
  }
  sqlite3* db = nullptr;
};

Engine sqliteEngine(const QString& folder) {
  const std::string base = folder.toStdString();
  const auto fill = [](const std::string& path, int count) {
    Sqlite db(path);
    db.exec("DELETE FROM t");
    db.exec("BEGIN");
    sqlite3_stmt* s = db.prepare("INSERT INTO t VALUES (?, ?)");
    for (int i = 0; i < count; ++i) db.insert(s, i);
    sqlite3_finalize(s);
    db.exec("COMMIT");
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  };
  Engine e;
  e.name = "SQLite";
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
  e.emptyForPuts = [base] {
    Sqlite db(base + "/puts.db");
    db.exec("DELETE FROM t");
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  };
  e.singlePuts = [base] {
    Sqlite db(base + "/puts.db");
    sqlite3_stmt* s = db.prepare("INSERT INTO t VALUES (?, ?)");
    for (int i = 0; i < kSinglePuts; ++i) db.insert(s, i);
    sqlite3_finalize(s);
  };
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

// Median wall and CPU time of each engine.
struct Times {
  std::vector<double> wall;
  std::vector<double> cpu;
};

// Runs one piece of work for every engine, `kRounds` times in turn, each after its set-up.
// What the work left to the pool is counted as part of it.
Times interleaved(std::vector<Engine>& engines, std::function<void()> Engine::*setUp,
                  const std::function<void(Engine&)>& work) {
  std::vector<std::vector<double>> wall(engines.size()), cpu(engines.size());
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t e = 0; e < engines.size(); ++e) {
      if (setUp) (engines[e].*setUp)();
      drainPool();
      QElapsedTimer timer;
      timer.start();
      const double cpuStart = cpuMs();
      work(engines[e]);
      drainPool();
      wall[e].push_back(double(timer.nsecsElapsed()) / 1e6);
      cpu[e].push_back(cpuMs() - cpuStart);
    }
  }
  Times medians;
  for (std::size_t e = 0; e < engines.size(); ++e) {
    medians.wall.push_back(median(wall[e]));
    medians.cpu.push_back(median(cpu[e]));
  }
  return medians;
}

void print(const char* title, const std::vector<Engine>& engines, const std::vector<double>& ms, std::size_t ours) {
  std::printf("\n%s\n", title);
  for (std::size_t e = 0; e < engines.size(); ++e) {
    if (e == ours || engines[e].name.rfind("box store", 0) != 0) {
      std::printf("  %-20s %9.2f ms", engines[e].name.c_str(), ms[e]);
      if (e != ours) std::printf("   peer / ours %5.2f", ms[e] / ms[ours]);
      std::printf("\n");
    }
  }
}

void print(const char* title, const std::vector<Engine>& engines, const Times& times, std::size_t ours) {
  print(title, engines, times.wall, ours);
  print((std::string(title) + ", CPU time").c_str(), engines, times.cpu, ours);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  std::vector<Engine> engines;
  const auto folder = [&dir](const char* name) {
    const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
    QDir().mkpath(path);
    return path;
  };
  engines.push_back(boxEngine(folder("box"), false));
  engines.push_back(boxEngine(folder("boxrecords"), true));
#ifdef VELTRANE_HAVE_LEVELDB
  engines.push_back(levelEngine(folder("leveldb")));
#endif
#ifdef VELTRANE_HAVE_SQLITE
  engines.push_back(sqliteEngine(folder("sqlite")));
#endif
  std::printf("%d values of %d bytes, median of %d interleaved rounds (Release build expected)\n", kRecords,
              kValueBytes, kRounds);
  for (auto& e : engines) {
    e.fillForRead();
    e.fillForDelete();
  }
  // Warm the page cache and the allocator once.
  for (auto& e : engines) e.openAndRead();

  const auto read = interleaved(engines, nullptr, [](Engine& e) { e.openAndRead(); });
  print("Open and read every value", engines, read, 0);
  print("Open and read every value, ours with records", engines, read, 1);
  const auto puts = interleaved(engines, &Engine::emptyForPuts, [](Engine& e) { e.singlePuts(); });
  print("10,000 single puts", engines, puts, 0);
  const auto deletes = interleaved(engines, &Engine::fillForDelete, [](Engine& e) { e.deleteHalfAndCompact(); });
  print("Delete half, then compact", engines, deletes, 0);
  return 0;
}
