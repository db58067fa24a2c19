/*
 * Draws one yearly value line coloured by height, with a hand-painted legend for the three
 * colours. initState stores the values and a trackball without line or markers; each build turns
 * the values into dated points and adds the shader and the legend annotation. The shader and the
 * legend take their colours from the same three constants, so a changed colour stays in step in
 * both.
 */
#include "samples/chart/cartesian_charts/chart_types/line/line_shader.h"

#include <QLinearGradient>
#include <QPainter>

#include "samples/chart/common/cartesian_sample_state.h"

namespace line_zone_sample {
namespace {

struct ChartData {
  QDateTime x;
  double y = 0;
};

// Used from top to bottom in both the gradient and the legend rows.
const QColor kHigh = QColor::fromRgba(0xFF0408C3);
const QColor kMedium = QColor::fromRgba(0xFF1A7017);
const QColor kLow = QColor::fromRgba(0xFFE50B0A);

class LineZoneState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_ = chart::TrackballBehavior();
    trackballBehavior_.lineType = chart::TrackballLineType::None;
    trackballBehavior_.canShowMarker = false;
    // One value per year without gaps: the position alone decides the date, so inserting a value
    // shifts all later ones by a year. The 61 entries cover 1950 to 2010.
    values_ = {30.87, 32.19, 32.99, 34.45, 31.64, 27.4,  26.99, 26.96, 26.43, 29.85, 33.81, 33.4,  32.59,
               32.37, 28.66, 25.38, 26.72, 25.38, 29.01, 32.64, 34.96, 32.68, 30.52, 29.62, 26.39, 25.38,
               28.36, 30.81, 31.55, 34.12, 34.43, 30.3,  27.88, 34.96, 25.88, 26.6,  31.17, 33.23, 32.78,
               33.63, 32.07, 27.39, 26.02, 27.33, 27.28, 29.4,  33.84, 34.26, 32.08, 31.51, 29.16, 25.38,
               25.96, 28.93, 29.83, 32.06, 34.96, 33.33, 29.79, 28.88, 30.1};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLineZoneChart(); }

 private:
  chart::CartesianChart buildLineZoneChart() {
    // The screen's shape picks the legend box.
    const bool landscape = widget().width() > widget().height();
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.interval = 10;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}mm");
    // The values run from 25.38 to 34.96, so these fixed limits hold them all; a value outside 24
    // to 36 would need wider ones.
    c.primaryYAxis.minimum = 24;
    c.primaryYAxis.maximum = 36;
    c.primaryYAxis.interval = 2;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getLineZoneSeries());
    c.trackball = trackballBehavior_;
    // The old label is read before it is replaced: header 1950 with label 30.87mm becomes "1950 :
    // 30.87mm".
    c.onTrackballPositionChanging = [](chart::TrackballArgs& args) { args.label = args.header + " : " + args.label; };
    chart::CartesianChartAnnotation legend;
    legend.coordinateUnit = chart::CoordinateUnit::Percentage;
    legend.x = 85;
    // Position is in percent, while the box size below is not, so both are chosen again for each
    // screen shape.
    legend.y = landscape ? 17 : 14;
    legend.clip = chart::AnnotationClip::Chart;
    legend.size = landscape ? QSizeF(60, 42) : QSizeF(80, 60);
    legend.paint = [](QPainter& p, const QRectF& box) {
      const std::pair<QColor, QString> rows[] = {
          {kHigh, QStringLiteral(" High")}, {kMedium, QStringLiteral(" Medium")}, {kLow, QStringLiteral(" Low")}};
      QFont font = p.font();
      font.setPixelSize(14);
      p.setFont(font);
      // Three equal rows fill the box: a height of 42 gives rows of 14, which leaves half a unit
      // above and below a dot 13 high.
      const double rowHeight = box.height() / 3;
      for (int i = 0; i < 3; ++i) {
        const QRectF row(box.left(), box.top() + i * rowHeight, box.width(), rowHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(rows[i].first);
        // Subtracting 6.5, half the dot's height, centres it in the row.
        p.drawEllipse(QRectF(row.left(), row.center().y() - 6.5, 13, 13));
        // The pen was off so that the dot has no outline; it must be set again here or the text
        // would not show.
        p.setPen(rows[i].first);
        // The box keeps its size; a text longer than its row runs on past it rather than being cut.
        p.drawText(row.adjusted(13, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, rows[i].second);
      }
    };
    c.annotations.push_back(std::move(legend));
    return c;
  }

  chart::CartesianSeries getLineZoneSeries() {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.animationDuration = 2500;
    s.bind(getData()).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    s.onCreateShader = [](const QRectF& rect) {
      // Both ends share one x, so colour changes only with height, and the top takes kHigh because
      // y grows downwards. The bands are thirds of the given rectangle, not fixed data values:
      // with a height of 300 the colour changes at 100 and 200.
      QLinearGradient g(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
      // Doubled stops make hard bands; Qt keeps one stop per position, so the second of each pair
      // sits just after the first.
      constexpr double e = 1e-6;
      g.setStops({{0, kHigh},
                  {0.333333, kHigh},
                  {0.333333 + e, kMedium},
                  {0.666666, kMedium},
                  {0.666666 + e, kLow},
                  {0.999999, kLow}});
      return QBrush(g);
    };
    return s;
  }

  // Builds a new vector on each call and shares it as const, so a later rebuild never alters
  // points already handed to a series. Index 0 becomes 1 January 1950, at the start of the day in
  // local time.
  std::shared_ptr<const std::vector<ChartData>> getData() const {
    auto data = std::make_shared<std::vector<ChartData>>();
    for (int i = 0; i < int(values_.size()); ++i)
      data->push_back({QDate(1950 + i, 1, 1).startOfDay(), values_[std::size_t(i)]});
    return data;
  }

  chart::TrackballBehavior trackballBehavior_;
  std::vector<double> values_;
};

}  // namespace
}  // namespace line_zone_sample

std::unique_ptr<SampleViewState> LineZone::createState() { return std::make_unique<line_zone_sample::LineZoneState>(); }
