/*
 * Builds axis scales from a data range, a length in pixels and an axis' settings, and checks the
 * range, the interval and the labels that come out. Each test fills an AxisData, hands it to build
 * together with an Axis and a locale, then reads the scale back. Automatic choices come first:
 * round intervals, room above the data, wider steps when labels would collide. Explicit settings
 * follow, where the minimum, the interval or a passed label origin fixes where labels stand.
 * Because build may be called repeatedly on one scale, some tests reuse a scale to see that
 * nothing of the earlier build remains.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QStringList>

#include "axis/axis_scale.h"

using namespace chart;

TEST(AxisScale, NiceIntervals) {
  struct Case {
    double range, desired, interval;
  };
  // The range divided by the desired count is raised to the next 1, 2 or 5 times a power of ten: 7
  // / 3 is 2.33 and becomes 5, 2500 / 9 is about 278 and becomes 500, while 100 / 5 is already 20
  // and stays.
  for (const Case& c :
       {Case{100, 5, 20}, Case{100, 10, 10}, Case{1, 4, 0.5}, Case{7, 3, 5}, Case{2500, 9, 500}, Case{0.03, 3, 0.01}})
    EXPECT_DOUBLE_EQ(AxisScale::niceInterval(c.range, c.desired), c.interval) << c.range << " " << c.desired;
}

TEST(AxisScale, ValueAxisStartsAtZeroAndRoundsUpWithRoom) {
  AxisData d;
  d.add(12), d.add(87);
  AxisScale s;
  s.build(Axis(), d, 300, true, QLocale::c());
  EXPECT_EQ(s.min(), 0);
  EXPECT_EQ(s.interval(), 10);
  // 87 rises to the next multiple of the interval 10. The data maximum of 80 below is such a
  // multiple already and still ends at 90.
  EXPECT_EQ(s.max(), 90);
  AxisData exact;
  exact.add(0), exact.add(80);
  s.build(Axis(), exact, 300, true, QLocale::c());
  EXPECT_EQ(s.max(), 90) << "a maximum on a label gets one interval of room";
  AxisData far;
  far.add(1000), far.add(1010);
  s.build(Axis(), far, 300, true, QLocale::c());
  // The values differ by 10 only; an axis from zero would squeeze them into its top hundredth.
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
  // Stops the test before an index below could run past the end of the list.
  ASSERT_GE(s.labels().size(), 3u);
  EXPECT_EQ(s.labels()[1].text, "200M");
  Axis f;
  f.labelFormat = "{value}%";
  f.interval = 0.5;
  AxisData small;
  small.add(0), small.add(1);
  s.build(f, small, 300, false, QLocale::c());
  EXPECT_EQ(s.labels()[1].text, "0.5%");
  // The callback receives the text after labelFormat has been applied, so the third label, 0 + 2 *
  // 0.5, arrives as "1%" and is wrapped whole.
  f.onLabelRender = [](AxisLabelArgs& args) { args.text = "<" + args.text + ">"; };
  s.build(f, small, 300, false, QLocale::c());
  EXPECT_EQ(s.labels()[2].text, "<1%>");
}

TEST(AxisScale, CompactLabelsTakeTheDigitsThatTellNeighboursApart) {
  struct Case {
    double min, max, interval;
    QStringList texts;
  };
  AxisData d;
  d.add(800'000), d.add(1'300'000);
  // The decimals follow from the step within each unit: 100,000 is a whole number of K but a tenth
  // of M, and from 1,050,000 it takes two decimals to tell 1.05M from 1.15M. A step of 1,000 needs
  // three. Trailing zeros go, so a round million stays "1M".
  for (const Case& c :
       {Case{
            650'000, 1'450'000, 100'000, {"650K", "750K", "850K", "950K", "1.05M", "1.15M", "1.25M", "1.35M", "1.45M"}},
        Case{0, 400'000'000, 200'000'000, {"0", "200M", "400M"}},
        Case{1'000'000, 1'004'000, 1'000, {"1M", "1.001M", "1.002M", "1.003M", "1.004M"}}}) {
    Axis a;
    a.notation = NumberNotation::CompactShort;
    a.minimum = c.min, a.maximum = c.max, a.interval = c.interval;
    AxisScale s;
    s.build(a, d, 600, true, QLocale(QLocale::English));
    QStringList texts;
    for (const AxisLabel& l : s.labels()) texts << l.text;
    EXPECT_EQ(texts, c.texts) << c.min;
  }
}

TEST(AxisScale, CategoryAxisPadsHalfASlotAndNamesItsLabels) {
  AxisData d;
  d.categories = {"Jan", "Feb", "Mar"};
  AxisScale s;
  s.build(Axis(AxisKind::Category), d, 300, false, QLocale::c());
  // A category stands at its index, so three of them at 0, 1 and 2 get slots of width 1 that reach
  // from -0.5 to 2.5.
  EXPECT_EQ(s.min(), -0.5);
  EXPECT_EQ(s.max(), 2.5);
  ASSERT_EQ(s.labels().size(), 3u);
  EXPECT_EQ(s.labels()[1].text, "Feb");
  EXPECT_EQ(s.valueText(2, 3), "Mar");
}

TEST(AxisScale, DateTimeAxisStepsByMonths) {
  AxisData d;
  // Dates travel as milliseconds since the epoch in a double, which holds such whole numbers
  // exactly.
  d.add(double(QDateTime(QDate(2026, 1, 1), {}, Qt::UTC).toMSecsSinceEpoch()));
  d.add(double(QDateTime(QDate(2026, 12, 1), {}, Qt::UTC).toMSecsSinceEpoch()));
  Axis a(AxisKind::DateTime);
  a.dateFormat = "MMM";
  AxisScale s;
  s.build(a, d, 400, false, QLocale(QLocale::English));
  QStringList texts;
  for (const auto& l : s.labels()) texts << l.text;
  EXPECT_EQ(texts.first(), "Jan");
  // Accepts whichever regular month step the length leads to, as long as it is 1, 2, 3 or 6
  // months: from January each of these meets April or July.
  EXPECT_TRUE(texts.contains("Jul") || texts.contains("Apr")) << texts.join(",").toStdString();
}

namespace {

std::vector<double> labelValues(const AxisScale& s) {
  std::vector<double> v;
  for (const AxisLabel& l : s.labels()) v.push_back(l.value);
  return v;
}

// Whether neighbouring labels leave room between them along an axis of the given direction.
bool labelsHaveRoom(const AxisScale& s, bool horizontal) {
  const auto& ls = s.labels();
  for (std::size_t i = 1; i < ls.size(); ++i) {
    // Turns the distance in axis units into pixels: two labels 10 units apart on 500 pixels that
    // span 40 units stand 125 pixels apart.
    const double d = std::abs(ls[i].value - ls[i - 1].value) * s.length() / (s.unitMax() - s.unitMin());
    // Labels are centred on their values, so half of each reaches into the space between them.
    const double need = horizontal ? (ls[i].size.width() + ls[i - 1].size.width()) / 2
                                   : (ls[i].size.height() + ls[i - 1].size.height()) / 2;
    if (need + kAxisLabelSpacing > d) return false;
  }
  // A scale with one label or none gets here as well, so callers check the number of labels
  // separately.
  return true;
}

}  // namespace

TEST(AxisScale, AnExplicitMinimumIsTheFirstLabelAndTheIntervalStepsFromIt) {
  struct Case {
    double min, max, interval;
    std::vector<double> labels;
  };
  // The data of 5 to 18 only matter if the explicit limits are ignored; 70 to 130 does not even
  // touch them.
  AxisData d;
  d.add(5), d.add(18);
  // Stepping from the minimum gives 3, 9, 15, 21, where multiples of the interval would give 6,
  // 12, 18.
  for (const Case& c : {Case{3, 21, 6, {3, 9, 15, 21}}, Case{70, 130, 20, {70, 90, 110, 130}},
                        Case{0.25, 2.25, 1, {0.25, 1.25, 2.25}}, Case{0, 10, 5, {0, 5, 10}}}) {
    Axis a;
    a.minimum = c.min, a.maximum = c.max, a.interval = c.interval;
    AxisScale s;
    s.build(a, d, 400, true, QLocale::c(), {false, std::nullopt});
    EXPECT_EQ(labelValues(s), c.labels) << c.min << " " << c.max;
    EXPECT_EQ(s.labelOrigin(), c.min);
  }
  Axis a;
  a.minimum = 0.25, a.maximum = 2.25, a.interval = 1;
  AxisScale s;
  s.build(a, d, 400, true, QLocale::c());
  // The interval of 1 has no decimals of its own; going by it alone, 0.25 + 1 would lose its
  // fraction.
  EXPECT_EQ(s.labels()[1].text, "1.25") << "the minimum's decimals are shown";
}

TEST(AxisScale, APartOfTheAxisKeepsTheWholeAxisLabelsWhilePanning) {
  AxisData d;
  d.add(0), d.add(100);
  Axis whole;
  whole.minimum = 3, whole.maximum = 99, whole.interval = 6;
  AxisScale w;
  w.build(whole, d, 600, false, QLocale::c(), {true, std::nullopt});
  // Each start lies between the whole axis' labels 9 and 15, so the first label inside the window
  // has to be 15 every time.
  for (double from : {10.5, 11.0, 12.75, 14.9}) {
    Axis part = whole;
    part.minimum = from, part.maximum = from + 30;
    AxisScale s;
    // The whole axis' origin, 3, is passed on. Otherwise the window's own minimum would become the
    // first label, and the labels would slide along with the panning.
    s.build(part, d, 600, false, QLocale::c(), {true, w.labelOrigin()});
    ASSERT_FALSE(s.labels().empty());
    for (double v : labelValues(s)) EXPECT_EQ(std::fmod(v - 3, 6), 0) << "from " << from << ": " << v;
    EXPECT_EQ(s.labels().front().value, 15) << from;
  }
}

TEST(AxisScale, AnAutomaticIntervalWidensUntilTheLabelsFit) {
  struct Case {
    double lo, hi, length;
    bool horizontal, whole;
  };
  for (const Case& c :
       {Case{1990, 2030, 500, true, true}, Case{1990, 2030, 120, true, true}, Case{0, 10, 150, true, false},
        Case{0, 10, 2000, true, true}, Case{0, 1'000'000, 200, true, false}, Case{0, 1'000'000, 60, false, false},
        Case{-3.3, 7.9, 90, true, false}}) {
    AxisData d;
    d.add(c.lo), d.add(c.hi);
    // One fractional value frees the axis from whole-number labels.
    if (!c.whole) d.add(c.lo + 0.1);
    AxisScale s;
    s.build(Axis(), d, c.length, false, QLocale(QLocale::English), {c.horizontal, std::nullopt});
    // Checked first because a lone label would pass the room check without proving anything.
    EXPECT_GE(s.labels().size(), 2u) << c.lo << ".." << c.hi << " in " << c.length;
    EXPECT_TRUE(labelsHaveRoom(s, c.horizontal))
        << c.lo << ".." << c.hi << " in " << c.length << " by " << s.interval();
    if (c.whole) {
      // Whole data keep whole labels even where finer steps would fit, as for 0 to 10 on 2000
      // pixels.
      for (const AxisLabel& l : s.labels()) EXPECT_EQ(l.value, std::floor(l.value)) << l.text.toStdString();
    }
  }
  // End labels the axis shifts inward count where they are drawn: 1900 moved inside no longer
  // leaves 1910 to be hidden, the interval widens instead.
  for (const double length : {740.0, 400.0}) {
    AxisData years;
    years.add(1900), years.add(2066);
    Axis shifted;
    shifted.edgeLabelPlacement = EdgeLabelPlacement::Shift;
    AxisScale s;
    s.build(shifted, years, length, false, QLocale(QLocale::English), {true, std::nullopt});
    ASSERT_GE(s.labels().size(), 3u) << length;
    const double perUnit = length / (s.unitMax() - s.unitMin());
    // A label shifted inward starts at the axis' edge and ends at its full width; one left alone
    // ends half its width past its value. The larger end is the one drawn: 30 pixels wide at pixel
    // 5, it ends at 30, not at 20.
    const double firstEnd = qMax(s.labels()[0].size.width(),
                                 (s.labels()[0].value - s.unitMin()) * perUnit + s.labels()[0].size.width() / 2);
    const double secondStart = (s.labels()[1].value - s.unitMin()) * perUnit - s.labels()[1].size.width() / 2;
    EXPECT_GE(secondStart - firstEnd, kAxisLabelSpacing) << length << " by " << s.interval();
  }
  // Without a direction the interval is left as chosen: the labels are hidden where they meet.
  AxisData d;
  d.add(0), d.add(1'000'000);
  d.add(0.5);
  AxisScale s;
  s.build(Axis(), d, 200, false, QLocale(QLocale::English));
  EXPECT_FALSE(labelsHaveRoom(s, true));
}

TEST(AxisScale, ACrowdedCategoryAxisShowsEveryNthNameFromTheFirst) {
  struct Case {
    double length;
    std::optional<bool> horizontal;
    std::vector<double> labels;
  };
  AxisData d;
  d.categories = {"January", "February", "March", "April", "May", "June", "July", "August", "September"};
  // Nine names on 450 pixels have 50 each, too few for the longer ones, so every second is kept;
  // on 180 pixels it is every third. Down a vertical axis 260 pixels leave about 29 per name,
  // enough for a line of text.
  for (const Case& c :
       {Case{900, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, Case{450, true, {0, 2, 4, 6, 8}}, Case{180, true, {0, 3, 6}},
        Case{260, false, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, Case{260, std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}) {
    AxisScale s;
    s.build(Axis(AxisKind::Category), d, c.length, false, QLocale::c(), {c.horizontal, std::nullopt});
    EXPECT_EQ(labelValues(s), c.labels) << c.length;
    // Asks whether a direction is given, not which: a vertical case, holding false, is checked
    // too.
    if (c.horizontal) {
      EXPECT_TRUE(labelsHaveRoom(s, *c.horizontal)) << c.length;
    }
  }
  Axis given(AxisKind::Category);
  given.interval = 1;
  AxisScale s;
  s.build(given, d, 260, false, QLocale::c(), {true, std::nullopt});
  EXPECT_EQ(s.labels().size(), 9u) << "a given interval stays; hiding is left to the layout";
}

TEST(AxisScale, ADateAxisThinsByAWiderRegularInterval) {
  AxisData d;
  // In UTC each day has the same number of milliseconds; a clock change in March would make equal
  // steps differ.
  const auto day = [](int n) { return double(QDateTime(QDate(2019, 3, n), {}, Qt::UTC).toMSecsSinceEpoch()); };
  d.add(day(1)), d.add(day(18));
  Axis a(AxisKind::DateTime);
  for (double length : {200.0, 330.0, 600.0}) {
    AxisScale s;
    s.build(a, d, length, false, QLocale(QLocale::English), {true, std::nullopt});
    ASSERT_GE(s.labels().size(), 2u) << length;
    EXPECT_TRUE(labelsHaveRoom(s, true)) << length;
    const double step = s.labels()[1].value - s.labels()[0].value;
    // Equal steps show that the interval itself widened. Hiding single labels that collide would
    // leave uneven gaps.
    for (std::size_t i = 2; i < s.labels().size(); ++i)
      EXPECT_EQ(s.labels()[i].value - s.labels()[i - 1].value, step) << length << " label " << i;
  }
}

TEST(AxisScale, ADateAxisWithAMinimumLabelsFromIt) {
  const auto april = [](int y) { return double(QDateTime(QDate(y, 4, 1), {}, Qt::UTC).toMSecsSinceEpoch()); };
  AxisData d;
  for (int y = 2005; y <= 2016; ++y) d.add(april(y));
  Axis a(AxisKind::DateTime);
  a.datePattern = "y";
  a.intervalType = DateIntervalType::Years;
  a.interval = 2;
  a.minimum = april(2006), a.maximum = april(2016);
  AxisScale s;
  s.build(a, d, 500, false, QLocale(QLocale::English), {true, std::nullopt});
  QStringList texts;
  for (const AxisLabel& l : s.labels()) texts << l.text;
  EXPECT_EQ(texts.join(","), "2006,2008,2010,2012,2014,2016");
  // The year texts alone would also fit labels on the first of January; this pins them to the
  // minimum's own day.
  EXPECT_EQ(s.labels().front().value, april(2006));
}

// A scale built again measures its label texts once, yet in the label font it is built with:
// the same texts in a larger, a bold or another family's font take that font's size.
TEST(AxisScale, LabelsBuiltAgainInAnotherFontTakeThatFontsSize) {
  AxisData d;
  d.add(0), d.add(100);
  Axis plain;
  plain.interval = 20;
  Axis large = plain, bold = plain, serif = plain;
  large.labelStyle.fontSize = 24;
  bold.labelStyle.fontWeight = QFont::Black;
  serif.labelStyle.fontFamily = QStringLiteral("Monospace");
  AxisScale fresh;
  for (const Axis& other : {large, bold, serif}) {
    AxisScale s;
    s.build(plain, d, 300, true, QLocale::c());
    const QSizeF before = s.labels().back().size;
    s.build(other, d, 300, true, QLocale::c());
    fresh.build(other, d, 300, true, QLocale::c());
    // Only with equal texts does a difference in size come from the font.
    ASSERT_EQ(s.labels().back().text, fresh.labels().back().text);
    EXPECT_EQ(s.labels().back().size, fresh.labels().back().size);
    EXPECT_NE(s.labels().back().size, before);
    // Returning to the first font must bring back its size and not the one measured last.
    s.build(plain, d, 300, true, QLocale::c());
    EXPECT_EQ(s.labels().back().size, before);
  }
}
