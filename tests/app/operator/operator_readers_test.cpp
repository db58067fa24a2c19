/*
 * Feeds short JSON answers to the model readers of the operator and water leakage reports and
 * compares what they make of them with a line of text. Small printers flatten a model to that
 * text, a lambda for each kind of answer joins a reader to its printer, and one table pairs the
 * JSON with the text or with the refusal expected. The loop over the table runs the pairs and
 * tells a result from a FormatError. Two further tests pin the ids built for stored records and
 * the row keys that count as subtitle keys.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/data/boxes/operator_report_model_box.h"
#include "app/data/boxes/report_drill_down_model_box.h"
#include "app/data/model/chart/chart_json.h"
#include "app/data/model/advanced_reporting/water_leakage_average_comparision_report_model.h"
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/model/operator/operator_contract_list_model.h"
#include "app/data/model/operator/operator_contract_report_list_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/ui/view/operator/operator_drilldown_date_report_view.h"

namespace operator_readers_test {

using Json = nlohmann::ordered_json;

QString text(const boxstore::Value& value) { return chart_json::plainText(value); }

// Prints the record's key, the number of charts, then a bracket per list of points with x=y0
// inside. An empty list still prints "[]", so a chart that gives no points ("charts=1 []") reads
// differently from an answer with no chart at all ("charts=0").
QString pointsOf(const OperatorReportModel& m) {
  QStringList out{
      QStringLiteral("%1/%2/%3 charts=%4").arg(m.contractsId).arg(m.reportId).arg(m.yearMonth).arg(m.chartData.size())};
  for (const auto& list : m.chartSampleData) {
    QStringList points;
    for (const auto& p : list) points.append(text(p->x) + u'=' + text(p->y0));
    out.append(u'[' + points.join(u' ') + u']');
  }
  return out.join(u' ');
}

// Prints a point as x:y,yValue,secondSeriesYValue, with "-" for a number the answer left out. A
// day total of 3 and a night total of 1 on 2024-05-02 come out as "05-02:3,1,-".
QString leakagePoints(const WaterLeakageAverageComparisionReportModel& m) {
  QStringList out{QStringLiteral("charts=%1").arg(m.chartData.size())};
  const auto num = [](const std::optional<Number>& n) {
    return n ? QString::number(n->toDouble()) : QStringLiteral("-");
  };
  for (const auto& list : m.chartSampleData)
    for (const auto& p : list)
      out.append(text(p->x) + u':' + num(p->y) + u',' + num(p->yValue) + u',' + num(p->secondSeriesYValue));
  return out.join(u' ');
}

// The row count comes from tableData but the keys from tableDataUpdated, so one line checks both
// forms of the rows. Keys are joined in stored order: rows {"z","a"} and {"b"} print as "[z,a|b]".
// An empty report name leaves two spaces before "rows".
QString dayOf(const ReportDrillDownModel& m) {
  QStringList keys;
  for (const auto& row : m.tableDataUpdated) {
    QStringList k;
    for (const auto& entry : row) k.append(text(entry.first));
    keys.append(k.join(u','));
  }
  return QStringLiteral("%1 %2 %3 rows=%4 [%5] %6/%7")
      .arg(m.status ? "true" : "false", m.date, m.reportName)
      .arg(m.tableData.size())
      .arg(keys.join(u'|'))
      .arg(m.contractsId)
      .arg(m.reportId);
}

// The quotes around the id make an empty one visible: an entry without id and name prints as
// ''=unknown.
QString optionsOf(const WaterLeakageOptionsModel& m) {
  QStringList out{m.companyDropdown ? QStringLiteral("company") : QStringLiteral("-")};
  for (const auto& v : m.vltValueTypeList) out.append(u'\'' + v->id + u'\'' + u'=' + v->name);
  out.append(QString::number(m.buildingList.size()));
  return out.join(u' ');
}

// One row of the table: the answer in json goes through read, and the text that comes back is held
// against expected.
struct ReaderCase {
  const char* name;
  std::function<QString(const Json&)> read;
  const char* json;
  const char* expected;  // "!" and part of the FormatError text for a refused answer
};

// Makes a reader for a given period, under contract 12 and report 3. The lambda keeps just the
// pointer, which is enough because the callers pass string literals, and those live as long as the
// program. An empty string stands for the whole report.
const auto report = [](const char* yearMonth) {
  return [yearMonth](const Json& j) {
    return pointsOf(OperatorReportModel::fromJson(j, 12, 3, QString::fromUtf8(yearMonth)));
  };
};
const auto day = [](const Json& j) { return dayOf(ReportDrillDownModel::fromJson(j, 12, 7)); };
const auto options = [](const Json& j) { return optionsOf(WaterLeakageOptionsModel::fromJson(j)); };
const auto leakage = [](const Json& j) {
  return leakagePoints(WaterLeakageAverageComparisionReportModel::fromJson(j));
};
const auto contracts = [](const Json& j) {
  QStringList out;
  for (const auto& c : OperatorContractListModel::fromJson(j).contractList)
    out.append(QString::number(c->contractsId) + u'=' + c->contractsName);
  return out.join(u' ');
};
const auto reports = [](const Json& j) {
  QStringList out;
  for (const auto& r : OperatorContractReportListModel::fromJson(j).reportList)
    out.append(QString::number(r->reportId) + u'=' + r->reportName);
  return out.join(u' ');
};

// The members shared by the chart8 cases, without the opening brace and with a comma at the end. A
// case therefore writes "{" before it and must go on with another member after it, or the JSON
// will not parse.
#define CHART8 R"("status":true,"title":"T","y_label":"n","basic_widget_id":-2,)"

TEST(OperatorReaders, AnswersReadAsTheServerMeantThem) {
  const ReaderCase cases[] = {
      {"chart8 report: x the year-month", report(""),
       "{" CHART8
       R"("chart_data":[{"year_month":"2024-01","val_i":[{"value":3}]},{"year_month":"2024-02","val_i":[]}]})",
       "12/3/ charts=1 [2024-01=[{\"value\":3}] 2024-02=[]]"},
      {"chart8 month: x the date", report("2024-01"),
       "{" CHART8 R"("chart_data":[{"date":"2024-01-05","year_month":"x","val_i":[{"value":1}]}]})",
       "12/3/2024-01 charts=1 [2024-01-05=[{\"value\":1}]]"},
      {"another kind keeps its payload, no points", report(""),
       R"({"status":true,"title":"T","y_label":"n","basic_widget_id":-1,"chart_data":[{"xaxis_title":"a","value":1}]})",
       "12/3/ charts=1 []"},
      {"chart_data \"\": kept under 0/0/", report("2024-01"), R"({"status":true,"chart_data":""})", "0/0/ charts=0"},
      {"no chart_data", report(""), R"({"status":false})", "0/0/ charts=0"},
      {"day with rows in the server's key order", day,
       R"({"status":true,"date":"2024-01-05","report_name":"R","table_data":[{"z":1,"a":true},{"b":null}]})",
       "true 2024-01-05 R rows=2 [z,a|b] 12/7"},
      {"day without table_data", day, R"({"date":"D"})", "false D  rows=0 [] 12/7"},
      {"day whose table_data is no list", day, R"({"date":"D","table_data":{"a":1}})", "false D  rows=0 [] 12/7"},
      {"day whose table_data holds a non-object", day, R"({"table_data":[{"a":1},2]})", "!table_data"},
      {"options: name unknown, id empty", options,
       R"({"company_dropdown":true,"vlt_value_type_list":[{"id":"1","name":"Water"},{}],"building_list":"x"})",
       "company '1'=Water ''=unknown 0"},
      {"options: a numeric id fails the reply", options, R"({"vlt_value_type_list":[{"id":1,"name":"Water"}]})", "!id"},
      {"options: a flag of another type fails", options, R"({"company_dropdown":"yes"})", "!company_dropdown"},
      {"leakage chart7: title, value, average", leakage,
       R"({"status":true,"title":"T","y_label":"m3","basic_widget_id":-1,"chart_data":[{"xaxis_title":"Mon","value":2,"average":"1.5"}]})",
       "charts=1 Mon:2,-,1.5"},
      {"leakage chart29: date without year, value", leakage,
       R"({"status":true,"title":"T","y_label":"m3","basic_widget_id":-3,"chart_data":[{"date":"2024-05-01","value":4}]})",
       "charts=1 05-01:4,-,-"},
      {"leakage other: day and night totals", leakage,
       R"({"status":true,"title":"T","y_label":"m3","basic_widget_id":21,"chart_data":[{"date":"2024-05-02","day_total":3,"night_total":1}]})",
       "charts=1 05-02:3,1,-"},
      {"leakage without chart_data", leakage, R"({"status":false,"chart_data":null})", "charts=0"},
      {"contracts", contracts, R"({"contract_list":[{"contracts_id":4,"contracts_name":"A"},{}]})", "4=A 0="},
      {"contracts not a list", contracts, R"({"contract_list":{"contracts_id":4}})", ""},
      {"reports", reports, R"({"report_list":[{"report_id":9,"report_name":"B"}]})", "9=B"},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString expected = QString::fromUtf8(c.expected);
    // A reader that returns must not have been expected to refuse, and one that throws must have
    // been. Without the check on "!" a reader that became too lenient would show up as a mere
    // difference in text.
    try {
      const QString got = c.read(Json::parse(c.json));
      EXPECT_FALSE(expected.startsWith(u'!')) << got.toStdString();
      EXPECT_EQ(got.toStdString(), expected.toStdString());
    } catch (const FormatError& error) {
      // An unexpected refusal ends the test here, so the cases after it do not run. The text after
      // "!" has to occur in the message: "!id" asks that the error names the field id.
      ASSERT_TRUE(expected.startsWith(u'!')) << error.what();
      EXPECT_TRUE(error.message().contains(expected.mid(1))) << error.what();
    }
  }
}

// An empty period still leaves the last slash, so the whole report "12/3/" and its month
// "12/3/2024-01" are stored as separate records.
TEST(OperatorReaders, KeysJoinContractReportAndPeriod) {
  EXPECT_EQ(OperatorReportModelBox::makeId(12, 3, {}), "12/3/");
  EXPECT_EQ(OperatorReportModelBox::makeId(12, 3, "2024-01"), "12/3/2024-01");
  EXPECT_EQ(ReportDrillDownModelBox::makeId(12, 7, "D"), "12/7/D");
}

// The match takes the whole key and minds its case: "Text" and "begin_time_x" are refused although
// "text" and "begin_time" are accepted.
TEST(OperatorReaders, NineKeysStandUnderACardsTitle) {
  for (const char* key : {"begin_time", "text", "location_name", "datapoint_type", "event_name", "device_name",
                          "status_accepted", "status_completed", "status_ended"})
    EXPECT_TRUE(OperatorDrillDownDateReportView::isSubtitleKey(QString::fromLatin1(key))) << key;
  for (const char* key : {"work_order", "Text", "status", "begin_time_x"})
    EXPECT_FALSE(OperatorDrillDownDateReportView::isSubtitleKey(QString::fromLatin1(key))) << key;
}

}  // namespace operator_readers_test
