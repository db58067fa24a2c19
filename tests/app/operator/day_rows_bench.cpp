// Figures for a day of the operator report against its budgets: run by hand, never by ctest.
// Budget at 10,000 rows: opening the cards or the grid 200 ms, one search keystroke 16 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include "app/ui/view/operator/operator_drilldown_date_report_view.h"
#include "app/ui/widget/report_rows_view.h"

namespace {

// `count` rows of twelve keys: an order number, the nine subtitle keys and two more.
QList<boxstore::Map> dayRows(int count) {
  QList<boxstore::Map> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    boxstore::Map row;
    const auto put = [&row](const char* key, boxstore::Value value) {
      row.emplace_back(boxstore::Value(QString::fromLatin1(key)), std::move(value));
    };
    put("work_order", qint64(100000 + i));
    put("begin_time", QStringLiteral("%1:%2").arg(7 + i % 12, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0')));
    put("text", QStringLiteral("Leak check %1 reported by the front desk").arg(i));
    put("location_name", QStringLiteral("Plant room B%1").arg(i % 9));
    put("datapoint_type", i % 2 ? QStringLiteral("Water flow") : QStringLiteral("Temperature"));
    put("event_name", QStringLiteral("Event %1").arg(i % 17));
    put("device_name", QStringLiteral("Chiller %1").arg(i % 23));
    put("status_accepted", true);
    put("status_completed", i % 3 != 0);
    put("status_ended", i % 4 == 0);
    put("assigned_to", QStringLiteral("Operator %1").arg(i % 31));
    put("duration_minutes", qint64(15 + i % 90));
    rows.append(std::move(row));
  }
  return rows;
}

// Opening: the rows set and the first frame painted, as cards (0) or as the grid (1).
void BM_OpenDay(benchmark::State& state) {
  const auto rows = dayRows(int(state.range(0)));
  for (auto _ : state) {
    ReportRowsView view(OperatorDrillDownDateReportView::rowsRules(Qt::darkCyan));
    view.resize(1100, 700);
    view.setGridView(state.range(1) == 1);
    view.setRows(rows);
    view.show();
    view.grab();
  }
}
BENCHMARK(BM_OpenDay)
    ->ArgNames({"rows", "grid"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// One keystroke in the search field and the next frame, cards shown.
void BM_SearchKeystroke(benchmark::State& state) {
  ReportRowsView view(OperatorDrillDownDateReportView::rowsRules(Qt::darkCyan));
  view.resize(1100, 700);
  view.setGridView(state.range(1) == 1);
  view.setRows(dayRows(int(state.range(0))));
  view.show();
  view.grab();
  for (auto _ : state) {
    QTest::keyClick(view.searchField(), Qt::Key_7);
    view.grab();
    state.PauseTiming();
    view.searchField()->clear();
    view.grab();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SearchKeystroke)
    ->ArgNames({"rows", "grid"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
