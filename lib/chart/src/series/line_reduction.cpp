/*
 * Gathers a line's points in column_ until one falls into another pixel column, then write()
 * appends the column's few kept points to the newest run. seq_ numbers the points as they come, so
 * write() can put them in order and leave out doubles. finish() makes the runs complete for
 * reading, yet the last column can still take points.
 */
#include "series/line_reduction.h"

#include <cmath>

namespace chart {

// Takes what add() cannot merge at once: a run's first point, a point in another column, or one
// that joins a column finish() has written.
void LineReduction::addToNewColumn(const QPointF& point) {
  if (!open_) {
    runs_.emplace_back();
    monotonic_.push_back(true);
    direction_.push_back(0);
    open_ = true;
    hasColumn_ = false;
    written_ = 0;
  }
  const qint64 at = seq_++;
  const double key = keyOf(point);
  if (hasColumn_ && key == column_.key) {
    // The column was written out by finish(): it takes more points after all.
    if (written_ > 0) {
      // Those points sit at the run's end; they come off because write() appends the whole column
      // anew.
      QPolygonF& run = runs_.back();
      run.resize(run.size() - written_);
      written_ = 0;
    }
    if (valueOf(point) < valueOf(column_.low)) column_.low = point, column_.lowAt = at;
    if (valueOf(point) > valueOf(column_.high)) column_.high = point, column_.highAt = at;
    column_.last = point, column_.lastAt = at;
    return;
  }
  if (hasColumn_) {
    if (written_ == 0) write();
    written_ = 0;
    const int direction = key > column_.key ? 1 : -1;
    if (direction_.back() == 0) direction_.back() = direction;
    else if (direction_.back() != direction) monotonic_.back() = false;
  }
  column_ = Column{key, point, point, point, point, at, at, at, at};
  hasColumn_ = true;
}

void LineReduction::addAll(const double* x, const double* y, int n) {
  const double* keys = alongX_ ? x : y;
  const double* values = alongX_ ? y : x;
  int i = 0;
  while (i < n) {
    if (!(hasColumn_ && written_ == 0)) {
      addToNewColumn(QPointF(x[i], y[i]));
      ++i;
      continue;
    }
    // The points that stay in the present column, with its extremes kept in locals.
    const double key = column_.key;
    double low = valueOf(column_.low), high = valueOf(column_.high);
    int lowAt = -1, highAt = -1;
    const int from = i;
    // A point sets a new extreme at random: kept by selection, not by a branch to mispredict.
    for (; i < n && keyOf(keys[i]) == key; ++i) {
      const double v = values[i];
      const bool below = v<low, above = v> high;
      lowAt = below ? i : lowAt;
      highAt = above ? i : highAt;
      low = below ? v : low;
      high = above ? v : high;
    }
    if (i > from) {
      // base + k is the number of point k: with seq_ 100 and from 3, base is 97 and point 5 gets
      // 102.
      const qint64 base = seq_ - from;
      if (lowAt >= 0) column_.low = QPointF(x[lowAt], y[lowAt]), column_.lowAt = base + lowAt;
      if (highAt >= 0) column_.high = QPointF(x[highAt], y[highAt]), column_.highAt = base + highAt;
      column_.last = QPointF(x[i - 1], y[i - 1]), column_.lastAt = base + i - 1;
      seq_ += i - from;
    }
    if (i < n) addToNewColumn(QPointF(x[i], y[i])), ++i;
  }
}

void LineReduction::addColumnPart(const QPointF (&points)[4], int lowAt, int highAt, int count) {
  // Read before add() advances seq_, since lowAt and highAt count from the part's first point.
  const qint64 base = seq_;
  add(points[0]);
  if (count < 2) return;
  // The first point left the column as one point at a time would; the rest join it.
  if (valueOf(points[1]) < valueOf(column_.low)) column_.low = points[1], column_.lowAt = base + lowAt;
  if (valueOf(points[2]) > valueOf(column_.high)) column_.high = points[2], column_.highAt = base + highAt;
  column_.last = points[3], column_.lastAt = base + count - 1;
  seq_ = base + count;
}

void LineReduction::gap() {
  // Repeated gaps leave no empty run, as a run is created only by its first point.
  if (!open_) return;
  if (hasColumn_ && written_ == 0) write();
  open_ = false;
  hasColumn_ = false;
  written_ = 0;
}

void LineReduction::finish() {
  if (hasColumn_ && written_ == 0) write();
}

void LineReduction::write() {
  QPolygonF& run = runs_.back();
  const qsizetype before = run.size();
  const Column& c = column_;
  // Equal numbers mean the same point, written once. Values 5, 9, 2, 4 numbered 10 to 13 put the
  // high (11) before the low (12) and write four points; values 5, 9 write two.
  const bool lowFirst = c.lowAt <= c.highAt;
  const QPointF& a = lowFirst ? c.low : c.high;
  const QPointF& b = lowFirst ? c.high : c.low;
  const qint64 aAt = lowFirst ? c.lowAt : c.highAt;
  const qint64 bAt = lowFirst ? c.highAt : c.lowAt;
  run << c.first;
  if (aAt != c.firstAt) run << a;
  if (bAt != aAt && bAt != c.firstAt) run << b;
  if (c.lastAt != bAt && c.lastAt != c.firstAt) run << c.last;
  written_ = int(run.size() - before);
}

}  // namespace chart
