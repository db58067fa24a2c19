#pragma once

#include <QPolygonF>
#include <cmath>
#include <vector>

namespace chart {

// A line's points in pixels, reduced as they come: of the consecutive points that fall into
// one pixel column only the first, lowest, highest and last are kept, in their order. Drawn,
// that covers the same pixels as every point would, and it holds at most four points per
// column whatever the point count. Columns run along x, or along y in a transposed chart.
class LineReduction {
 public:
  explicit LineReduction(bool alongX = true) : alongX_(alongX) {}

  void add(const QPointF& point) {
    // Most points fall into the column before them.
    if (hasColumn_ && written_ == 0 && keyOf(point) == column_.key) {
      const qint64 at = seq_++;
      if (valueOf(point) < valueOf(column_.low)) column_.low = point, column_.lowAt = at;
      if (valueOf(point) > valueOf(column_.high)) column_.high = point, column_.highAt = at;
      column_.last = point, column_.lastAt = at;
      return;
    }
    addToNewColumn(point);
  }
  // add() for the points (x[i], y[i]), i < n.
  void addAll(const double* x, const double* y, int n);
  // An empty point that the line does not pass over: the next point starts a new run.
  void gap();
  // Writes out the last column; add() may follow, for points appended later.
  void finish();
  // add() for `count` consecutive points that all fall into one column, given by their first,
  // lowest, highest and last (the first of equals), and where the lowest and highest stand
  // among them.
  void addColumnPart(const QPointF (&points)[4], int lowAt, int highAt, int count);
  // The pixel column of a coordinate along the columns' axis.
  static double columnOf(double v) { return keyOf(v); }

  const std::vector<QPolygonF>& runs() const { return runs_; }
  // Whether the columns of a run only move one way, as when x is sorted.
  bool monotonic(std::size_t run) const { return monotonic_[run]; }

 private:
  struct Column {
    double key = 0;
    QPointF first, low, high, last;
    qint64 lowAt = 0, highAt = 0, lastAt = 0, firstAt = 0;
  };
  // The pixel column: floor, without a library call for the pixels a chart has.
  double keyOf(const QPointF& p) const { return keyOf(alongX_ ? p.x() : p.y()); }
  static double keyOf(double v) {
    if (!(std::abs(v) < 1e15)) return std::floor(v);
    const double t = double(qint64(v));
    return t > v ? t - 1 : t;
  }
  void addToNewColumn(const QPointF& point);
  double valueOf(const QPointF& p) const { return alongX_ ? p.y() : p.x(); }
  void write();

  bool alongX_;
  std::vector<QPolygonF> runs_;
  std::vector<bool> monotonic_;
  std::vector<int> direction_;  // per run: 0 until the columns move, then +1 or -1
  Column column_;
  bool open_ = false;       // a run takes points
  bool hasColumn_ = false;  // column_ holds points not written yet
  int written_ = 0;         // points of column_ already in the run, after finish()
  qint64 seq_ = 0;
};

}  // namespace chart
