/*
 * Pins down how the record adapters treat stored fields: defaults, required fields, wrong kinds,
 * duplicates, unknown numbers and the byte forms of colours, icons and enums. Most tests pass raw
 * fields to readRecord under a type id and look at the record or the BoxError that comes back.
 * Others go through a real box file, closing and reopening it, and two of them first write the
 * file from a second store where RawRecordAdapter takes the place of the real adapter. The last
 * test compares the adapters' check of a payload with the actual read.
 */
#include <boxstore/binary_reader.h>
#include <boxstore/binary_writer.h>
#include <gtest/gtest.h>

#include "app/data/model/alert/attachment_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/home_modules/home_modules_list_model.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "app/data/model/location/annual_power_usage_filter_model.h"
#include "app/data/model/settings/settings_model.h"
#include "app/data/model/shared/color_adapter.h"
#include "app/data/model/shared/enum_adapters.h"
#include "app/data/model/shared/icon_data.h"
#include "app/data/model/shared/record_adapter.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"
#include "helpers/register_box_adapters.h"
#include "record_test_support.h"

using boxstore::BoxError;
using boxstore::BoxStore;
using boxstore::List;
using boxstore::Value;
using Fields = std::vector<std::pair<int, Value>>;

namespace {

// gtest makes a new fixture for each test, so each starts with its own store. The adapters are
// registered in the constructor because sampling and decoding look them up in the store's
// registry.
class RecordReadRules : public ::testing::Test {
 protected:
  RecordReadRules() { registerBoxAdapters(store); }
  BoxStore store;
};

// Fields 0 to n-1 of a sample of the type: a record as an older writer left it.
Fields sampleFields(const BoxStore& store, int typeId, int count) {
  RawRecordAdapter raw(typeId);
  const QByteArray payload = samplePayload(store, typeId, 5);
  // Starts one byte in, past the tag, because the count and the fields are read by hand here.
  boxstore::BinaryReader reader(payload.constData() + 1, std::size_t(payload.size() - 1), store.registry());
  Fields fields;
  const int n = reader.readByte();
  for (int i = 0; i < n; ++i) {
    const int number = reader.readByte();
    // The value is read even when its field is dropped, since that is what moves the reader to the
    // next field number. The filter goes by number and not by position; a count of 256 keeps every
    // field, as a number is one byte.
    Value v = reader.read();
    if (number < count) fields.emplace_back(number, std::move(v));
  }
  return fields;
}

// A nested record with known values whose icon, colour and type each go through an adapter of
// their own. It serves as a list element in the old alert and as an object of the wrong kind in
// the check test.
Value attachment() {
  auto a = std::make_shared<Attachments>();
  a->attachmentId = 4;
  a->attachmentName = "plan";
  a->attachmentExtension = "pdf";
  a->attachmentType = AlertAttachmentType::pdf;
  a->icon = IconData{0xe415};
  a->color = QColor(Qt::red);
  return Value::object(a);
}

}  // namespace

// Fields 0 to 2 are the required ones of type 20; whatever else the record holds must come from
// defaults.
TEST_F(RecordReadRules, ChartPayloadWithOnlyItsRequiredFieldsTakesTheDefaults) {
  const auto model = readRecord(store, 20, {{0, "Usage"}, {1, List{}}, {2, true}}).as<DemoUsageModel>();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->title, "Usage");
  EXPECT_TRUE(model->status);
  EXPECT_EQ(model->yLabel, "Value");
  EXPECT_EQ(model->basicWidgetId, BasicWidgetId::none);
  EXPECT_EQ(model->basicWidgetGroupId, BasicWidgetGroupId::none);
  ASSERT_TRUE(model->gauge);
  EXPECT_EQ(model->gauge->gaugeValue, Value(0.0));
  EXPECT_EQ(model->valueField, Value(0.0));
  EXPECT_TRUE(model->rows.isEmpty() && model->graphs.isEmpty());
  EXPECT_TRUE(model->group3Points.isEmpty() && model->group4Points.isEmpty() && model->group8Points.isEmpty());
  for (const QString& text : {model->htmlGroup1, model->htmlGroup2, model->htmlGroup7, model->titleField,
                              model->categoryField, model->month1, model->month2}) {
    EXPECT_EQ(text, "");
  }
  // Each read makes its own default gauge.
  const auto other = readRecord(store, 20, {{0, "x"}, {1, List{}}, {2, false}}).as<DemoUsageModel>();
  // Compares the pointers. With one shared default, a change to the gauge of one record would show
  // up in the other.
  EXPECT_NE(other->gauge, model->gauge);
}

// A defaulted field gives the same result whether it is missing or stored as null: field 4 becomes
// "[]" both times. A nullable field has no default and stays unset.
TEST_F(RecordReadRules, NullTakesTheDefaultAndMissingNullableStaysNull) {
  const auto privilege = readRecord(store, 0, {{0, 1}, {1, 2}, {2, 3}, {3, "[1]"}}).as<UserModulePrivilegeModel>();
  ASSERT_TRUE(privilege);
  EXPECT_EQ(privilege->appPrivileges, "[]");
  const auto withNull = readRecord(store, 0, {{0, 1}, {1, 2}, {2, 3}, {3, "[1]"}, {4, Value()}});
  EXPECT_EQ(withNull.as<UserModulePrivilegeModel>()->appPrivileges, "[]");

  // Only field 1 is given, as the integer 4, and arrives as the real 4.0.
  const auto point = readRecord(store, 22, {{1, 4}}).as<ChartSampleData>();
  ASSERT_TRUE(point);
  EXPECT_EQ(point->y, 4.0);
  EXPECT_TRUE(point->x.isNull());
  EXPECT_FALSE(point->yValue.has_value());
  EXPECT_FALSE(point->pointColor.has_value());
  EXPECT_FALSE(point->text.has_value());

  // A record without a single field still reads when every field has a default, here with a list
  // of two formats.
  const auto settings = readRecord(store, 39, {}).as<SettingsModel>();
  ASSERT_EQ(settings->numberFormats.size(), 2);
  EXPECT_EQ(*settings->numberFormats[0], (NumberFormat{1, "US"}));
  EXPECT_EQ(*settings->numberFormats[1], (NumberFormat{2, "Europe"}));
}

// Numbers 9 and 200 do not belong to the type, but the reader still has to step over their values,
// the list included, to reach the later {1, 8}. That one then replaces the 2 read before it.
TEST_F(RecordReadRules, UnknownFieldsAreIgnoredAndTheLaterDuplicateWins) {
  const auto privilege =
      readRecord(store, 0,
                 {{0, 1}, {1, 2}, {2, 3}, {3, "[1]"}, {4, "[\"7\"]"}, {9, "extra"}, {200, List{1, 2}}, {1, 8}})
          .as<UserModulePrivilegeModel>();
  ASSERT_TRUE(privilege);
  EXPECT_EQ(privilege->userId, 8);
  EXPECT_EQ(privilege->appPrivileges, "[\"7\"]");
}

// Plain fields are read straight into the record, the rest through a value; either way the
// later of duplicate numbers decides, and the rules apply in field order once all are read.
TEST_F(RecordReadRules, DuplicatesDecideByTheLaterValueWhateverItsKind) {
  // Fields 1 and 4 are left out so that the tail alone decides them: field 1 is required, field 4
  // falls back to "[]".
  const Fields good{{0, 1}, {2, 3}, {3, "[1]"}};
  struct Case {
    const char* what;
    Fields tail;
    qint64 userId;  // when it reads
    const char* appPrivileges;
    const char* error;  // else: a text the error holds
  };
  // The verdict falls on the last value of a number and not on the first bad one. So "x" and then
  // 8 reads as 8, while 8 and then "x" fails although a good value had been read. A null at the
  // end of field 4 discards an earlier "[2]" and gives the default.
  const Case cases[] = {
      {"a wrong kind, then the right one", {{1, "x"}, {1, 8}}, 8, "[]", nullptr},
      {"the right kind, then a wrong one", {{1, 8}, {1, "x"}}, 0, nullptr, "field 1 (userId): a value of kind text"},
      {"two wrong kinds", {{1, 2.5}, {1, "x"}}, 0, nullptr, "field 1 (userId): a value of kind text"},
      {"a value, then null in a required field", {{1, 8}, {1, Value()}}, 0, nullptr, "field 1 (userId): required"},
      {"null, then a value", {{1, Value()}, {1, 8}}, 8, "[]", nullptr},
      {"a text, then null in a defaulted field", {{1, 8}, {4, "[2]"}, {4, Value()}}, 8, "[]", nullptr},
      {"a wrong kind, then null in a defaulted field", {{1, 8}, {4, 5}, {4, Value()}}, 8, "[]", nullptr},
      {"null, then a wrong kind in a defaulted field",
       {{1, 8}, {4, Value()}, {4, 5}},
       0,
       nullptr,
       "field 4 (appPrivileges): a value of kind integer"},
      {"an unknown number between", {{1, "x"}, {9, "y"}, {1, 8}}, 8, "[]", nullptr},
      {"every field, then null in a required one",
       {{1, 8}, {4, "[2]"}, {1, Value()}},
       0,
       nullptr,
       "field 1 (userId): required"},
      {"every field, then a wrong kind",
       {{1, 8}, {4, "[2]"}, {4, 5}},
       0,
       nullptr,
       "field 4 (appPrivileges): a value of kind integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fields fields = good;
    // The tail comes after field 3, so field 1 arrives out of table order.
    fields.insert(fields.end(), c.tail.begin(), c.tail.end());
    // A null error text marks a case that must read; otherwise the read must throw, and the
    // message must name the field and the reason.
    if (c.error) {
      try {
        readRecord(store, 0, fields);
        ADD_FAILURE() << "read";
      } catch (const BoxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(c.error))) << e.message().toStdString();
      }
      continue;
    }
    const auto privilege = readRecord(store, 0, fields).as<UserModulePrivilegeModel>();
    ASSERT_TRUE(privilege);
    EXPECT_EQ(privilege->userId, c.userId);
    EXPECT_EQ(privilege->appPrivileges, c.appPrivileges);
  }
  // The rules run in field order: a missing field 0 is named before a wrong kind in field 1.
  try {
    // The wrong kind comes first in the payload, yet the message names field 0, because the rules
    // run only after all fields are read and then go by field number.
    readRecord(store, 0, {{1, "x"}, {2, 3}, {3, "[1]"}});
    ADD_FAILURE() << "read without field 0";
  } catch (const BoxError& e) {
    EXPECT_TRUE(e.message().contains("field 0 (userModulePrivilege)")) << e.message().toStdString();
  }
}

// Fields in table order are read without tracking until one needs the rules: a null in a required
// field or a wrong kind. From there the same rules apply as to fields in any order.
TEST_F(RecordReadRules, FieldsInTableOrderMeetTheRulesWhereTheirRunBreaks) {
  struct Case {
    const char* what;
    Fields fields;
    qint64 userId;      // when it reads
    const char* error;  // else: a text the error holds
  };
  // The run in table order breaks at field 1 in the first four cases. A break must not fail at
  // once, since a later value for the same number can still mend it: null and then 8 reads as 8.
  // In the last case the run covers all five fields and the duplicate comes after its end.
  const Case cases[] = {
      {"null in a required field", {{0, 1}, {1, Value()}, {2, 3}, {3, "[1]"}}, 0, "field 1 (userId): required"},
      {"null in a required field, then a value", {{0, 1}, {1, Value()}, {2, 3}, {3, "[1]"}, {1, 8}}, 8, nullptr},
      {"a wrong kind", {{0, 1}, {1, "x"}, {2, 3}, {3, "[1]"}}, 0, "field 1 (userId): a value of kind text"},
      {"a wrong kind, then a value", {{0, 1}, {1, "x"}, {2, 3}, {3, "[1]"}, {1, 8}}, 8, nullptr},
      {"every field, then a duplicate", {{0, 1}, {1, 2}, {2, 3}, {3, "[1]"}, {4, "[2]"}, {1, 8}}, 8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.error) {
      try {
        readRecord(store, 0, c.fields);
        ADD_FAILURE() << "read";
      } catch (const BoxError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(c.error))) << e.message().toStdString();
      }
      continue;
    }
    const auto privilege = readRecord(store, 0, c.fields).as<UserModulePrivilegeModel>();
    ASSERT_TRUE(privilege);
    EXPECT_EQ(privilege->userId, c.userId);
    // Field 0 was read before the run broke, so its value must survive the change to the tracked
    // way of reading.
    EXPECT_EQ(privilege->userModulePrivilege, 1);
  }
}

// An integer field takes neither a real nor a text, even one such as "3", and a text field takes
// no integer: nothing is converted to fit.
TEST_F(RecordReadRules, WrongKindsAndMissingRequiredFieldsFailTheRead) {
  const Fields good{{0, 1}, {1, 2}, {2, 3}, {3, "[1]"}};
  struct Case {
    const char* what;
    int number;
    Value value;
  };
  const Case cases[] = {
      {"real in an integer field", 1, 2.5},
      {"text in an integer field", 2, "3"},
      {"integer in a text field", 3, 4},
      {"null in a required field", 0, Value()},
  };
  for (const auto& c : cases) {
    Fields fields = good;
    // Added as a duplicate at the end, where the later value decides, so the good value earlier in
    // the record does not save the read.
    fields.emplace_back(c.number, c.value);
    EXPECT_THROW(readRecord(store, 0, fields), BoxError) << c.what;
  }
  // Leaves out field 3, which has no default.
  EXPECT_THROW(readRecord(store, 0, {{0, 1}, {1, 2}, {2, 3}}), BoxError) << "missing required field";
  // A list of records holding something else, and a map with a non-text key.
  EXPECT_THROW(readRecord(store, 15, {{0, "t"}, {1, List{1}}, {2, true}}), BoxError);
  // Every field has a fitting outer kind here; the fault lies in the map, whose key is the integer
  // 1.
  EXPECT_THROW(
      readRecord(store, 16, {{0, "t"}, {1, "b"}, {2, boxstore::Map{{1, 2}}}, {3, false}, {4, false}, {5, "m"}}),
      BoxError);
  try {
    // Keeps fields 0 to 9, so the required field 10 is the first one missing and the message must
    // name it.
    readRecord(store, 3, sampleFields(store, 3, 10));  // without tabletAccess (10) and the rest
    ADD_FAILURE() << "read without tabletAccess";
  } catch (const BoxError& e) {
    EXPECT_TRUE(e.message().contains("tabletAccess")) << e.message().toStdString();
  }
}

// Number fields turn an integer into a real, so 3 arrives as 3.0. The fields x and xValue take any
// value and must keep its kind: 7 stays an integer and 7.0 a real.
TEST_F(RecordReadRules, NumberFieldsTakeIntegersAndAnyValuesKeepIntegerVersusReal) {
  const auto point = readRecord(store, 22, {{1, 3}, {3, 2.5}, {0, 7}, {2, 7.0}}).as<ChartSampleData>();
  EXPECT_EQ(point->y, 3.0);
  EXPECT_EQ(point->yValue, 2.5);
  EXPECT_TRUE(point->x.isInt());
  EXPECT_TRUE(point->xValue.isReal());

  // Closing and reopening makes the second read come from the stored bytes, which shows that the
  // kinds survive writing as well.
  auto box = store.openBox("numbers");
  box->put(1, Value::object(point));
  box->close();
  box = store.openBox("numbers");
  const auto back = box->get(1).as<ChartSampleData>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, Value(7));
  EXPECT_EQ(back->xValue, Value(7.0));
  EXPECT_EQ(back->y, 3.0);
}

// The tag is 32 plus the type id: 2c is 44 for colour type 12, and 2b is 43 for icon type 11. Four
// bytes follow with the lowest first, so 0x80112233 is stored as 33 22 11 80 and code point 0xe88a
// as 8a e8 00 00. Changing the order would make stored files read wrongly.
TEST_F(RecordReadRules, ColourIsStoredAsLittleEndianArgbAndIconAsItsCodePoint) {
  const QByteArray black = encode(store, Value::object(std::make_shared<QColor>(QColor::fromRgba(0xFF000000))));
  EXPECT_EQ(black, QByteArray::fromHex("2c000000ff"));
  const auto back = decode(store, black).as<QColor>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba(), 0xFF000000u);
  EXPECT_EQ(back->alpha(), 255);
  EXPECT_EQ(decode(store, QByteArray::fromHex("2c33221180")).as<QColor>()->rgba(), 0x80112233u);

  const QByteArray icon = encode(store, Value::object(std::make_shared<IconData>(IconData{0xe88a})));
  EXPECT_EQ(icon, QByteArray::fromHex("2b8ae80000"));
  EXPECT_EQ(decode(store, icon).as<IconData>()->codePoint, 0xe88a);
}

// The first byte is the tag, the rest the number. For BasicWidgetId, 0x20 is 32 and still reads as
// chart32, while 0x21 is one too many and reads as none. The FrequencyTypeId pair tests the same
// edge, with 7 accepted and 8 not.
TEST_F(RecordReadRules, EnumNumbersOutOfRangeReadAsNoneExceptTheAttachmentType) {
  EXPECT_EQ(*decode(store, QByteArray::fromHex("3720")).as<BasicWidgetId>(), BasicWidgetId::chart32);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("3721")).as<BasicWidgetId>(), BasicWidgetId::none);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("42ff")).as<BasicWidgetGroupId>(), BasicWidgetGroupId::none);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("4209")).as<BasicWidgetGroupId>(), BasicWidgetGroupId::none);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("3207")).as<FrequencyTypeId>(), FrequencyTypeId::onDemand);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("3208")).as<FrequencyTypeId>(), FrequencyTypeId::none);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("3303")).as<FrequencySpecialType>(), FrequencySpecialType::none);
  EXPECT_EQ(*decode(store, QByteArray::fromHex("3102")).as<AppRemoteMessageType>(), AppRemoteMessageType::none);

  EXPECT_EQ(encode(store, Value::object(std::make_shared<AlertAttachmentType>(AlertAttachmentType::pdf))),
            QByteArray::fromHex("2d02000000"));
  EXPECT_EQ(*decode(store, QByteArray::fromHex("2d01000000")).as<AlertAttachmentType>(), AlertAttachmentType::image);
  // The attachment type takes four bytes and has no fallback, so an unknown number fails the read.
  // With the lowest byte first, the three payloads hold 3, -1 and 16777216.
  EXPECT_THROW(decode(store, QByteArray::fromHex("2d03000000")), BoxError);
  EXPECT_THROW(decode(store, QByteArray::fromHex("2dffffffff")), BoxError);
  EXPECT_THROW(decode(store, QByteArray::fromHex("2d00000001")), BoxError);
}

// An alert stored before fields 29 to 41 existed, in a real box file.
TEST_F(RecordReadRules, OldAlertRecordReadsWithTheNewerFieldsDefaulted) {
  // Keeps fields 0 to 28, the form the alert had before the newer ones.
  Fields fields = sampleFields(store, 8, 29);
  // Puts an attachment with known values in place of the generated ones, so that its type and
  // colour can be checked after the read. Index 28 is also field 28, as the fields are numbered
  // from 0 in order.
  fields[28].second = List{attachment()};
  ASSERT_EQ(fields.size(), 29u);
  // The boxes are closed before a second store works in the same folder.
  store.closeAll();
  {
    // This store writes type 8 through RawRecordAdapter, since the real adapter would write the
    // newer fields too. The other four adapters are needed for the attachment inside the list. The
    // block ends the store's life before the real one opens the file.
    BoxStore older;
    older.init(store.folder());
    for (auto adapter : std::initializer_list<std::shared_ptr<const boxstore::TypeAdapter>>{
             std::make_shared<RawRecordAdapter>(8), std::make_shared<AttachmentsAdapter>(),
             std::make_shared<IconAdapter>(), std::make_shared<ColorAdapter>(),
             std::make_shared<AlertAttachmentTypeAdapter>()}) {
      older.registerAdapter(adapter);
    }
    older.openBox("alerts")->put(12, Value::object(std::make_shared<RawRecord>(RawRecord{fields})));
  }
  const auto alert = store.openBox("alerts")->get(12).as<UserAlertNotificationListModel>();
  ASSERT_TRUE(alert);
  // The expected values come from the fields that were written, so this shows that each old field
  // still lands in its own member.
  EXPECT_EQ(alert->notificationAlertId, fields[0].second.toInt());
  EXPECT_EQ(alert->lastAttachment, fields[26].second.toText());
  ASSERT_EQ(alert->attachments.size(), 1);
  EXPECT_EQ(alert->attachments[0]->attachmentType, AlertAttachmentType::pdf);
  EXPECT_EQ(alert->attachments[0]->color, QColor(Qt::red));
  EXPECT_FALSE(alert->isChartData || alert->isTicket || alert->isTicketModule || alert->isTicketDatapointAccess);
  EXPECT_TRUE(alert->chartData.isEmpty() && alert->chartSampleData.isEmpty());
  EXPECT_EQ(alert->datapointId + alert->datapointTypeId + alert->serverId + alert->measurementNotificationTypeId, 0);
  EXPECT_EQ(alert->measurementNotificationTypeName, "");
  EXPECT_EQ(alert->interfaceName, "");
  // This default is 1 and not 0. It cannot come from the sample, whose integers start at 1000.
  EXPECT_EQ(alert->notificationType, 1);
}

TEST_F(RecordReadRules, BoxWithARecordMissingARequiredFieldFailsToOpen) {
  const Fields fields = sampleFields(store, 3, 10);  // lacks tabletAccess and after
  const QString folder = store.folder();
  store.closeAll();
  {
    // Writes the incomplete record under type id 3, which the real adapter would not produce, and
    // lets go of the file at the end of the block.
    BoxStore older;
    older.init(folder);
    older.registerAdapter(std::make_shared<RawRecordAdapter>(3));
    older.openBox("groups")->put(1, Value::object(std::make_shared<RawRecord>(RawRecord{fields})));
  }
  // The fault shows when the box is opened, not at a later get, and the failed box must not stay
  // listed as open.
  EXPECT_THROW(store.openBox("groups"), BoxError);
  EXPECT_FALSE(store.isBoxOpen("groups"));
}

// A list can be null, empty or filled, and the file must keep the three apart. Here the year list
// holds one element, the company list is empty, and the other two are left null.
TEST_F(RecordReadRules, NullListsStayNullThroughABoxFile) {
  auto filter = std::make_shared<AnnualPowerUsageFilterModel>();
  filter->yearList = QList<std::shared_ptr<YearList>>{std::make_shared<YearList>()};
  filter->companyList = QList<std::shared_ptr<CompanyList>>{};
  auto box = store.openBox("filters");
  box->put(0, Value::object(filter));
  box->close();
  const auto back = store.openBox("filters")->get(0).as<AnnualPowerUsageFilterModel>();
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->userBuildingsList.has_value());
  EXPECT_FALSE(back->valueTypesList.has_value());
  ASSERT_TRUE(back->companyList.has_value());
  EXPECT_TRUE(back->companyList->isEmpty());
  ASSERT_TRUE(back->yearList.has_value());
  ASSERT_EQ(back->yearList->size(), 1);
  // Null is kept inside nested records as well: the id of the year was never set.
  EXPECT_FALSE(back->yearList->at(0)->id.has_value());
}

// Members not set in code are stored with their initial values, so the required ones among them
// are present when the record is read.
TEST_F(RecordReadRules, HomeModuleMadeInCodeStoresItsInitialValuesAndReadsHidden) {
  auto module = std::make_shared<HomeModulesListModel>();
  module->id = 3;
  module->name = "Energy";
  module->isHide = false;
  auto box = store.openBox("modules");
  box->put(3, Value::object(module));
  box->close();
  const auto back = store.openBox("modules")->get(3).as<HomeModulesListModel>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Energy");
  EXPECT_FALSE(back->isSelected);
  EXPECT_FALSE(back->isFavourite);
  EXPECT_EQ(back->userId, 0);
  EXPECT_EQ(back->mobileAccess, 0);
  // Set to false above, yet true after the read: the value given in code does not come back from
  // the file.
  EXPECT_TRUE(back->isHide);
}

// A null pointer to a nested record is refused while writing, and the message names the field. The
// box must then be as it was before the put, without the key.
TEST_F(RecordReadRules, StoringARecordWithAnUnsetNestedRecordFailsAndStoresNothing) {
  auto model = std::make_shared<DemoUsageModel>();
  model->gauge = nullptr;
  auto box = store.openBox("payloads");
  try {
    box->put(1, Value::object(model));
    ADD_FAILURE() << "stored a payload without a gauge";
  } catch (const BoxError& e) {
    EXPECT_TRUE(e.message().contains("gauge")) << e.message().toStdString();
  }
  EXPECT_FALSE(box->containsKey(1));

  auto withHole = std::make_shared<DemoUsageModel>();
  // A hole inside a list of records is refused in the same way as an unset single record.
  withHole->group3Points.append(nullptr);
  EXPECT_THROW(box->put(2, Value::object(withHole)), BoxError);
  EXPECT_EQ(box->length(), 0);
  box->close();
  // Reopening reads the file again, so this also shows that no part of a refused record was
  // written to it.
  EXPECT_EQ(store.openBox("payloads")->length(), 0);
}

// The box store builds a stored record only when it is first read, trusting the adapter's
// check at open: the check must never vouch for a payload that the read rejects, and it does
// vouch for every record as the program writes it.
TEST_F(RecordReadRules, CheckNeverVouchesForAPayloadTheReadRejects) {
  // Returns whether the check vouched for the bytes and whether the read took them. An exception
  // in the check counts as not vouched, and one in the read as rejected.
  const auto outcome = [this](const QByteArray& bytes) {
    std::pair<bool, bool> checkedAndRead{false, false};
    boxstore::BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), store.registry());
    try {
      // The check must also have used up the whole payload; one that stops early has not covered
      // the bytes behind it.
      checkedAndRead.first = reader.checkValue() && reader.availableBytes() == 0;
    } catch (const BoxError&) {
    }
    try {
      decode(store, bytes);
      checkedAndRead.second = true;
    } catch (const std::exception&) {
    }
    return checkedAndRead;
  };
  // Writes the tag, the count and the fields exactly as given, so a variant may lack a field or
  // hold it twice.
  const auto payload = [this](int typeId, const Fields& fields) {
    boxstore::BinaryWriter writer(store.registry());
    writer.writeByte(quint8(32 + typeId));
    writer.writeByte(quint8(fields.size()));
    for (const auto& [number, value] : fields) {
      writer.writeByte(quint8(number));
      writer.write(value);
    }
    return writer.takeBytes();
  };
  int records = 0;
  for (int typeId = 0; typeId <= 40; ++typeId) {
    // Not every id from 0 to 40 needs an adapter; those without one are passed over.
    if (!store.isAdapterRegistered(typeId)) continue;
    SCOPED_TRACE(typeId);
    // A sample with every field set must pass both ways. This is the half of the rule that keeps
    // the check from simply refusing everything.
    EXPECT_EQ(outcome(samplePayload(store, typeId, 5)), std::make_pair(true, true));
    // Enums, colours and icons have no numbered fields to vary, so they end here.
    if (!dynamic_cast<const RecordAdapterBase*>(store.registry().findById(typeId))) continue;
    ++records;
    const Fields sample = sampleFields(store, typeId, 256);
    // Every field missing, null, or of some other kind; and one field twice.
    const Value others[] = {Value(),
                            Value("x"),
                            Value(qint64(1)),
                            Value(2.5),
                            Value(true),
                            Value(List{Value()}),
                            Value(boxstore::Map{{Value(1), Value()}}),
                            attachment()};
    // Each field yields ten variants: one without it, eight with another value, and one with the
    // field repeated.
    for (size_t i = 0; i < sample.size(); ++i) {
      SCOPED_TRACE(sample[i].first);
      Fields without = sample;
      without.erase(without.begin() + std::ptrdiff_t(i));
      std::vector<QByteArray> variants{payload(typeId, without)};
      for (const Value& other : others) {
        Fields changed = sample;
        changed[i].second = other;
        variants.push_back(payload(typeId, changed));
      }
      Fields twice = sample;
      // The text comes last and so decides the field: good for a text field, a wrong kind for an
      // integer one. A check that looked only at the first value would vouch for it wrongly.
      twice.push_back({sample[i].first, Value("x")});
      variants.push_back(payload(typeId, twice));
      for (const QByteArray& bytes : variants) {
        const auto [checked, read] = outcome(bytes);
        // Only one direction is tested. The check may refuse a payload that the read would accept,
        // but what it accepts has to read.
        if (checked) {
          EXPECT_TRUE(read) << bytes.toHex().toStdString();
        }
      }
    }
  }
  // Shows that the loop really met the record types; with no adapters registered it would
  // otherwise pass without testing anything.
  EXPECT_GT(records, 25);
}
