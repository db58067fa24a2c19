#pragma once

#include <QDateTime>
#include <chart/core/cartesian_chart.h>
#include <vector>

// The line chart both data-source samples draw their yearly prices in, whatever the source.

// Years across (labels "y", edge labels shifted in), prices 70 to 110 up, and the trackball.
chart::CartesianChart salesChart(const chart::TrackballBehavior& trackball);
// The trackball both samples give their chart: a tap shows the year's prices of both lines.
chart::TrackballBehavior salesTrackball();

// A line named `name` over a list of records, x and y read from two of their members.
template <class Record>
chart::CartesianSeries salesLine(const QString& name, const std::vector<Record>& records, QDateTime Record::*x,
                                 double Record::*y) {
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.name = name;
  s.lineWidth = 2;
  s.bind(records).x([x](const Record& r, int) { return r.*x; }).y([y](const Record& r, int) { return r.*y; });
  return s;
}
