// Figures for the box store's budgets: open 100,000 small records, 10,000 single
// puts, one putAll of 10,000, one compaction. Prints times; asserts nothing.
#include <memory>

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "boxstore/box_store.h"
#include "boxstore/type_adapter.h"

namespace {

using namespace boxstore;

struct Reading {
  qint64 id = 0;
  QString unit;
  double value = 0;
};

class ReadingAdapter : public TypedAdapter<Reading> {
 public:
  // Stored records are matched to their adapter by this id, which must lie within the registry's 0
  // to 223 and be unique in a store.
  int typeId() const override { return 1; }

 protected:
  // Fields are told apart by number, not position, so they may come in any order, and one that is
  // absent keeps its default.
  std::shared_ptr<Reading> readObject(BinaryReader& reader) const override {
    auto r = std::make_shared<Reading>();
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      const int field = reader.readByte();
      // Read before the number is looked at: a field of unknown number must still be consumed, or
      // the next readByte would land inside its value.
      const Value v = reader.read();
      if (field == 0) r->id = v.toInt();
      if (field == 1) r->unit = v.toText();
      if (field == 2) r->value = v.toReal();
    }
    return r;
  }
  void writeObject(BinaryWriter& writer, const Reading& r) const override {
    // Must equal the number of fields written below, since readObject loops exactly this many
    // times.
    writer.writeByte(3);
    writer.writeByte(0);
    writer.write(r.id);
    writer.writeByte(1);
    writer.write(r.unit);
    writer.writeByte(2);
    writer.write(r.value);
  }
};

// For example, reading(3) has id 3, unit "kWh" and value 1.5.
Value reading(int i) { return Value::object(std::make_shared<Reading>(Reading{i, QStringLiteral("kWh"), i * 0.5})); }

struct Fixture {
  Fixture() {
    store.init(dir.path());
    store.registerAdapter(std::make_shared<ReadingAdapter>());
  }
  // Declared before the store, so destroyed after it: the folder outlives the store that works in
  // it.
  QTemporaryDir dir;
  BoxStore store;
};

std::vector<std::pair<Key, Value>> records(int count) {
  std::vector<std::pair<Key, Value>> entries;
  entries.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) entries.emplace_back(Key(i), reading(i));
  return entries;
}

void BM_Open100k(benchmark::State& state) {
  Fixture f;
  f.store.openBox(QStringLiteral("big"))->putAll(records(100000));
  // Closes the box just filled, so that the first timed pass opens a closed box as the later ones
  // do.
  f.store.closeAll();
  for (auto _ : state) {
    auto box = f.store.openBox(QStringLiteral("big"));
    benchmark::DoNotOptimize(box->length());
    state.PauseTiming();
    box->close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Open100k)->Unit(benchmark::kMillisecond);

void BM_SinglePuts10k(benchmark::State& state) {
  Fixture f;
  const auto entries = records(10000);
  for (auto _ : state) {
    state.PauseTiming();
    auto box = f.store.openBox(QStringLiteral("puts"));
    // Every pass writes keys 0 to 9,999; without this, passes after the first would time
    // replacements instead of new records.
    box->clear();
    state.ResumeTiming();
    for (const auto& [key, value] : entries) box->put(key, value);
    state.PauseTiming();
    box->close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SinglePuts10k)->Unit(benchmark::kMillisecond);

void BM_PutAll10k(benchmark::State& state) {
  Fixture f;
  const auto entries = records(10000);
  for (auto _ : state) {
    state.PauseTiming();
    auto box = f.store.openBox(QStringLiteral("batch"));
    box->clear();
    state.ResumeTiming();
    // The same records as in BM_SinglePuts10k, handed over in one call, so the two times can be
    // compared.
    box->putAll(entries);
    state.PauseTiming();
    box->close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PutAll10k)->Unit(benchmark::kMillisecond);

// 100,000 live records behind 10,000 replaced frames (below the rule, so the
// compaction is the one measured).
void BM_Compaction(benchmark::State& state) {
  Fixture f;
  auto box = f.store.openBox(QStringLiteral("compact"));
  const auto entries = records(100000);
  // Keys 0 to 9,999 again, so the second putAll replaces records and leaves the count at 100,000.
  std::vector<std::pair<Key, Value>> replaced(entries.begin(), entries.begin() + 10000);
  for (auto _ : state) {
    state.PauseTiming();
    // The compaction of the pass before used up its replaced frames, so each pass builds them
    // anew, untimed.
    box->clear();
    box->putAll(entries);
    box->putAll(replaced);
    state.ResumeTiming();
    box->compact();
  }
}
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
