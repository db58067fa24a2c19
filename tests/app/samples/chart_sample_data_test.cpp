/*
 * Saves one chart point in an on-disk box store, opens the store again from its folder and checks
 * what comes back. The fixture owns a temporary folder, a store and a box; readBack puts a point,
 * reopens and gets it, so a test compares what went through the file with what it built. One test
 * follows the integer or real kind of the numbers, the other follows fields left unset. The
 * optional numbers are reached through a table of member pointers, while x and xValue are checked
 * by name.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <boxstore/box.h>
#include <boxstore/box_store.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "helpers/register_box_adapters.h"

namespace {

using NumberField = std::optional<Number> ChartSampleData::*;

const NumberField kNumberFields[] = {&ChartSampleData::y,
                                     &ChartSampleData::yValue,
                                     &ChartSampleData::secondSeriesYValue,
                                     &ChartSampleData::thirdSeriesYValue,
                                     &ChartSampleData::size,
                                     &ChartSampleData::open,
                                     &ChartSampleData::close,
                                     &ChartSampleData::low,
                                     &ChartSampleData::high,
                                     &ChartSampleData::volume,
                                     &ChartSampleData::y1Value,
                                     &ChartSampleData::y1,
                                     &ChartSampleData::y2};

class ChartSampleDataStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    reopen();
  }
  // A new process: the store and its box opened again from the file.
  void reopen() {
    // The old box goes first, then its store at the assignment below, so both are gone before init
    // reads the folder again.
    box_.reset();
    store_ = std::make_unique<boxstore::BoxStore>();
    // Adapters are registered before init and openBox, so they are in place when stored objects
    // are read.
    registerBoxAdapters(*store_);
    store_->init(dir_.path());
    box_ = store_->openBox(QStringLiteral("points"));
  }
  std::shared_ptr<ChartSampleData> readBack(const std::shared_ptr<ChartSampleData>& point) {
    box_->put(1, boxstore::Value::object(point));
    reopen();
    return box_->get(1).as<ChartSampleData>();
  }

  // Members are destroyed in reverse order: box, store, then the folder with its files.
  QTemporaryDir dir_;
  std::unique_ptr<boxstore::BoxStore> store_;
  std::shared_ptr<boxstore::Box> box_;
};

// Each number comes back as its writer gave it: an integer as an integer, a real as a real.
TEST_F(ChartSampleDataStore, NumbersKeepTheirKindThroughTheBox) {
  auto point = std::make_shared<ChartSampleData>();
  int i = 0;
  for (const NumberField field : kNumberFields) {
    // Even places get integers (10, 12, ...), odd ones reals (11.5, 13.5, ...), so a value landing
    // in the wrong field shows too.
    if (i % 2 == 0) (*point).*field = 10 + i;
    else (*point).*field = 10.5 + i;
    ++i;
  }
  point->x = 3;
  // Equal in value to x, so only the kind can tell the two apart.
  point->xValue = 3.0;
  const auto back = readBack(point);
  ASSERT_TRUE(back);
  i = 0;
  for (const NumberField field : kNumberFields) {
    const std::optional<Number>& n = (*back).*field;
    ASSERT_TRUE(n.has_value()) << i;
    EXPECT_EQ(n->isInt(), i % 2 == 0) << i;
    EXPECT_EQ(double(*n), i % 2 == 0 ? 10.0 + i : 10.5 + i) << i;
    ++i;
  }
  EXPECT_TRUE(back->x.isInt());
  EXPECT_TRUE(back->xValue.isReal());
}

TEST_F(ChartSampleDataStore, AnEmptyPointStaysEmpty) {
  const auto back = readBack(std::make_shared<ChartSampleData>());
  ASSERT_TRUE(back);
  for (const NumberField field : kNumberFields) EXPECT_FALSE(((*back).*field).has_value());
  EXPECT_TRUE(back->x.isNull());
  EXPECT_TRUE(back->xValue.isNull());
  EXPECT_FALSE(back->pointColor || back->text || back->name1 || back->name2);
}

}  // namespace
