/*
 * Builds a column chart and, inside it, a small pie of the same values painted as an annotation.
 * Both take their records from one helper, so a column and its slice agree in name, value and
 * colour. The pie is a complete chart description of its own that the annotation's paint function
 * carries along and draws into the box it is given. The data is constant and is made during the
 * build, so the state has no fields and no set-up or clean-up.
 */
#include "samples/chart/cartesian_charts/series_features/annotation/chart_with_annotation.h"

#include <chart/view/export.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace annotation_watermark_sample {
namespace {

// The four networks with a label text: the column list's, or the pie list's percentages.
std::shared_ptr<const std::vector<ChartSampleData>> networks(bool percent) {
  // The three arrays run in parallel and the loop counts to four, so an entry added to one needs
  // its partner in the others and a new bound.
  const char* names[] = {"Brenmo", "Chelk", "Lumest", "Tavik"};
  const int values[] = {90, 60, 51, 50};
  const QRgb colors[] = {0xFF003F5C, 0xFFF27507, 0xFF593B54, 0xFFD94350};
  auto data = std::make_shared<std::vector<ChartSampleData>>();
  // The percent text is the value with a sign added, not a share of the whole: the first record
  // reads "90%", though 90 of the total 251 is about 36 percent.
  for (int i = 0; i < 4; ++i)
    data->push_back({.x = names[i],
                     .y = values[i],
                     .xValue = QString::number(values[i]) + (percent ? QStringLiteral("%") : QString()),
                     .pointColor = QColor::fromRgba(colors[i])});
  return data;
}

class AnnotationWatermarkState : public CartesianSampleState {
 protected:
  chart::CartesianChart buildChart() override { return buildWatermarkAnnotationChart(); }

 private:
  chart::CartesianChart buildWatermarkAnnotationChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Replaces the axis outright, so its other settings come after. The annotation below relies on
    // the categories too, as it is placed by a name.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    // The range still matters with the axis hidden: it sets the column heights and the height at
    // which the annotation stands.
    c.primaryYAxis.maximum = 120;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.visible = false;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.series.push_back(getWatermarkAnnotationSeries());

    chart::CircularChart pie;
    pie.legend.visible = false;
    chart::CircularSeries slices(chart::SeriesType::Pie);
    // The helper's list is shared with the series, which keeps it alive after this function
    // returns.
    slices.bind(networks(true))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .label([](const ChartSampleData& d, int) { return d.xValue.toText(); });
    slices.radius = QStringLiteral("90%");
    slices.dataLabel.visible = true;
    slices.dataLabel.textStyle.color = Qt::white;
    slices.dataLabel.textStyle.fontSize = 10;
    slices.dataLabel.intersectAction = chart::IntersectAction::None;
    slices.animationDuration = 0;
    // Must happen before the paint function is made, because that copies the pie as it stands; a
    // series added later would not be drawn.
    pie.series.push_back(slices);

    chart::CartesianChartAnnotation annotation;
    annotation.coordinateUnit = chart::CoordinateUnit::Point;
    // Has to match a category name in the data exactly. With point units the pair is read on the
    // chart's axes: y = 85 lies above this column's top at 51, where there is free space.
    annotation.xValue = QStringLiteral("Lumest");
    annotation.y = 85;
    annotation.region = chart::AnnotationRegion::Chart;
    annotation.clip = chart::AnnotationClip::Chart;
    annotation.size = QSizeF(100, 100);
    // The pie is captured by copy, since painting happens after this function has ended and its
    // local variable is gone.
    annotation.paint = [pie](QPainter& p, const QRectF& box) { chart::paintChart(p, box, pie); };
    c.annotations.push_back(annotation);
    return c;
  }

  static chart::CartesianSeries getWatermarkAnnotationSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(networks(false))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    s.width = 0.8;
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    s.dataLabel.textStyle.color = Qt::white;
    s.dataLabel.textStyle.fontSize = 10;
    return s;
  }
};

}  // namespace
}  // namespace annotation_watermark_sample

std::unique_ptr<SampleViewState> AnnotationWatermark::createState() {
  return std::make_unique<annotation_watermark_sample::AnnotationWatermarkState>();
}
