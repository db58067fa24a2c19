/*
 * Runs seeded random operations on a box and applies each one to a plain map as well, then
 * compares the two after every step. The model also predicts the count of deleted frames, the
 * auto-increment counter and the moment of compaction, so the box's bookkeeping is tested along
 * with its contents. One test mixes all operations, the other uses larger batches. In both, the
 * model is updated with a whole operation first and only then asked whether a compaction follows.
 */
#include <map>
#include <random>

#include <QFileInfo>
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "test_point.h"

using namespace boxstore;

namespace {

// A plain in-memory model of what the box must hold and count.
struct Model {
  std::map<Key, Value> entries;
  int deleted = 0;
  qint64 autoIncrement = -1;
  qint64 fileMaxIntKey = -1;  // what a reload finds as the largest integer key

  // Overwriting a key leaves its old frame behind, so it counts as one deleted; a new key does
  // not.
  void put(const Key& key, const Value& value) {
    if (entries.count(key)) ++deleted;
    entries[key] = value;
    if (key.isInt()) {
      autoIncrement = std::max<qint64>(autoIncrement, key.intValue());
      fileMaxIntKey = std::max<qint64>(fileMaxIntKey, key.intValue());
    }
  }
  // Both integer maxima stay as they are: deleting the highest key does not lower the counter.
  void remove(const Key& key) {
    if (entries.erase(key)) ++deleted;
  }
  // Only live keys remain in the file, so its largest integer key is found anew, while
  // autoIncrement stays until a reopen. After putting and deleting 7 in an empty box, compaction
  // gives fileMaxIntKey -1 but autoIncrement 7. With nothing deleted, the keys counted are all
  // live and need no recount.
  void compacted() {
    if (deleted == 0) return;
    deleted = 0;
    fileMaxIntKey = -1;
    for (const auto& [key, value] : entries)
      if (key.isInt()) fileMaxIntKey = std::max<qint64>(fileMaxIntKey, key.intValue());
  }
  // Both limits must be passed: 61 deleted over 406 entries is about 0.1502 and compacts, over 407
  // it is about 0.1499 and does not. With no entries left the floating-point division gives
  // infinity, which compacts too.
  void afterWrite() {
    if (deleted > 60 && double(deleted) / double(entries.size()) > 0.15) compacted();
  }
};

class RandomRun {
 public:
  explicit RandomRun(unsigned seed) : rng_(seed) {}
  // Gives 0 to n - 1, so n must be at least 1.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Draws from only 52 keys, 12 texts and 40 integers, so that overwrites and deletes often hit
  // stored entries.
  Key key() {
    if (below(4) == 0) return Key(QStringLiteral("k%1").arg(below(12)));
    return Key(below(40));
  }
  Value value() {
    switch (below(7)) {
      case 0: return Value();
      case 1: return Value(qint64(below(2000000)) - 1000000);
      // Eighths are exact in binary, so no rounding can blur the comparison.
      case 2: return Value(below(1000) / 8.0);
      case 3: return Value(QString(below(20), QLatin1Char('a' + below(26))));
      case 4: return makePoint(below(100), QStringLiteral("p%1").arg(below(100)));
      case 5: return Value(List{Value(below(5)), makePoint(1, QStringLiteral("in list")), Value("t")});
      default: return Value(Map{{Value("x"), Value(below(9))}, {Value(3), Value(IntList{1, 2, 3})}});
    }
  }

 private:
  std::mt19937 rng_;
};

using BoxRandomTest = BoxFixture;

// The box holds what the model holds, in key order, with the same counters and file end.
::testing::AssertionResult matches(const Box& box, const Model& model, const QString& file, bool withValues) {
  // Comes first because the loop below indexes keys and values by the model's entries.
  if (box.length() != int(model.entries.size()))
    return ::testing::AssertionFailure() << "length " << box.length() << ", expected " << model.entries.size();
  const auto keys = box.keys();
  const auto values = withValues ? box.values() : std::vector<Value>();
  std::size_t i = 0;
  // The map iterates in ascending key order, so box.keys() must come sorted the same way.
  for (const auto& [key, value] : model.entries) {
    if (!(keys[i] == key)) return ::testing::AssertionFailure() << "key " << i << " differs";
    if (withValues && !sameValue(values[i], value))
      return ::testing::AssertionFailure() << "value of key " << key.toString().toStdString() << " differs";
    ++i;
  }
  if (box.deletedEntries() != model.deleted)
    return ::testing::AssertionFailure() << "deleted " << box.deletedEntries() << ", expected " << model.deleted;
  if (box.autoIncrement() != model.autoIncrement)
    return ::testing::AssertionFailure() << "auto-increment " << box.autoIncrement() << ", expected "
                                         << model.autoIncrement;
  if (box.endOffset() != QFileInfo(file).size())
    return ::testing::AssertionFailure() << "end offset differs from the file";
  return ::testing::AssertionSuccess();
}

// Values are built when first read: comparing them at every step reads them all at once, while
// comparing every fifth step leaves unread ones behind for puts, deletes, compactions and clears.
TEST_F(BoxRandomTest, MatchesAPlainMapAfterEveryStep) {
  for (int valuesEvery : {1, 5}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(seed);
      SCOPED_TRACE(valuesEvery);
      RandomRun run(seed);
      Model model;
      const QString name = QStringLiteral("random%1_%2").arg(seed).arg(valuesEvery);
      auto box = open(name);
      int compactions = 0;
      for (int step = 0; step < 1500; ++step) {
        const int op = run.below(100);
        const int deletedBefore = box->deletedEntries();
        if (op < 35) {
          const Key key = run.key();
          const Value value = run.value();
          box->put(key, value);
          model.put(key, value);
          model.afterWrite();
        } else if (op < 45) {
          std::vector<std::pair<Key, Value>> batch;
          for (int i = run.below(6); i > 0; --i) batch.emplace_back(run.key(), run.value());
          box->putAll(batch);
          // A key repeated within the batch counts as an overwrite each time, but compaction is
          // decided once, after the last entry.
          for (const auto& [k, v] : batch) model.put(k, v);
          if (!batch.empty()) model.afterWrite();
        } else if (op < 65) {
          const Key key = run.key();
          // Must be asked before model.remove() erases the key.
          const bool existed = model.entries.count(key) > 0;
          box->deleteKey(key);
          model.remove(key);
          if (existed) model.afterWrite();
        } else if (op < 70) {
          std::vector<Key> keys;
          for (int i = run.below(6); i > 0; --i) keys.push_back(run.key());
          bool any = false;
          for (const Key& k : keys) any = any || model.entries.count(k) > 0;
          box->deleteAll(keys);
          // A key listed twice counts once, as the second erase finds nothing.
          for (const Key& k : keys) model.remove(k);
          if (any) model.afterWrite();
        } else if (op < 85) {
          const Value value = run.value();
          const quint32 key = box->add(value);
          // The counter starts at -1, so the first key added to an empty box is 0.
          EXPECT_EQ(qint64(key), model.autoIncrement + 1);
          model.put(Key(key), value);
          model.afterWrite();
        } else if (op < 87) {
          EXPECT_EQ(box->clear(), int(model.entries.size()));
          // The counter starts over too, so the next add() must return 0 again.
          model = Model{};
        } else if (op < 95) {
          box = reopen(name);
          // Reopening rebuilds the counter from the keys in the file. If the highest key was
          // deleted and compacted away, its number is handed out again.
          model.autoIncrement = model.fileMaxIntKey;
        } else {
          box->compact();
          model.compacted();
        }
        // The count falls at a compaction, and likewise when clear() drops deleted frames.
        if (box->deletedEntries() < deletedBefore) ++compactions;

        ASSERT_TRUE(matches(*box, model, path(name + ".box"), step % valuesEvery == 0)) << "step " << step;
      }
      EXPECT_GT(compactions, 0);
      store_->closeAll();
    }
  }
  EXPECT_TRUE(logLines().isEmpty());
}

// Batches with many keys between stored ones are merged into the entries in one pass.
TEST_F(BoxRandomTest, LargeBatchesMatchAPlainMap) {
  RandomRun run(7);
  Model model;
  const QString name = QStringLiteral("batches");
  auto box = open(name);
  for (int step = 0; step < 300; ++step) {
    const int op = run.below(10);
    if (op < 6) {
      std::vector<std::pair<Key, Value>> batch;
      // Nine to 38 entries from 52 possible keys, so repeats inside a batch are common.
      for (int i = 9 + run.below(30); i > 0; --i) batch.emplace_back(run.key(), run.value());
      box->putAll(batch);
      for (const auto& [k, v] : batch) model.put(k, v);
      // At most 52 entries are live here, so any count above 60 also passes the ratio. A batch is
      // counted whole before the check: from 60 deleted it can reach 98 and then drop to 0.
      model.afterWrite();
    } else if (op < 8) {
      std::vector<Key> keys;
      for (int i = 0; i < 12; ++i) keys.push_back(run.key());
      bool any = false;
      for (const Key& k : keys) any = any || model.entries.count(k) > 0;
      box->deleteAll(keys);
      for (const Key& k : keys) model.remove(k);
      if (any) model.afterWrite();
    } else {
      box = reopen(name);
      model.autoIncrement = model.fileMaxIntKey;
    }
    ASSERT_TRUE(matches(*box, model, path(name + ".box"), step % 3 == 0)) << "step " << step;
  }
}

}  // namespace
