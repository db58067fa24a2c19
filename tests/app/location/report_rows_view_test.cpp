/*
 * Checks how report rows turn into a searchable grid and into cards, first on the data source and
 * unshown views, then on a shown window with clicks, grabbed pixels and recorded text. JSON rows
 * become ordered maps, and the order of their keys matters, as it sets the columns and, by
 * default, the card's title. A screen shapes its cards through a set of rules handed to the view
 * when it is built. The search text, the open cards and the grid all work on the same rows, so
 * several tests change one and then look at another.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QTest>
#include <nlohmann/json.hpp>

#include "app/ui/view/location/location_data_grid_source.h"
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"
#include "app/ui/widget/report_rows_view.h"
#include "grab_path.h"
#include "painted_texts.h"
#include "ui/data_grid.h"

namespace report_rows_view_test {

using nlohmann::ordered_json;
using Field = ReportRowsView::Field;

// Takes ordered_json because the plain nlohmann::json sorts its keys, which would change the first
// column and the default title.
QList<boxstore::Map> rows(const ordered_json& array) {
  QList<boxstore::Map> out;
  for (const auto& row : array) out.append(boxstore::Value::fromJson(row).toMap());
  return out;
}

QStringList gridRow(const QAbstractItemModel& model, int row) {
  QStringList texts;
  for (int c = 0; c < model.columnCount(); ++c) texts << model.index(row, c).data().toString();
  return texts;
}

QStringList headers(const QAbstractItemModel& model) {
  QStringList texts;
  for (int c = 0; c < model.columnCount(); ++c) texts << model.headerData(c, Qt::Horizontal).toString();
  return texts;
}

TEST(LocationDataGridSourceTest, ColumnsComeFromTheFirstRowAndCellsArePlacedByKey) {
  LocationDataGridSource source;
  source.setRows(rows(ordered_json::parse(R"([
    {"client_name": "North", "total_reading": 12, "meter": null},
    {"meter": 7.5, "client_name": "South", "extra": "not shown"},
    {"total_reading": true}
  ])")));
  EXPECT_EQ(headers(source), (QStringList{"Client Name", "Total Reading", "Meter"}));
  EXPECT_EQ(source.columnKeys(), (QStringList{"client_name", "total_reading", "meter"}));
  // A null value is shown as the word "null", unlike a key the row does not have, which leaves its
  // cell empty.
  EXPECT_EQ(gridRow(source, 0), (QStringList{"North", "12", "null"}));
  EXPECT_EQ(gridRow(source, 1), (QStringList{"South", "", "7.5"}));  // own order, missing key empty
  EXPECT_EQ(gridRow(source, 2), (QStringList{"", "true", ""}));
}

TEST(LocationDataGridSourceTest, SearchKeepsRowsWithAValueContainingTheTextInAnyCase) {
  LocationDataGridSource source;
  source.setRows(rows(ordered_json::parse(R"([
    {"name": "Pump", "unit": "KWh", "on": false, "count": 120},
    {"name": "Fan", "unit": "m3", "on": true, "count": 4},
    {"name": "Kwh meter", "unit": "", "on": false, "count": 12}
  ])")));
  struct Case {
    const char* search;
    QStringList names;
  };
  // The search looks at values, not keys, so "unit" finds nothing. Numbers and booleans are
  // searched as text: "12" finds 120 as well as 12, and "TRUE" finds true. The line break in
  // "h\nm" does not match the space in "Kwh meter".
  for (const Case& c :
       {Case{"", {"Pump", "Fan", "Kwh meter"}}, Case{"kwh", {"Pump", "Kwh meter"}}, Case{"TRUE", {"Fan"}},
        Case{"12", {"Pump", "Kwh meter"}}, Case{"unit", {}}, Case{"h\nm", {}}, Case{"zzz", {}}}) {
    // One source serves all cases, so each new text has to search the full set of rows: "TRUE"
    // brings back Fan, which "kwh" had just removed.
    source.setSearchText(QString::fromUtf8(c.search));
    QStringList names;
    for (int r = 0; r < source.rowCount(); ++r) names << source.index(r, 0).data().toString();
    EXPECT_EQ(names, c.names) << c.search;
    EXPECT_EQ(source.columnCount(), 4) << "the headers stay over an empty result";
  }
}

// What the annual screen passes: subtitle keys hold meter, projected or percentage.
ReportRowsView::Rules meterRules() {
  // Leaves the title and body rules unset, so the view's defaults apply: the first value is the
  // title, and the body takes the entries that are neither first nor in the subtitle.
  ReportRowsView::Rules rules;
  rules.isSubtitleKey = [](const QString& key) {
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("meter")) || lower.contains(QLatin1String("projected")) ||
           lower.contains(QLatin1String("percentage"));
  };
  return rules;
}

TEST(ReportRowsViewTest, CardsSplitEntriesIntoTitleSubtitleAndBody) {
  struct Case {
    const char* row;
    ReportRowsView::Card card;
  };
  const Case cases[] = {
      {R"({"client_name": "North", "meter": 3, "total_reading": "90 KWh", "projected_usage": 120})",
       {"North", {{"Meter", "3"}, {"Projected Usage", "120"}}, {{"Total Reading", "90 KWh"}}}},
      // A first key that is itself a subtitle key shows in the title and the subtitle, not the body.
      {R"({"meter_no": "M-1", "total_reading": 5})", {"M-1", {{"Meter No", "M-1"}}, {{"Total Reading", "5"}}}},
      {R"({"only": "x"})", {"x", {}, {}}},
      {R"({})", {"", {}, {}}},
  };
  for (const Case& c : cases) {
    ReportRowsView view(meterRules());
    // Wraps the single object in a list, as rows() makes one map for each element it walks over.
    view.setRows(rows(ordered_json::array({ordered_json::parse(c.row)})));
    const ReportRowsView::Card card = view.card(0);
    EXPECT_EQ(card.title, c.card.title) << c.row;
    EXPECT_EQ(card.subtitle, c.card.subtitle) << c.row;
    EXPECT_EQ(card.body, c.card.body) << c.row;
  }
}

TEST(ReportRowsViewTest, TitleAndBodyRulesComeFromTheScreen) {
  ReportRowsView::Rules rules;
  rules.title = [](const boxstore::Map& row, const QStringList& texts) {
    // The two arguments run in parallel: texts[i] is the shown text of row[i]. A row without a
    // device_name gets an empty title.
    for (size_t i = 0; i < row.size(); ++i)
      if (row[i].first.toText() == QLatin1String("device_name")) return texts[qsizetype(i)];
    return QString();
  };
  rules.isSubtitleKey = [](const QString& key) { return key.contains(QLatin1String("percentage_diff")); };
  // Replaces the default that leaves out the first entry. Here device_id comes first but is not
  // the title, so it has to be excluded by name or it would appear in the body.
  rules.isBodyEntry = [](int, const QString& key) {
    return !key.contains(QLatin1String("percentage_diff")) && key != QLatin1String("device_id") &&
           key != QLatin1String("device_name");
  };
  ReportRowsView view(rules);
  view.setRows(rows(ordered_json::parse(
      R"([{"device_id": "17", "usage_1": 4, "device_name": "Chiller", "percentage_diff": "12%"}])")));
  const ReportRowsView::Card card = view.card(0);
  EXPECT_EQ(card.title, "Chiller");
  EXPECT_EQ(card.subtitle, (QList<Field>{{"Percentage Diff", "12%"}}));
  EXPECT_EQ(card.body, (QList<Field>{{"Usage 1", "4"}}));
}

class ShownRowsView : public ::testing::Test {
 protected:
  // Waits until the window is exposed, so that card positions, clicks and grabs work on a finished
  // layout. A failed ASSERT leaves only this helper, not the test that called it.
  void show(ReportRowsView::Rules rules, const char* json) {
    view = std::make_unique<ReportRowsView>(std::move(rules));
    view->setRows(rows(ordered_json::parse(json)));
    view->resize(900, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  // The rectangle is relative to the list's viewport and changes with scrolling, resizing and
  // opened cards, so it is asked for anew when needed.
  QRect cardRect(int row) const { return view->cardList()->visualRect(view->cardList()->model()->index(row, 0)); }

  std::unique_ptr<ReportRowsView> view;
};

TEST_F(ShownRowsView, SearchTextHoldsInTheGridAndTheGridSortsByText) {
  show(meterRules(), R"([
    {"client_name": "B", "unit": "KWh"}, {"client_name": "A", "unit": "m3"}, {"client_name": "C", "unit": "kwh"}
  ])");
  QString emitted;
  // Keeps only the last text the signal carried, as the keys arrive one by one.
  QObject::connect(view.get(), &ReportRowsView::searchTextChanged, [&](const QString& t) { emitted = t; });
  QTest::keyClicks(view->searchField(), "kwh");
  EXPECT_EQ(emitted, "kwh");
  EXPECT_EQ(view->cardList()->model()->rowCount(), 2);

  view->setGridView(true);
  ASSERT_TRUE(view->isGridView());
  QAbstractItemModel* grid = view->grid()->model();
  ASSERT_EQ(grid->rowCount(), 2);
  // The search leaves B and C in that order, so a descending sort has to swap them; A stays out
  // because its unit is "m3".
  view->grid()->sortByColumn(0, Qt::DescendingOrder);
  EXPECT_EQ(gridRow(*grid, 0), (QStringList{"C", "kwh"}));
  EXPECT_EQ(gridRow(*grid, 1), (QStringList{"B", "KWh"}));
  EXPECT_EQ(view->searchField()->text(), "kwh");
}

// On an Arabic page the English placeholder sits at the field's leading edge, the right; and
// back at the left after the page turns left to right again.
TEST_F(ShownRowsView, TheSearchPlaceholderSitsAtTheLeadingEdgeInEitherDirection) {
  ReportRowsView::Rules rules = meterRules();
  rules.searchLabel = QStringLiteral("Search");
  show(std::move(rules), R"([{"client_name": "A"}])");
  QLineEdit* field = view->searchField();
  // Right to left comes first, so the second pass also checks the way back.
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    view->setLayoutDirection(direction);
    QCoreApplication::processEvents();
    const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
    // The field's box in the view's coordinates, used directly as pixel positions in the grabbed
    // image. This relies on a display scale of one.
    const QRect box(field->mapTo(view.get(), QPoint(0, 0)), field->size());
    // The field's plain background, taken at its middle just inside the top border, where the
    // placeholder does not reach.
    const QColor base = shown.pixelColor(box.center().x(), box.top() + 4);
    // Pixels of text in the half of the field away from the leading edge (icons sit at the edges).
    const int mid = box.center().x();
    const bool rtl = direction == Qt::RightToLeft;
    // Counts pixels whose lightness is more than 40 of 255 away from the background. The 4 pixels
    // left out along the field's outer edges keep its border from counting.
    int far = 0;
    for (int y = box.top() + 4; y < box.bottom() - 4; ++y)
      for (int x = rtl ? box.left() + 4 : mid; x < (rtl ? mid : box.right() - 4); ++x)
        if (std::abs(shown.pixelColor(x, y).lightness() - base.lightness()) > 40) ++far;
    EXPECT_EQ(far, 0) << "placeholder away from the leading edge";
  }
}

TEST_F(ShownRowsView, AGridHidesTheColumnsTheScreenNames) {
  ReportRowsView::Rules rules;
  // Columns are named by their key, not by the header "Device Id". They stay in the model, which
  // is why the loop below asks the grid about each one.
  rules.hiddenColumns = {"device_id"};
  show(rules, R"([{"device_id": "1", "device_name": "Pump", "percentage_diff": 3}])");
  view->setGridView(true);
  QStringList shown;
  for (int c = 0; c < view->grid()->model()->columnCount(); ++c)
    if (!view->grid()->isColumnHidden(c)) shown << view->grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(shown, (QStringList{"Device Name", "Percentage Diff"}));
}

TEST_F(ShownRowsView, ATapOpensACardAndTheChartButtonHandsOverItsRow) {
  QStringList opened;
  ReportRowsView::Rules rules = meterRules();
  rules.openChart = [&](const boxstore::Map& row) { opened << row.front().second.toText(); };
  show(rules, R"([{"name": "first", "meter": 1, "total": 2}, {"name": "second", "meter": 1, "total": 2}])");
  // Taken while the card is closed, for the comparison after the tap.
  const int closedHeight = cardRect(0).height();
  EXPECT_FALSE(view->card(0).expanded);

  QTest::mouseClick(view->cardList()->viewport(), Qt::LeftButton, {}, cardRect(0).center());
  QApplication::processEvents();
  EXPECT_TRUE(view->card(0).expanded);
  EXPECT_FALSE(view->card(1).expanded);
  EXPECT_GT(cardRect(0).height(), closedHeight);

  // The chart button sits before the arrow at the end of the title line.
  const QRect second = cardRect(1);
  QTest::mouseClick(view->cardList()->viewport(), Qt::LeftButton, {},
                    QPoint(second.right() - 4 - 12 - 32 - 16, second.top() + 4 + 12 + 16));
  EXPECT_EQ(opened, QStringList{"second"});
  // A click on the chart button must not also count as a tap that opens the card.
  EXPECT_FALSE(view->card(1).expanded);

  // A search keeps what is open.
  view->setSearchText("first");
  EXPECT_TRUE(view->card(0).expanded);
}

TEST_F(ShownRowsView, OnlyAFlaggedRowOfAFramedCardHasARedBorder) {
  ReportRowsView::Rules rules;
  rules.framed = true;
  // A row without the key counts as not flagged.
  rules.isFlagged = [](const boxstore::Map& row) {
    for (const auto& [key, value] : row)
      if (key.toText() == QLatin1String("higer_percentage_flag")) return value == boxstore::Value(true);
    return false;
  };
  show(rules, R"([{"name": "a", "higer_percentage_flag": true}, {"name": "b", "higer_percentage_flag": false}])");
  const QImage image = view->grab().toImage();
  image.save(grabPath(QStringLiteral("rows_flagged_border")));
  auto redAt = [&](int row) {
    // The image covers the whole view while the card's rectangle is relative to the viewport, so
    // it is moved by the viewport's place in the view.
    const QRect r = cardRect(row).translated(view->cardList()->viewport()->mapTo(view.get(), QPoint(0, 0)));
    // Samples one pixel, 5 in from the card's left edge at half its height, where the border runs.
    const QColor c = image.pixelColor(r.left() + 5, r.center().y());
    return c.red() > 180 && c.green() < 100 && c.blue() < 100;
  };
  EXPECT_TRUE(redAt(0));
  EXPECT_FALSE(redAt(1));
}

// A day's cards on a wide window: every field label is drawn whole, none cut to an ellipsis.
TEST_F(ShownRowsView, DayCardsDrawWholeFieldLabelsWhenThereIsRoom) {
  show(OperatorDrillDownDateReportView::rowsRules(Qt::darkCyan), R"([
    {"work_order": 2230, "begin_time": "12:45", "text": "Leak check", "location_name": "Roof terrace",
     "datapoint_type": "Water flow", "event_name": "Leak check", "device_name": "Water Meter 7",
     "status_accepted": true, "status_completed": false, "status_ended": false, "assigned_to": "Sam"}
  ])");
  // Widened after show() set 900 by 600. The events have to run before the click, which uses the
  // card's place in the new layout.
  view->resize(1400, 600);
  QApplication::processEvents();
  QTest::mouseClick(view->cardList()->viewport(), Qt::LeftButton, {}, cardRect(0).center());
  QApplication::processEvents();
  ASSERT_TRUE(view->card(0).expanded);
  // Records the strings as they are painted, so a label that was cut appears in its shortened form
  // and the lookup of the whole one fails.
  const QStringList drawn = PaintedTexts(*view->cardList()->viewport()).texts();
  for (const char* label : {"Location Name: ", "Device Name: ", "Status Accepted: ", "Status Completed: ",
                            "Datapoint Type: ", "Assigned To: "})
    EXPECT_TRUE(drawn.contains(QLatin1String(label))) << label << " in " << drawn.join('|').toStdString();
  // U+2026 is the ellipsis Qt puts in elided text. The check covers everything drawn, values as
  // well as labels.
  for (const QString& text : drawn) EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
}

// A day's cards in the dialog of an 800 by 600 window (and of a 1600 by 1000 one): the values are
// drawn whole, the cards taking fewer columns where four would cut them to a few letters.
TEST_F(ShownRowsView, DayCardsDrawWholeValuesInANarrowWindow) {
  show(OperatorDrillDownDateReportView::rowsRules(Qt::darkCyan), R"([
    {"work_order": 1413, "begin_time": "10:15", "text": "Pump inspection reported by the front desk",
     "location_name": "Car park P2", "datapoint_type": "Temperature", "event_name": "Pump inspection",
     "device_name": "Air Handling Unit 1", "status_accepted": true, "status_completed": false,
     "status_ended": false, "assigned_to": "J. de Vries", "duration_minutes": 64}
  ])");
  // Both sizes are 85 percent of the window named above: 800 by 600 gives 680 by 510, and 1600 by
  // 1000 gives 1360 by 850.
  for (const QSize size : {QSize(680, 510), QSize(1360, 850)}) {
    view->resize(size);
    QApplication::processEvents();
    // The card opened in the first pass stays open through the resize, so it is not tapped again.
    if (!view->card(0).expanded)
      QTest::mouseClick(view->cardList()->viewport(), Qt::LeftButton, {}, cardRect(0).center());
    QApplication::processEvents();
    ASSERT_TRUE(view->card(0).expanded);
    const QStringList drawn = PaintedTexts(*view->cardList()->viewport()).texts();
    // contains() compares whole strings, so the longer sentence does not count for "Pump
    // inspection"; the event's name has to be drawn on its own.
    for (const char* value : {"Pump inspection reported by the front desk", "Car park P2", "Temperature",
                              "Pump inspection", "Air Handling Unit 1", "J. de Vries"})
      EXPECT_TRUE(drawn.contains(QLatin1String(value)))
          << value << " at " << size.width() << " in " << drawn.join('|').toStdString();
    for (const QString& text : drawn) EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
  }
}

}  // namespace report_rows_view_test
