#include <gtest/gtest.h>

#include "axis/axis_scale.h"

using namespace chart;

TEST(AxisScale, NiceIntervals) {
  struct Case {
    double range, desired, interval;
  };
  for (const Case& c : {Case{100, 5, 20}, Case{100, 10, 10}, Case{1, 4, 0.5}, Case{7, 3, 5}, Case{2500, 9, 500},
                        Case{0.03, 3, 0.01}})
    EXPECT_DOUBLE_EQ(AxisScale::niceInterval(c.range, c.desired), c.interval) << c.range << " " << c.desired;
}

TEST(AxisScale, ValueAxisStartsAtZeroAndRoundsUpWithRoom) {
  AxisData d;
  d.add(12), d.add(87);
  AxisScale s;
  s.build(Axis(), d, 300, true, QLocale::c());
  EXPECT_EQ(s.min(), 0);
  EXPECT_EQ(s.interval(), 10);
  EXPECT_EQ(s.max(), 90);
  AxisData exact;
  exact.add(0), exact.add(80);
  s.build(Axis(), exact, 300, true, QLocale::c());
  EXPECT_EQ(s.max(), 90) << "a maximum on a label gets one interval of room";
  AxisData far;
  far.add(1000), far.add(1010);
  s.build(Axis(), far, 300, true, QLocale::c());
  EXPECT_GT(s.min(), 900) << "values far from zero keep their range";
}

TEST(AxisScale, LabelTextsByFormatNotationAndCallback) {
  AxisData d;
  d.add(0), d.add(400'000'000);
  Axis a;
  a.notation = NumberNotation::CompactShort;
  a.interval = 200'000'000;
  AxisScale s;
  s.build(a, d, 300, false, QLocale(QLocale::English));
  ASSERT_GE(s.labels().size(), 3u);
  EXPECT_EQ(s.labels()[1].text, "200M");
  Axis f;
  f.labelFormat = "{value}%";
  f.interval = 0.5;
  AxisData small;
  small.add(0), small.add(1);
  s.build(f, small, 300, false, QLocale::c());
  EXPECT_EQ(s.labels()[1].text, "0.5%");
  f.onLabelRender = [](AxisLabelArgs& args) { args.text = "<" + args.text + ">"; };
  s.build(f, small, 300, false, QLocale::c());
  EXPECT_EQ(s.labels()[2].text, "<1%>");
}

TEST(AxisScale, CategoryAxisPadsHalfASlotAndNamesItsLabels) {
  AxisData d;
  d.categories = {"Jan", "Feb", "Mar"};
  AxisScale s;
  s.build(Axis(AxisKind::Category), d, 300, false, QLocale::c());
  EXPECT_EQ(s.min(), -0.5);
  EXPECT_EQ(s.max(), 2.5);
  ASSERT_EQ(s.labels().size(), 3u);
  EXPECT_EQ(s.labels()[1].text, "Feb");
  EXPECT_EQ(s.valueText(2, 3), "Mar");
}

TEST(AxisScale, DateTimeAxisStepsByMonths) {
  AxisData d;
  d.add(double(QDateTime(QDate(2026, 1, 1), {}, Qt::UTC).toMSecsSinceEpoch()));
  d.add(double(QDateTime(QDate(2026, 12, 1), {}, Qt::UTC).toMSecsSinceEpoch()));
  Axis a(AxisKind::DateTime);
  a.dateFormat = "MMM";
  AxisScale s;
  s.build(a, d, 400, false, QLocale(QLocale::English));
  QStringList texts;
  for (const auto& l : s.labels()) texts << l.text;
  EXPECT_EQ(texts.first(), "Jan");
  EXPECT_TRUE(texts.contains("Jul") || texts.contains("Apr")) << texts.join(",").toStdString();
}
