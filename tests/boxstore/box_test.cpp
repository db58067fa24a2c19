#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <thread>

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "test_point.h"

using namespace boxstore;

namespace {

using BoxTest = BoxFixture;

TEST_F(BoxTest, FilesAreNamedFromTheLowerCasedName) {
  auto box = open(QStringLiteral("MyBox"));
  EXPECT_EQ(box->name(), "mybox");
  EXPECT_TRUE(exists("mybox.box"));
  EXPECT_TRUE(exists("mybox.lock"));
  EXPECT_EQ(store_->openBox(QStringLiteral("MYBOX")), box);
  EXPECT_EQ(store_->box(QStringLiteral("myBox")), box);
  EXPECT_EQ(store_->folder(), dir_.path() + "/boxes");  // trailing separator dropped

  box->put("k", 1);
  box->close();
  EXPECT_FALSE(box->isOpen());
  EXPECT_FALSE(store_->isBoxOpen(QStringLiteral("mybox")));
  EXPECT_FALSE(exists("mybox.lock"));
  EXPECT_TRUE(exists("mybox.box"));
  EXPECT_THROW(store_->box(QStringLiteral("mybox")), BoxError);
  // A later open reads the file again.
  auto again = open(QStringLiteral("mybox"));
  EXPECT_NE(again, box);
  EXPECT_EQ(again->get("k"), Value(1));
}

TEST_F(BoxTest, OpenWithoutFolderFails) {
  BoxStore bare;
  EXPECT_THROW(bare.openBox(QStringLiteral("x")), BoxError);
}

TEST_F(BoxTest, KeysAreOrderedIntegersFirst) {
  auto box = open();
  box->putAll({{"b", 1}, {Key(10), 2}, {"B", 3}, {Key(2), 4}, {"a", 5}, {Key(4294967295u), 6}});
  const std::vector<Key> expected{Key(2), Key(10), Key(4294967295u), Key("B"), Key("a"), Key("b")};
  EXPECT_EQ(box->keys(), expected);
  EXPECT_EQ(box->values(), (std::vector<Value>{4, 2, 6, 3, 5, 1}));
  EXPECT_EQ(reopen()->keys(), expected);
}

TEST_F(BoxTest, HandsOutTheObjectThatWasPut) {
  auto box = open();
  auto point = std::make_shared<Point>(Point{1, QStringLiteral("a")});
  box->put("p", Value::object(point));
  EXPECT_EQ(box->get("p").as<Point>(), point);
  point->label = QStringLiteral("changed");  // seen at once, reaches the file only when put again
  EXPECT_EQ(box->get("p").as<Point>()->label, QStringLiteral("changed"));
  EXPECT_EQ(reopen()->get("p").as<Point>()->label, QStringLiteral("a"));
}

TEST_F(BoxTest, GetWithDefaultAndContains) {
  auto box = open();
  EXPECT_EQ(box->get("missing", 42), Value(42));
  EXPECT_TRUE(box->get("missing").isNull());
  box->put("n", Value());
  EXPECT_TRUE(box->containsKey("n"));
  EXPECT_EQ(box->length(), 1);
}

TEST_F(BoxTest, BytesOnDisk) {
  auto box = open();
  box->put("a", 1);
  box->deleteKey("a");
  box->put(Key(7), 1);
  EXPECT_EQ(readFile("test.box").toHex(), QByteArray("1400000001016101000000000000f03f6e1d020f"
                                                     "0b0000000101613c8107bd"
                                                     "16000000000700000001000000000000f03f4bf1168f"));
  EXPECT_EQ(box->endOffset(), 53);
  EXPECT_EQ(box->frameOffset(Key(7)), 31);
  EXPECT_EQ(box->frameOffset("a"), std::nullopt);
}

TEST_F(BoxTest, CountersFollowTheFrames) {
  auto box = open();
  EXPECT_EQ(box->autoIncrement(), -1);
  EXPECT_EQ(box->add("first"), 0u);
  box->put(Key(10), "ten");
  box->put("text keys do not count", 0);
  EXPECT_EQ(box->add("next"), 11u);
  EXPECT_EQ(box->deletedEntries(), 0);

  box->put(Key(10), "again");  // replaces
  box->deleteKey(Key(0));      // removes
  const qint64 end = box->endOffset();
  box->deleteKey(Key(99));  // no entry: nothing written
  box->deleteAll({"x", "y"});
  EXPECT_EQ(box->endOffset(), end);
  EXPECT_EQ(box->deletedEntries(), 2);

  // The same counts come back from the file.
  box = reopen();
  EXPECT_EQ(box->deletedEntries(), 2);
  EXPECT_EQ(box->autoIncrement(), 11);
  EXPECT_EQ(box->keys(), (std::vector<Key>{Key(10), Key(11), Key("text keys do not count")}));

  EXPECT_EQ(box->clear(), 3);
  EXPECT_EQ(box->length(), 0);
  EXPECT_EQ(box->deletedEntries(), 0);
  EXPECT_EQ(box->autoIncrement(), -1);
  EXPECT_EQ(box->endOffset(), 0);
  EXPECT_EQ(QFileInfo(path("test.box")).size(), 0);
  EXPECT_EQ(box->add("after clear"), 0u);
}

TEST_F(BoxTest, PutAllIsOneBatchWithOffsets) {
  auto box = open();
  box->put("x", 0);
  box->putAll({{"a", 1}, {"b", 2}, {"a", 3}});
  EXPECT_EQ(box->get("a"), Value(3));
  EXPECT_EQ(box->deletedEntries(), 1);  // the batch's own replacement counts
  EXPECT_EQ(box->frameOffset("x"), 0);
  EXPECT_EQ(box->frameOffset("b"), 40);
  EXPECT_EQ(box->frameOffset("a"), 60);
  EXPECT_EQ(box->endOffset(), 80);
  EXPECT_EQ(QFileInfo(path("test.box")).size(), 80);
}

// Puts encoded on another thread land as putAll would have put them: the same bytes, offsets,
// counters, events and the very objects; puts that do not match their entries, or a closed box,
// change nothing.
TEST_F(BoxTest, PutsEncodedAheadAreStoredAsPutAllStoresThem) {
  const std::vector<std::pair<Key, Value>> entries{
      {"x", 0}, {"b", makePoint(1, QStringLiteral("one"))}, {Key(7), "seven"}, {"a", 3}, {"b", 4}, {"c", 5}};
  auto direct = open(QStringLiteral("direct"));
  auto ahead = open(QStringLiteral("ahead"));
  direct->put("m", 1);
  ahead->put("m", 1);
  direct->putAll(entries);
  std::vector<std::pair<QString, std::optional<Value>>> heard;
  ahead->listen([&](const BoxEvent& e) { heard.emplace_back(e.key.toString(), e.value); });
  EncodedPuts puts;
  std::thread([&] { puts = ahead->encodePuts(entries); }).join();
  ahead->putEncoded(std::move(puts));
  EXPECT_EQ(readFile("ahead.box"), readFile("direct.box"));
  EXPECT_EQ(ahead->keys(), direct->keys());
  for (const Key& key : direct->keys()) EXPECT_EQ(ahead->frameOffset(key), direct->frameOffset(key));
  EXPECT_EQ(ahead->deletedEntries(), direct->deletedEntries());
  EXPECT_EQ(ahead->autoIncrement(), 7);
  EXPECT_EQ(ahead->get("a"), Value(3));
  EXPECT_EQ(ahead->get("b"), Value(4));
  EXPECT_EQ(ahead->get(Key(7)), entries[2].second);
  ASSERT_EQ(heard.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(heard[i].first, entries[i].first.toString()) << i;

  const QByteArray before = readFile("ahead.box");
  EncodedPuts cut = ahead->encodePuts({{"d", 1}, {"e", 2}});
  cut.frames.chop(1);
  EXPECT_EQ(errorOf([&] { ahead->putEncoded(std::move(cut)); }),
            QStringLiteral("Could not write box \"ahead\": the encoded puts do not match their entries."));
  EncodedPuts short_ = ahead->encodePuts({{"d", 1}, {"e", 2}});
  short_.entries.pop_back();
  EXPECT_EQ(errorOf([&] { ahead->putEncoded(std::move(short_)); }),
            QStringLiteral("Could not write box \"ahead\": the encoded puts do not match their entries."));
  EXPECT_FALSE(ahead->containsKey("d"));
  EXPECT_EQ(readFile("ahead.box"), before);
  auto unset = std::make_shared<Point>();
  unset->id = 2;
  EXPECT_EQ(errorOf([&] { ahead->encodePuts({{"f", Value::object(unset)}}); }), "Field 'label' has not been set.");

  EncodedPuts late = ahead->encodePuts({{"g", 1}});
  ahead->close();
  EXPECT_EQ(errorOf([&] { ahead->putEncoded(std::move(late)); }), QStringLiteral("Box has already been closed."));
}

TEST_F(BoxTest, ListenersHearEveryChange) {
  auto box = open();
  std::vector<std::pair<QString, std::optional<Value>>> heard;
  const int handle = box->listen([&](const BoxEvent& e) { heard.emplace_back(e.key.toString(), e.value); });
  box->putAll({{"a", 1}, {"b", 2}});
  box->deleteAll({"a", "missing", "a"});
  box->deleteAll({"none", "of", "these"});
  box->put("c", 3);
  box->clear();
  using Heard = std::pair<QString, std::optional<Value>>;
  const std::vector<Heard> expected{{"a", Value(1)}, {"b", Value(2)},     {"a", std::nullopt},
                                    {"c", Value(3)}, {"b", std::nullopt}, {"c", std::nullopt}};
  EXPECT_EQ(heard, expected);
  box->unlisten(handle);
  box->put("d", 4);
  EXPECT_EQ(heard.size(), expected.size());
}

TEST_F(BoxTest, ClosedBoxRefusesEverythingButClose) {
  auto box = open();
  box->close();
  const QString closed = QStringLiteral("Box has already been closed.");
  EXPECT_EQ(errorOf([&] { box->get("a"); }), closed);
  EXPECT_EQ(errorOf([&] { box->values(); }), closed);
  EXPECT_EQ(errorOf([&] { box->length(); }), closed);
  EXPECT_EQ(errorOf([&] { box->containsKey("a"); }), closed);
  EXPECT_EQ(errorOf([&] { box->put("a", 1); }), closed);
  EXPECT_EQ(errorOf([&] { box->putAll({}); }), closed);
  EXPECT_EQ(errorOf([&] { box->add(1); }), closed);
  EXPECT_EQ(errorOf([&] { box->deleteKey("a"); }), closed);
  EXPECT_EQ(errorOf([&] { box->deleteAll({}); }), closed);
  EXPECT_EQ(errorOf([&] { box->clear(); }), closed);
  EXPECT_EQ(errorOf([&] { box->compact(); }), closed);
  EXPECT_EQ(errorOf([&] { (void)box->syncToDisk(); }), closed);
  EXPECT_NO_THROW(box->close());
}

// The sync holds a handle of its own: it runs on another thread after the box went on writing
// and even after it closed.
TEST_F(BoxTest, ASyncTakenBeforeCloseStillRunsOnAnyThread) {
  auto box = open();
  box->put("a", 1);
  const std::function<void()> sync = box->syncToDisk();
  box->put("b", 2);
  box->close();
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      sync();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  worker.join();
  EXPECT_FALSE(failure);
  EXPECT_EQ(open()->get("b"), Value(2));
}

TEST_F(BoxTest, FailedEncodingChangesNothing) {
  auto box = open();
  box->put("keep", makePoint(1, QStringLiteral("kept")));
  int events = 0;
  box->listen([&](const BoxEvent&) { ++events; });
  const QByteArray before = readFile("test.box");
  auto unset = std::make_shared<Point>();
  unset->id = 2;
  EXPECT_EQ(errorOf([&] {
              box->putAll({{"keep", 5}, {"new", Value::object(unset)}});
            }),
            "Field 'label' has not been set.");
  EXPECT_EQ(box->get("keep").as<Point>()->label, QStringLiteral("kept"));
  EXPECT_FALSE(box->containsKey("new"));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(readFile("test.box"), before);
  EXPECT_EQ(box->endOffset(), before.size());
  EXPECT_EQ(errorOf([&] { box->put(Key(QString(300, 'k')), 1); }),
            QStringLiteral("Key \"%1\" is longer than 255 bytes.").arg(QString(300, 'k')));
  EXPECT_EQ(readFile("test.box"), before);
}

TEST_F(BoxTest, TooDeepValueIsRefusedBeforeAnythingIsWritten) {
  auto box = open();
  box->put("keep", 1);
  box->put("deepest", nestedValue(kMaxDepth));
  const QByteArray before = readFile("test.box");
  const QString tooDeep = QStringLiteral("Value is nested deeper than %1 levels.").arg(kMaxDepth);
  EXPECT_EQ(errorOf([&] { box->put("alert", nestedValue(600)); }), tooDeep);
  EXPECT_EQ(errorOf([&] { box->putAll({{"keep", 2}, {"alert", nestedValue(600, true)}}); }), tooDeep);
  EXPECT_EQ(readFile("test.box"), before);
  EXPECT_FALSE(box->containsKey("alert"));
  EXPECT_EQ(box->get("keep"), Value(1));
  // Everything else, the deepest value allowed included, reads back.
  auto reopened = reopen();
  EXPECT_EQ(reopened->keys(), (std::vector<Key>{"deepest", "keep"}));
  EXPECT_TRUE(sameValue(reopened->get("deepest"), nestedValue(kMaxDepth)));
}

TEST_F(BoxTest, FailedAppendLeavesNoPartialFrame) {
  auto box = open();
  box->putAll({{"a", 1}, {"b", 2}});
  const QByteArray before = readFile("test.box");

  // Let the OS refuse the write half-way, as a full disk would.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = rlim_t(before.size() + 10);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const QString error = errorOf([&] { box->putAll({{"c", QString(100, 'x')}, {"a", 9}}); });
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  // The cause is named, though the disk took part of the batch first.
  EXPECT_EQ(error, QStringLiteral("Could not write box \"test\": %1.").arg(qt_error_string(EFBIG)));
  EXPECT_EQ(readFile("test.box"), before);
  EXPECT_EQ(box->endOffset(), before.size());
  EXPECT_EQ(box->get("a"), Value(1));
  EXPECT_FALSE(box->containsKey("c"));
  // The next append lands where the failed one would have.
  box->put("d", 4);
  EXPECT_EQ(box->frameOffset("d"), before.size());
  EXPECT_EQ(reopen()->keys(), (std::vector<Key>{"a", "b", "d"}));
  EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(BoxTest, LockBlocksOtherHoldersButNotStaleFiles) {
  // A lock file left behind by a crashed process.
  writeFile(QStringLiteral("stale.lock"), "left over");
  auto stale = open(QStringLiteral("stale"));
  EXPECT_TRUE(stale->isOpen());

  auto box = open(QStringLiteral("held"));
  BoxStore other;
  other.init(store_->folder());
  const QString error = errorOf([&] { other.openBox(QStringLiteral("HELD")); });
  EXPECT_TRUE(error.contains(QStringLiteral("held"))) << error.toStdString();
  EXPECT_FALSE(other.isBoxOpen(QStringLiteral("held")));
  EXPECT_TRUE(exists("held.lock"));  // the failed open leaves the holder's lock alone
  box->put("k", 1);

  box->close();
  auto second = other.openBox(QStringLiteral("held"));
  EXPECT_EQ(second->get("k"), Value(1));
}

// Boxes read on threads of their own at once are the store's only once adopted, each as openBox
// would have opened it; one read and never adopted leaves its box free.
TEST_F(BoxTest, BoxesReadOnThreadsAtOnceAreOpenOnceAdopted) {
  const QStringList names{QStringLiteral("one"), QStringLiteral("Two"), QStringLiteral("three")};
  for (int i = 0; i < names.size(); ++i) {
    auto box = open(names[i]);
    for (int k = 0; k < 500; ++k) box->put(Key(quint32(k)), Value(QStringLiteral("%1 %2").arg(names[i]).arg(k)));
  }
  store_->closeAll();
  std::vector<std::shared_ptr<Box>> read(std::size_t(names.size()));
  {
    std::vector<std::thread> threads;
    for (int i = 0; i < names.size(); ++i)
      threads.emplace_back([this, &read, &names, i] { read[std::size_t(i)] = store_->readBox(names[i]); });
    for (std::thread& t : threads) t.join();
  }
  for (const QString& name : names) EXPECT_FALSE(store_->isBoxOpen(name));
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(store_->adopt(read[i]), read[i]);
  EXPECT_EQ(store_->openBox(QStringLiteral("TWO")), read[1]);
  EXPECT_EQ(store_->box(QStringLiteral("one"))->get(Key(499)), Value(QStringLiteral("one 499")));
  EXPECT_EQ(read[1]->length(), 500);
  // The third, never adopted: not the store's; once let go, its box opens as usual.
  EXPECT_FALSE(store_->isBoxOpen(QStringLiteral("three")));
  EXPECT_EQ(read[2]->get(Key(7)), Value(QStringLiteral("three 7")));
  read[2].reset();
  EXPECT_EQ(store_->openBox(QStringLiteral("three"))->get(Key(7)), Value(QStringLiteral("three 7")));
}

TEST_F(BoxTest, UndecodableFrameFailsTheOpenAndKeepsTheFile) {
  auto box = open();
  box->put("a", 1);
  box->put("p", makePoint(1, QStringLiteral("x")));
  box->close();
  const QByteArray before = readFile("test.box");

  BoxStore other;  // no adapter for type id 5
  other.init(store_->folder());
  EXPECT_EQ(errorOf([&] { other.openBox(QStringLiteral("test")); }),
            "Cannot read, unknown typeId: 5. Did you forget to register an adapter?");
  EXPECT_THROW(other.openBox(QStringLiteral("test")), boxstore::BoxContentError);
  EXPECT_FALSE(other.isBoxOpen(QStringLiteral("test")));
  EXPECT_FALSE(exists("test.lock"));
  EXPECT_EQ(readFile("test.box"), before);
  EXPECT_TRUE(logLines().isEmpty());
  EXPECT_EQ(open()->length(), 2);
}

// Records are built when first read, not at open; each entry still hands out one object.
TEST_F(BoxTest, RecordsAreTheSameObjectOnEveryReadAfterAnOpen) {
  auto box = open();
  box->putAll({{"p", makePoint(1, QStringLiteral("a"))}, {"q", makePoint(2, QStringLiteral("b"))}, {Key(3), "t"}});
  box->close();
  for (bool adapterChecks : {true, false}) {
    SCOPED_TRACE(adapterChecks);
    BoxStore store;
    store.init(store_->folder());
    store.registerAdapter(std::make_shared<PointAdapter>(5, adapterChecks));
    auto reopened = store.openBox(QStringLiteral("test"));
    const auto p = reopened->get("p").as<Point>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->label, QStringLiteral("a"));
    EXPECT_EQ(reopened->get("p").as<Point>(), p);
    EXPECT_EQ(reopened->values()[1].as<Point>(), p);
    p->label = QStringLiteral("changed");
    EXPECT_EQ(reopened->values()[1].as<Point>()->label, QStringLiteral("changed"));
    // Listed first, asked for after.
    EXPECT_EQ(reopened->values()[2].as<Point>(), reopened->get("q").as<Point>());
  }
}

// Counts the points it builds.
class CountingPointAdapter : public PointAdapter {
 public:
  CountingPointAdapter(bool checks, int* built) : PointAdapter(5, checks), built_(built) {}

 protected:
  std::shared_ptr<Point> readObject(BinaryReader& reader) const override {
    ++*built_;
    return PointAdapter::readObject(reader);
  }

 private:
  int* built_;
};

// Records the adapter vouches for are built by the first read of the box, all at once and once
// each; others are built at open.
TEST_F(BoxTest, VouchedRecordsAreBuiltByTheFirstReadOnce) {
  for (bool adapterChecks : {true, false}) {
    SCOPED_TRACE(adapterChecks);
    auto written = open();
    written->clear();
    written->putAll({{"p", makePoint(1, QStringLiteral("a"))},
                     {"q", makePoint(2, QStringLiteral("b"))},
                     {"r", makePoint(3, QStringLiteral("c"))},
                     {"t", "text"}});
    store_->closeAll();
    int built = 0;
    BoxStore store;
    store.init(store_->folder());
    store.registerAdapter(std::make_shared<CountingPointAdapter>(adapterChecks, &built));
    auto box = store.openBox(QStringLiteral("test"));
    EXPECT_EQ(built, adapterChecks ? 0 : 3);
    box->put("r", makePoint(9, QStringLiteral("put before any read")));
    const auto q = box->get("q").as<Point>();
    ASSERT_TRUE(q);
    EXPECT_EQ(built, 3 - (adapterChecks ? 1 : 0));  // the overwritten one is never built
    EXPECT_EQ(box->get("q").as<Point>(), q);
    EXPECT_EQ(box->values()[1].as<Point>(), q);
    EXPECT_EQ(box->values()[2].as<Point>()->id, 9);
    EXPECT_EQ(built, 3 - (adapterChecks ? 1 : 0));
  }
}

// A frame checked at open and changed in the file before its value is first read fails the reads
// of its key only, each time; the file is not repaired behind the reader's back.
TEST_F(BoxTest, AFrameChangedOnDiskBeforeItsFirstReadFailsThatKeyOnly) {
  open()->putAll({{"p", makePoint(1, QStringLiteral("a"))}, {"q", makePoint(2, QStringLiteral("b"))}});
  auto box = reopen();
  const qint64 at = *box->frameOffset("p");
  QByteArray bytes = readFile("test.box");
  bytes[at + 12] = char(bytes[at + 12] ^ 1);  // inside the value, the length kept
  writeFile("test.box", bytes);
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_EQ(errorOf([&] { box->get("p"); }), "A frame changed in the file since the box was opened.");
  EXPECT_EQ(box->get("q").as<Point>()->label, QStringLiteral("b"));
  ASSERT_EQ(box->values().size(), 1u);  // the other keys' values, without the one that fails
  EXPECT_EQ(box->values()[0].as<Point>()->label, QStringLiteral("b"));
  box->put("p", makePoint(3, QStringLiteral("mended")));
  EXPECT_EQ(box->values()[0].as<Point>()->id, 3);
  EXPECT_EQ(readFile("test.box").left(bytes.size()), bytes);
}

// Texts that repeat from record to record are read once and shared; every record still reads
// back exactly what was stored, and changing one record's text leaves the others alone.
TEST_F(BoxTest, TextsRepeatedFromValueToValueReadBackAsStored) {
  const QString labels[] = {
      QStringLiteral("kWh"),
      QStringLiteral("kWh"),
      QStringLiteral("kWx"),
      QStringLiteral("kW"),
      QStringLiteral("kWh"),
      QString(),
      QString(),
      QStringLiteral("Zähler Süd"),
      QStringLiteral("Zähler Süd"),
      QStringLiteral("Zähler Sü"),
      QStringLiteral("kWh"),
  };
  std::vector<std::pair<Key, Value>> entries;
  // Long enough runs that a place whose texts keep changing is given up, then comes back.
  for (int round = 0; round < 8; ++round) {
    for (const QString& label : labels) {
      const int i = int(entries.size());
      entries.emplace_back(Key(i), i % 7 == 3 ? Value(label) : makePoint(i, label));
    }
    for (int unique = 0; unique < 40; ++unique) {
      const int i = int(entries.size());
      entries.emplace_back(Key(i), makePoint(i, QStringLiteral("unique %1").arg(i)));
    }
  }
  open()->putAll(entries);
  auto box = reopen();
  const std::vector<Value> values = box->values();
  ASSERT_EQ(values.size(), entries.size());
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(sameValue(values[i], entries[i].second)) << i;
  const auto first = values[0].as<Point>();
  const auto second = values[1].as<Point>();
  ASSERT_TRUE(first && second);
  first->label->append(QStringLiteral(" changed"));
  EXPECT_EQ(*first->label, QStringLiteral("kWh changed"));
  EXPECT_EQ(*second->label, QStringLiteral("kWh"));
}

// Vouches for every stored point, then fails to read the ones with the given ids.
class BrittlePointAdapter : public PointAdapter {
 public:
  explicit BrittlePointAdapter(std::set<qint64> broken) : broken_(std::move(broken)) {}
  bool check(BinaryReader& reader) const override {
    PointAdapter::check(reader);
    return true;
  }

 protected:
  std::shared_ptr<Point> readObject(BinaryReader& reader) const override {
    auto point = PointAdapter::readObject(reader);
    if (broken_.count(point->id)) throw BoxError(QStringLiteral("Point %1 is broken.").arg(point->id));
    return point;
  }

 private:
  std::set<qint64> broken_;
};

// Enough entries that a box builds its values on several threads.
constexpr int kManyEntries = 20000;

std::vector<std::pair<Key, Value>> manyPoints() {
  std::vector<std::pair<Key, Value>> entries;
  for (int i = 0; i < kManyEntries; ++i) {
    // Every tenth a text, and a tail of text keys, whose frames are laid out differently.
    const Key key = i < kManyEntries - 100 ? Key(i) : Key(QStringLiteral("t%1").arg(i));
    entries.emplace_back(key, i % 10 == 3 ? Value(QStringLiteral("text %1").arg(i)) : makePoint(i, QString::number(i)));
  }
  return entries;
}

TEST_F(BoxTest, ManyValuesBuiltAtOnceAreTheStoredOnesAndStayTheSameObjects) {
  const auto entries = manyPoints();
  open()->putAll(entries);
  auto box = reopen();
  const auto early = box->get(Key(5000)).as<Point>();  // built before the rest
  const std::vector<Value> values = box->values();
  ASSERT_EQ(values.size(), entries.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(sameValue(values[i], entries[i].second)) << i;
    ASSERT_EQ(box->get(entries[i].first), values[i]) << i;  // the same object, not a copy
  }
  EXPECT_EQ(values[5000].as<Point>(), early);
  EXPECT_EQ(box->values(), values);
  box->compact();  // every value already built: nothing is read again
  EXPECT_EQ(box->values(), values);
}

// Values that fail among many are left out of the values, the first in key order logged every
// time, and every other value reads as reading one by one would.
TEST_F(BoxTest, ValuesThatFailAmongManyAreLeftOutAndTheFirstInKeyOrderLogged) {
  open()->putAll(manyPoints());
  store_->closeAll();
  BoxStore store;
  store.init(store_->folder());
  store.registerAdapter(std::make_shared<BrittlePointAdapter>(std::set<qint64>{7001, 18000}));
  auto box = store.openBox(QStringLiteral("test"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(box->values().size(), std::size_t(kManyEntries - 2));
    EXPECT_TRUE(logLines().last().endsWith("2 value(s) left out, unreadable: Point 7001 is broken."))
        << logLines().last().toStdString();
  }
  const auto before = box->get(Key(7000)).as<Point>();
  const auto after = box->get(Key(12000)).as<Point>();
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->id, 7000);
  EXPECT_EQ(after->id, 12000);
  EXPECT_EQ(errorOf([&] { box->get(Key(18000)); }), "Point 18000 is broken.");

  box->put(Key(7001), makePoint(1, QStringLiteral("mended")));
  box->deleteKey(Key(18000));
  const std::vector<Value> values = box->values();
  ASSERT_EQ(values.size(), std::size_t(kManyEntries - 1));
  EXPECT_EQ(values[7000].as<Point>(), before);
  EXPECT_EQ(values[7001].as<Point>()->label, QStringLiteral("mended"));
  EXPECT_EQ(values[12000].as<Point>(), after);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int id = int(i < 18000 ? i : i + 1);
    if (id % 10 == 3) {
      ASSERT_EQ(values[i], Value(QStringLiteral("text %1").arg(id))) << i;
    } else if (id != 7001) {
      ASSERT_EQ(values[i].as<Point>()->id, id) << i;
    }
  }
}

// Every frame is checked at open, the overwritten ones too: what a full read rejects still
// fails the open with the reader's or the adapter's error, and the file stays as it was.
TEST_F(BoxTest, OpenFailsOnAnyUndecodableFrameEvenWhenValuesAreBuiltLater) {
  const auto frame = [](const char* valueHex) {
    QByteArray f = fromHex("00000000 01 01 70");  // text key "p"
    f += fromHex(valueHex);
    const quint32 length = quint32(f.size() + 4);
    for (int i = 0; i < 4; ++i) f[i] = char((length >> (8 * i)) & 0xff);
    const quint32 crc = BinaryWriter::checksum(f.constData(), std::size_t(f.size()));
    for (int i = 0; i < 4; ++i) f += char((crc >> (8 * i)) & 0xff);
    return f;
  };
  const QByteArray good = frame("25 02 00 01 000000000000f03f 01 04 01000000 61");
  struct Case {
    const char* value;
    const char* error;
  };
  const Case cases[] = {
      {"25 01 00 04 01000000 78", "Point.id is not an integer."},
      {"04 01000000 ff", "Cannot read, text is not valid UTF-8."},
      {"04 05000000 61", "Not enough bytes available."},
      {"2a 00", "Cannot read, unknown typeId: 10. Did you forget to register an adapter?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    store_->closeAll();
    const QByteArray bytes = frame(c.value) + good;  // the bad frame is overwritten by a good one
    writeFile(QStringLiteral("test.box"), bytes);
    EXPECT_EQ(errorOf([&] { open(); }), c.error);
    EXPECT_FALSE(store_->isBoxOpen(QStringLiteral("test")));
    EXPECT_EQ(readFile("test.box"), bytes);
  }
  writeFile(QStringLiteral("test.box"), good);
  EXPECT_EQ(open()->get("p").as<Point>()->label, QStringLiteral("a"));
}

// The file is read in pieces: frames far larger than a piece, and frames across the seams, read
// back whole; a bad frame among them still ends the good part.
TEST_F(BoxTest, LargeFramesAmongSmallOnesReadBackWhole) {
  std::vector<std::pair<Key, Value>> entries;
  for (int i = 0; i < 3000; ++i) {
    Value value = makePoint(i, QString::number(i));
    if (i == 5) value = QString(300000, QLatin1Char('t'));
    if (i == 1700) value = QByteArray(150000, '\x7f');
    if (i == 2999) value = QString(90000, QChar(0x00e9));
    entries.emplace_back(Key(i), value);
  }
  auto box = open();
  box->putAll(entries);
  const qint64 lastFrame = *box->frameOffset(Key(2999));
  box = reopen();
  std::vector<Value> values = box->values();
  ASSERT_EQ(values.size(), entries.size());
  for (std::size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(sameValue(values[i], entries[i].second)) << i;

  store_->closeAll();
  QByteArray bytes = readFile("test.box");
  bytes[lastFrame + 100] = char(bytes[lastFrame + 100] ^ 1);
  writeFile("test.box", bytes);
  box = reopen();
  EXPECT_EQ(box->length(), 2999);
  EXPECT_EQ(box->endOffset(), lastFrame);
  EXPECT_TRUE(sameValue(box->get(Key(1700)), entries[1700].second));
}

// Room for the records is taken for as many as the first frames suggest: far more, or far fewer,
// still read back every record as stored.
TEST_F(BoxTest, BoxesWhoseFirstFramesMisleadReadBackWhole) {
  for (const bool largeFirst : {true, false}) {
    SCOPED_TRACE(largeFirst);
    std::vector<std::pair<Key, Value>> entries;
    for (int i = 0; i < 20000; ++i) {
      const bool large = largeFirst ? i < 3 : i >= 19990;
      entries.emplace_back(Key(i), makePoint(i, large ? QString(20000, QLatin1Char('x')) : QString::number(i)));
    }
    store_->closeAll();
    QFile::remove(path("test.box"));
    open()->putAll(entries);
    auto box = reopen();
    const std::vector<Value> values = box->values();
    ASSERT_EQ(values.size(), entries.size());
    for (std::size_t i = 0; i < values.size(); ++i) ASSERT_TRUE(sameValue(values[i], entries[i].second)) << i;
    EXPECT_EQ(box->get(Key(19999)).as<Point>(), values.back().as<Point>());
  }
}

TEST_F(BoxTest, LaterFrameOfTheSameKeyWins) {
  auto box = open();
  box->put("k", 1);
  box->put("k", 2);
  box->deleteKey("gone");
  box = reopen();
  EXPECT_EQ(box->get("k"), Value(2));
  EXPECT_EQ(box->deletedEntries(), 1);
}

TEST_F(BoxTest, StoreCloseAllClosesEveryBox) {
  auto a = open(QStringLiteral("a"));
  auto b = open(QStringLiteral("b"));
  store_.reset();
  EXPECT_FALSE(a->isOpen());
  EXPECT_FALSE(b->isOpen());
  EXPECT_FALSE(exists("a.lock"));
  EXPECT_NO_THROW(a->close());
}

}  // namespace

namespace {

TEST_F(BoxTest, LockOfACrashedProcessDoesNotBlock) {
  const QString folder = store_->folder();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(10);
    BoxStore crashing;
    crashing.init(folder);
    crashing.openBox(QStringLiteral("crashed"))->put("k", 1);
    _exit(0);  // no close: the lock file stays behind
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(exists("crashed.lock"));
  auto box = open(QStringLiteral("crashed"));
  EXPECT_EQ(box->get("k"), Value(1));
}

}  // namespace
