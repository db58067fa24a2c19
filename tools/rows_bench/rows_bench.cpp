// Prints the median time of each step of the report rows at 1,000, 10,000 and 100,000 rows of
// 12 columns. Budgets at 10,000 rows: first paint under 100 ms, a keystroke under 30 ms, a sort
// under 150 ms. Then the grid's sort side by side with a plain table model of the same texts under
// a stock sorting proxy, in interleaved rounds: the peer's time over ours (above 1: ours is faster),
// wall and CPU time, minimum and median, and how each grows from one row count to the next. The
// like-for-like case is the first sort after the rows are given, where both sides sort anew; the
// sort again on the same rows is printed beside it as the cached case: ours keeps the ranks of a
// column across sortByColumn(-1), which the stock proxy has no counterpart of.
// Usage: rows_bench [--sort-only] [row counts...]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <nlohmann/json.hpp>

#include "app/ui/view/location/location_data_grid_source.h"
#include "app/ui/widget/report_rows_view.h"
#include "ui/data_grid.h"

namespace {

constexpr int kRounds = 5;

QList<boxstore::Map> makeRows(int count) {
  QList<boxstore::Map> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) {
    nlohmann::ordered_json row;
    row["device_name"] = "Device " + std::to_string(i);
    row["device_id"] = std::to_string(1000 + i);
    row["meter"] = 5000 + i % 977;
    row["start_reading"] = std::to_string(10000 + (i * 37) % 5000) + ".5 kWh";
    row["last_reading"] = std::to_string(12000 + (i * 53) % 7000) + ".25 kWh";
    row["total_reading"] = std::to_string((i * 29) % 2400) + ".0 kWh";
    row["percentage_diff"] = std::to_string((i * 13) % 200 - 100) + "%";
    row["projected_usage"] = 1200.5 + (i % 311);
    row["datapoint_count"] = i % 31;
    row["client_name"] = (i % 3 == 0) ? "Blue Harbor Cafe" : (i % 3 == 1) ? "Northwind Legal" : "Common Areas";
    row["higer_percentage_flag"] = i % 7 == 0;
    row["note"] = "Row note " + std::to_string(i % 97);
    rows.append(boxstore::Value::fromJson(row).toMap());
  }
  return rows;
}

// This process's CPU time in ms, all threads.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// `setup` untimed, then `step` timed, kRounds times; the median in ms.
double measure(const std::function<void()>& setup, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) {
    setup();
    QElapsedTimer timer;
    timer.start();
    step();
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  return median(times);
}

ReportRowsView::Rules rules() {
  ReportRowsView::Rules r;
  r.isSubtitleKey = [](const QString& key) {
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("meter")) || lower.contains(QLatin1String("projected")) ||
           lower.contains(QLatin1String("percentage"));
  };
  r.hiddenColumns = {QStringLiteral("device_id")};
  return r;
}

// Lays out and paints the view into an image, as its first frame would be.
void paint(QWidget& view) { (void)view.grab(); }

// The peer: the same texts, stored by row and column, and nothing else.
class TextTable : public QAbstractTableModel {
 public:
  explicit TextTable(std::vector<QStringList> rows, int columns) : rows_(std::move(rows)), columns_(columns) {}
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return rows_[size_t(index.row())].value(index.column());
  }
  // The same texts given again, as new rows would be.
  void reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  std::vector<QStringList> rows_;
  int columns_;
};

struct SideBySide {
  double oursWall, peerWall, oursCpu, peerCpu;  // medians
  double oursWallMin, peerWallMin, oursCpuMin, peerCpuMin;
};

// Sorts by one column, ours and the peer's in turn, each round starting with the other; the
// medians in ms. With `fresh`, each sort is the first after the rows were given again; without,
// the same rows are sorted again.
SideBySide sortSideBySide(ReportRowsView& view, const QList<boxstore::Map>& rows, int column, bool fresh) {
  LocationDataGridSource texts;
  texts.setRows(rows);
  std::vector<QStringList> cells;
  for (int r = 0; r < texts.rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < texts.columnCount(); ++c) row << texts.index(r, c).data().toString();
    cells.push_back(std::move(row));
  }
  TextTable table(std::move(cells), texts.columnCount());
  QSortFilterProxyModel proxy;
  proxy.setSortRole(Qt::DisplayRole);
  proxy.setDynamicSortFilter(true);
  proxy.setSourceModel(&table);
  QTableView peer;
  peer.setModel(&proxy);
  peer.setSortingEnabled(true);
  peer.resize(view.size());
  peer.show();
  view.setSearchText({});
  view.setGridView(true);
  view.setRows(rows);
  constexpr int kSideRounds = 7;
  std::vector<double> oursWall, peerWall, oursCpu, peerCpu;
  for (int round = 0; round < kSideRounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool ourTurn = (round + turn) % 2 == 0;
      QTableView& grid = ourTurn ? static_cast<QTableView&>(*view.grid()) : peer;
      grid.sortByColumn(-1, Qt::AscendingOrder);
      if (fresh && ourTurn) view.setRows(rows);
      if (fresh && !ourTurn) table.reset();
      paint(ourTurn ? static_cast<QWidget&>(view) : peer);
      QElapsedTimer timer;
      const double cpu = cpuMs();
      timer.start();
      grid.sortByColumn(column, Qt::DescendingOrder);
      (ourTurn ? oursWall : peerWall).push_back(double(timer.nsecsElapsed()) / 1e6);
      (ourTurn ? oursCpu : peerCpu).push_back(cpuMs() - cpu);
    }
  }
  const auto least = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  return {median(oursWall), median(peerWall), median(oursCpu), median(peerCpu),
          least(oursWall),  least(peerWall),  least(oursCpu),  least(peerCpu)};
}

// Each step of the report rows, the median of kRounds runs, at each row count.
void printSteps(const std::vector<int>& counts) {
  std::printf("%8s %10s %12s %12s %14s %14s %10s\n", "rows", "build ms", "grid paint", "cards paint", "key (grid)",
              "key (cards)", "sort ms");
  for (const int count : counts) {
    const QList<boxstore::Map> rows = makeRows(count);

    LocationDataGridSource source;
    const double build = measure([] {}, [&] { source.setRows(rows); });

    ReportRowsView view(rules());
    view.resize(1400, 900);
    view.show();
    const auto fresh = [&](bool grid) {
      return [&view, &rows, grid] {
        view.setSearchText({});
        view.setRows({});
        view.setGridView(grid);
        paint(view);
      };
    };
    const auto firstPaint = [&] {
      view.setRows(rows);
      paint(view);
    };
    const double gridPaint = measure(fresh(true), firstPaint);
    const double cardsPaint = measure(fresh(false), firstPaint);

    const auto loaded = [&](bool grid) {
      return [&view, &rows, grid] {
        view.setGridView(grid);
        view.setRows(rows);
        view.setSearchText(QStringLiteral("7"));
        paint(view);
      };
    };
    const auto keystroke = [&] {
      view.searchField()->insert(QStringLiteral("7"));  // "7" → "77"
      paint(view);
    };
    const double keyGrid = measure(loaded(true), keystroke);
    const double keyCards = measure(loaded(false), keystroke);

    const double sort = measure(
        [&] {
          view.setSearchText({});
          view.setGridView(true);
          view.setRows(rows);
          view.grid()->sortByColumn(-1, Qt::AscendingOrder);
          paint(view);
        },
        [&] {
          view.grid()->sortByColumn(5, Qt::DescendingOrder);
          paint(view);
        });
    std::printf("%8d %10.1f %12.1f %12.1f %14.1f %14.1f %10.1f\n", count, build, gridPaint, cardsPaint, keyGrid,
                keyCards, sort);
    std::fflush(stdout);
  }
  std::printf("Budgets at 10,000 rows: first paint < 100 ms, keystroke < 30 ms, sort < 150 ms.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool sortOnly = false;
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sort-only") == 0) sortOnly = true;
    else if (const int n = std::atoi(argv[i]); n > 0) counts.push_back(n);
  }
  if (counts.empty()) counts = {1000, 10000, 100000};
  if (!sortOnly) printSteps(counts);

  for (const bool fresh : {true, false}) {
    std::printf("\nSort by a column of texts, %s, without the paint: ours against a plain table model of texts\n",
                fresh ? "the first after the rows are given (like for like: both sort anew)"
                      : "again on the same rows (CACHED CASE: ours reuses the ranks kept across sortByColumn(-1), "
                        "the peer sorts anew)");
    std::printf("(medians of 7 rounds, each round starting with the other side; min wall in brackets)\n");
    std::printf(
        "(growth: wall (CPU) time over the previous row count's; n log n gives about 13 per 10 times the rows)\n");
    std::printf("%8s %10s %10s %10s %10s %12s %18s %18s\n", "rows", "ours ms", "peer ms", "ours cpu", "peer cpu",
                "peer / ours", "ours growth (cpu)", "peer growth (cpu)");
    SideBySide last{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const QList<boxstore::Map> rows = makeRows(counts[i]);
      ReportRowsView view(rules());
      view.resize(1400, 900);
      view.show();
      const SideBySide now = sortSideBySide(view, rows, 5, fresh);
      std::printf("%8d %10.2f %10.2f %10.2f %10.2f %12.2f   min %.2f / %.2f, cpu min %.2f / %.2f\n        ", counts[i],
                  now.oursWall, now.peerWall, now.oursCpu, now.peerCpu, now.peerWall / now.oursWall, now.oursWallMin,
                  now.peerWallMin, now.oursCpuMin, now.peerCpuMin);
      if (i > 0)
        std::printf(" %10.1f (%5.1f) %10.1f (%5.1f)\n", now.oursWall / last.oursWall, now.oursCpu / last.oursCpu,
                    now.peerWall / last.peerWall, now.peerCpu / last.peerCpu);
      else std::printf("\n");
      std::fflush(stdout);
      last = now;
    }
  }
  return 0;
}
