#pragma once

#include <QPainter>
#include <chart/legend/legend.h>
#include <chart/series/series.h>
#include <vector>

namespace chart {

struct LegendItem {
  QString text;
  QColor color;
  SeriesType type = SeriesType::Column;
  std::optional<Shape> icon;
  MarkerSettings marker;
  bool hidden = false;
  PointRef ref;  // series index, or point index for circular charts
};

// Places legend items in a part of the chart, wraps or scrolls them, paints them and finds taps.
class LegendLayout {
 public:
  // Takes the legend's room from `bounds` (at most its height or width share) and returns the rest.
  QRectF place(const Legend& legend, std::vector<LegendItem> items, const QRectF& bounds, LegendPosition autoPosition);
  void paint(QPainter& p, const QColor& textColor, const QColor& disabled, const QColor& background,
             double scroll) const;
  std::optional<PointRef> hit(QPointF position, double scroll) const;
  double scrollRange() const;
  // Right to left: items from the right, each with its icon after its text. Set before place().
  void setRightToLeft(bool rtl) { rtl_ = rtl; }
  const QRectF& rect() const { return rect_; }

 private:
  bool vertical_ = false;  // scrolls vertically
  Legend legend_;
  QRectF rect_;
  QSizeF content_;
  std::vector<LegendItem> items_;
  std::vector<QRectF> itemRects_;  // relative to the content origin
  QFont font_;
  bool rtl_ = false;
  // A framed legend: the room between its frame and its items.
  double inset_ = 0;
  QRectF content() const { return rect_.adjusted(inset_, inset_, -inset_, -inset_); }
};

}  // namespace chart
