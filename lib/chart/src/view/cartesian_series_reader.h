#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "view/scene.h"

class QLocale;
class QRectF;

namespace chart {

struct AxisData;
struct CartesianChart;
class CartesianScene;
class PointReader;
struct SeriesGeom;
class StackFeed;
class TrendlineLayer;

// The first stage of a cartesian scene: reads each series once through its mappers into the points
// or marks it keeps, its stacks and its extent on the axes, for the scales to span.
class CartesianSeriesReader {
 public:
  explicit CartesianSeriesReader(CartesianScene& scene);

  void readSeries(const Runtime* runtime);

 private:
  // A line or area that keeps no points: its range and order now, its pixels when the axes are
  // laid out.
  void readLine(SeriesGeom& g, const PointReader& reader, const Runtime* runtime, bool anyVisible);
  // The series' points on the axes, the trendlines' fits and the slot width of rect series on a
  // numeric or date axis: the smallest step of their x.
  void readSlots(bool anyVisible);
  // Stack groups that can be stacked straight from their data, read into stacks_.
  void readStackFeeds();
  void readPoints(SeriesGeom& g, const PointReader& reader);
  // A series merged while read: its extent on the axes, its order and its x step, keeping no points.
  void readMarks(SeriesGeom& g, const PointReader& reader, bool scaled);
  void makeBins(SeriesGeom& g);

  CartesianScene& scene_;
  const CartesianChart& chart_;
  const QLocale& locale_;
  const QRectF& bounds_;
  const bool& transposed_;
  double& slot_;
  std::vector<SeriesGeom>& series_;
  AxisData& xd_;
  std::vector<StackFeed>& stacks_;
  std::vector<std::pair<QString, Runtime::DataExtent>>& extents_;
  TrendlineLayer& trendlines_;
};

}  // namespace chart
