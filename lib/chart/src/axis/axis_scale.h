#pragma once

#include <QFont>
#include <QHash>
#include <QLocale>
#include <QRectF>
#include <QStringList>
#include <cmath>
#include <optional>
#include <chart/axis/axis.h>
#include <vector>

class QFontMetricsF;

namespace chart {

namespace format {
class Decimals;
}
class TextCache;

// What the series give an axis to scale over.
struct AxisData {
  double min = 0;
  double max = 0;
  bool any = false;
  bool whole = true;  // every value added is a whole number (years, counts)
  QStringList categories;
  double slot = 0;                // rect series: the smallest distance of two x values, for padding
  std::vector<double> slotDates;  // date-time category axes: each slot's date, in milliseconds
  void add(double v) {
    whole = whole && v == std::floor(v);
    if (!any) min = max = v, any = true;
    min = qMin(min, v), max = qMax(max, v);
  }
};

struct AxisLabel {
  double value = 0;
  QString text;
  QRectF rect;  // set when placed
  bool shown = true;
  QSizeF size;          // of the text in the axis' label font, as drawn (wrapped, turned)
  QString original;     // the text before wrapping
  QSizeF originalSize;  // its size
  int row = 0;          // labels set in rows: 0 next to the axis, 1 beyond
  double angle = 0;     // degrees, turned about the label's centre
  TextStyle style;      // as the axis' label callback left it
};

// Least room between two shown labels of one axis, so that they never touch.
inline constexpr double kAxisLabelSpacing = 4;

// How a scale lies in the chart: the direction its labels run along, and the value its labels
// count from, so that a zoomed part keeps the whole axis' labels.
struct ScaleLayout {
  std::optional<bool> horizontal;  // set: an automatic interval widens until the labels fit
  std::optional<double> origin;
  TextCache* texts = nullptr;  // label sizes measured in earlier builds
};

// The scale of one axis: actual range, nice interval, labels, and the mapping to pixels.
class AxisScale {
 public:
  // `valueAxis`: the axis of y values (padding starts at zero where it fits).
  void build(const Axis& axis, const AxisData& data, double length, bool valueAxis, const QLocale& locale,
             const ScaleLayout& layout = {});
  void setPixels(double from, double to) {
    pxFrom_ = from, pxTo_ = to;
    scalePx();
  }
  double toPx(double v) const { return pxStart_ + ((log_ ? std::log(v) / lnBase_ : v) - min_) * pxPerUnit_; }
  // toPx of n values; a linear axis in one loop the compiler can widen.
  void toPx(const double* v, int n, double* out) const {
    if (log_) {
      for (int i = 0; i < n; ++i) out[i] = toPx(v[i]);
      return;
    }
    const double start = pxStart_, min = min_, perUnit = pxPerUnit_;
    for (int i = 0; i < n; ++i) out[i] = start + (v[i] - min) * perUnit;
  }
  double unitToPx(double u) const { return pxStart_ + (u - min_) * pxPerUnit_; }
  double fromPx(double px) const;
  // The text of a value as a tooltip writes it: category name, date, or number with decimals.
  QString valueText(double v, int decimals) const;
  // A value between labels as the axis labels it: its number or date format and its label
  // format, numbers with at most `decimals` decimals where the axis gives no number format.
  QString tooltipText(double v, int decimals) const;
  // A category's index on a category axis; NaN when it has none.
  double categoryIndex(const QString& text) const {
    const qsizetype i = categories_.indexOf(text);
    return i < 0 ? std::nan("") : double(i);
  }

  const Axis& axis() const { return axis_; }
  // The range in the axis' values (a logarithmic axis' powers already raised).
  double min() const { return log_ ? std::pow(axis_.logBase, min_) : min_; }
  double max() const { return log_ ? std::pow(axis_.logBase, max_) : max_; }
  // Shows the range [from, to] (in the scale's own units) instead, labels and lines kept: an
  // animated range change draws the scale part way.
  void showRange(double from, double to);
  double unitMin() const { return min_; }
  double unitMax() const { return max_; }
  // The whole range in the scale's own units: the shown range unless a zoom shows part of it.
  double actualMin() const { return actualMin_; }
  double actualMax() const { return actualMax_; }
  void setActualRange(double from, double to) { actualMin_ = from, actualMax_ = to; }
  bool isLogarithmic() const { return log_; }
  // Milliseconds in one unit of a date interval type (Auto: a second).
  static double dateUnitMs(DateIntervalType type);
  double interval() const { return interval_; }
  // The value labels count from: the axis' minimum where it has one.
  double labelOrigin() const { return origin_; }
  std::vector<AxisLabel>& labels() { return labels_; }
  const std::vector<AxisLabel>& labels() const { return labels_; }
  const std::vector<double>& majorLines() const { return major_; }
  const std::vector<double>& minorLines() const { return minor_; }
  double pxFrom() const { return pxFrom_; }
  double pxTo() const { return pxTo_; }
  double length() const { return length_; }  // as built
  // The same range, interval and labels: a chart laid out with either looks the same.
  bool sameAs(const AxisScale& other) const;

  static double niceInterval(double range, double desiredCount);

 private:
  void buildKind(const AxisData& data, double length, bool valueAxis);
  void buildNumeric(const AxisData& data, double length, bool valueAxis);
  void buildCategory(const AxisData& data);
  void buildDateTime(const AxisData& data, double length);
  // Whether two neighbouring labels, as sized, would touch along the axis.
  bool labelsCollide(bool horizontal) const;
  // The next wider automatic interval; false where there is none.
  bool widenInterval();
  void buildLogarithmic(const AxisData& data, double length);
  void buildDateTimeCategory(const AxisData& data);
  void styleLabels();
  // The size of a label text in the axis' label font, each text measured once per scale, or
  // once for the view where it keeps texts.
  QSizeF measure(const QFont& font, const QFontMetricsF& metrics, const QString& text);
  QString numberText(double v, const format::Decimals& plain) const;
  QString finish(QString text, double v) const;
  QString dateText(double ms) const;
  void scalePx();

  Axis axis_;
  QLocale locale_;
  QStringList categories_;
  double min_ = 0, max_ = 1, interval_ = 1;
  std::optional<double> wantedOrigin_;
  double origin_ = 0;
  std::optional<double> widened_;  // an automatic interval made wider so that labels fit
  int widenedDateStep_ = 0;
  DateIntervalType widenedDateType_ = DateIntervalType::Days;
  double actualMin_ = 0, actualMax_ = 1;
  DateIntervalType dateType_ = DateIntervalType::Days;
  std::vector<AxisLabel> labels_;
  std::vector<double> major_, minor_;
  double pxFrom_ = 0, pxTo_ = 1;
  double pxStart_ = 0, pxPerUnit_ = 1;  // toPx as one multiply, the direction included
  double length_ = 0;
  bool log_ = false;
  double lnBase_ = 1;
  // Sizes of texts in the label font as last measured: a scale built again (a wider interval,
  // a zoomed part of the whole axis) shapes the texts it had already measured no more.
  TextStyle measuredStyle_;
  QHash<QString, QSizeF> measured_;
  TextCache* texts_ = nullptr;
};

}  // namespace chart
