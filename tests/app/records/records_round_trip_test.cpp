/*
 * Registers the box adapters, encodes and decodes sample records, and reads stored values back
 * through a second store. Each test makes its own BoxStore and registers adapters on it before
 * opening a box or calling the codec, since both get that store. The list of type ids is shared by
 * three tests, so a new id belongs there and, if its adapter is a record adapter, in the table of
 * field counts too. The two box tests close the box and drop the first store before reopening, so
 * the second store has to load what the first one wrote.
 */
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/data/model/settings/settings_model.h"
#include "app/data/model/shared/record_adapter.h"
#include "helpers/register_box_adapters.h"
#include "record_test_support.h"

using boxstore::BoxStore;
using boxstore::Value;

namespace {

// Ids 0 to 40 without 7, forty in all. The registration test expects 7 to stay free.
std::vector<int> assignedTypeIds() {
  std::vector<int> ids;
  for (int id = 0; id <= 40; ++id) {
    if (id != 7) ids.push_back(id);
  }
  return ids;
}

}  // namespace

TEST(RecordRoundTrip, RegistersEveryTypeIdInTheDocumentsFolder) {
  BoxStore store;
  registerBoxAdapters(store);
  EXPECT_EQ(store.folder(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/" + BoxStore::kFolderName);
  for (int id : assignedTypeIds()) EXPECT_TRUE(store.isAdapterRegistered(id)) << id;
  EXPECT_FALSE(store.isAdapterRegistered(7));
  // The registry lives for the process: a second run fails at its first adapter.
  EXPECT_THROW(registerBoxAdapters(store), boxstore::BoxError);
}

TEST(RecordRoundTrip, RemoteMessageContextRegistersOnlyTheInboxTypes) {
  BoxStore store;
  registerRemoteMessageAdapters(store);
  EXPECT_TRUE(store.isAdapterRegistered(16));
  EXPECT_TRUE(store.isAdapterRegistered(17));
  EXPECT_FALSE(store.isAdapterRegistered(0));
  // Unlike registerBoxAdapters, this one must accept a second call on the same store.
  EXPECT_NO_THROW(registerRemoteMessageAdapters(store));
}

// Every field of every type gets a distinct non-default value; after a box file is
// written, closed and reopened, the value re-encodes to exactly the bytes it was made
// from, so no field is lost, swapped, retyped or defaulted.
TEST(RecordRoundTrip, EveryTypeIdSurvivesABoxFile) {
  // Outlives the first store, so the bytes made there can be compared with what the second one
  // reads.
  std::map<int, QByteArray> expected;
  {
    BoxStore store;
    registerBoxAdapters(store);
    auto box = store.openBox("roundtrip");
    for (int id : assignedTypeIds()) {
      expected[id] = samplePayload(store, id, id + 1);
      const Value value = decode(store, expected[id]);
      ASSERT_EQ(value.kind(), Value::Kind::Object) << id;
      // Checked before the value goes into the box, so a failure here points to the adapter and
      // not to the box file.
      ASSERT_EQ(encode(store, value), expected[id]) << "type id " << id << " does not re-encode";
      // The type id doubles as the key, so the loop after reopening finds each value under its own
      // id.
      box->put(id, value);
    }
    box->close();
  }
  BoxStore store;
  registerBoxAdapters(store);
  auto box = store.openBox("roundtrip");
  ASSERT_EQ(box->length(), int(expected.size()));
  for (const auto& [id, bytes] : expected) {
    EXPECT_EQ(encode(store, box->get(id)), bytes) << "type id " << id;
  }
}

TEST(RecordRoundTrip, FieldTablesHaveTheirFullCountNumberedInOrder) {
  const std::map<int, std::size_t> counts{{0, 5},  {1, 11}, {2, 11}, {3, 16}, {4, 20}, {5, 20},  {6, 11},  {8, 42},
                                          {9, 7},  {10, 6}, {14, 6}, {15, 4}, {16, 6}, {20, 19}, {21, 19}, {22, 19},
                                          {24, 4}, {25, 2}, {26, 2}, {27, 2}, {28, 1}, {29, 3},  {30, 5},  {31, 2},
                                          {32, 7}, {33, 1}, {35, 2}, {36, 4}, {37, 1}, {38, 6},  {39, 1},  {40, 2}};
  BoxStore store;
  registerBoxAdapters(store);
  int records = 0;
  for (int id : assignedTypeIds()) {
    // Ids whose adapter is not a record adapter give null and are skipped. Of the 40 ids, 32 are
    // records, one for each entry in the table; a record adapter without an entry makes at()
    // throw.
    const auto* adapter = dynamic_cast<const RecordAdapterBase*>(store.registry().findById(id));
    if (!adapter) continue;
    ++records;
    const auto fields = adapter->fieldInfos();
    EXPECT_EQ(fields.size(), counts.at(id)) << adapter->recordName();
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].number, i) << adapter->recordName();
  }
  EXPECT_EQ(records, 32);
}

// The settings record as made, with its two number formats, stored in its box and read back
// after the box is reopened.
TEST(RecordRoundTrip, SettingsWithTheirNumberFormatsSurviveTheirBox) {
  {
    BoxStore store;
    registerBoxAdapters(store);
    auto box = store.openBox("SettingsModelBoxV1");
    auto settings = std::make_shared<SettingsModel>();
    // A new model already holds two formats, so this one becomes the third, at index 2.
    settings->numberFormats.append(std::make_shared<NumberFormat>(NumberFormat{7, QString()}));
    ASSERT_NO_THROW(box->put(0, Value::object(settings)));
    box->close();
  }
  BoxStore store;
  registerBoxAdapters(store);
  auto box = store.openBox("SettingsModelBoxV1");
  const auto settings = box->get(0).as<SettingsModel>();
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->numberFormats.size(), 3);
  EXPECT_EQ(*settings->numberFormats[0], (NumberFormat{1, "US"}));
  EXPECT_EQ(*settings->numberFormats[1], (NumberFormat{2, "Europe"}));
  EXPECT_EQ(*settings->numberFormats[2], (NumberFormat{7, ""}));
}
