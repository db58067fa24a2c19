/*
 * Draws a week of visitor counts as columns with a linear trendline, and an annotation meant for
 * the fit's equation and R². The chart reports each fit to onRenderDetailsUpdate, which stores the
 * texts and the equation's size; the next build uses them to place the annotation. A report never
 * rebuilds at once: AfterNextPaint waits for the chart view's paint, then afterFrame decides
 * whether a new build is needed. The values named "built" record what the last build used, and
 * comparing with them keeps reports and builds from chasing each other forever.
 */
#include "samples/chart/cartesian_charts/trendline/default_trendline.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>
#include <chart/view/chart_view.h>
#include <cmath>
#include <functional>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace trendline_default_sample {
namespace {

// Runs a callback once, after the watched widget's next paint; gone with its parent (the state).
class AfterNextPaint : public QObject {
 public:
  AfterNextPaint(QWidget* watched, QObject* parent, std::function<void()> callback)
      : QObject(parent), callback_(std::move(callback)) {
    watched->installEventFilter(this);
  }

 protected:
  // A filter sees the event before the widget does, so the paint has not happened yet at this
  // point. Returning false lets it go ahead.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && callback_) {
      watched->removeEventFilter(this);
      // After the paint itself: the next turn of the event loop.
      QTimer::singleShot(0, parent(), std::move(callback_));
      // A moved-from std::function has no defined content, so it is emptied here. The test above
      // then stops a second run while deleteLater is still pending. The parent is also the timer's
      // context: if it is destroyed first, the callback is dropped.
      callback_ = nullptr;
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> callback_;
};

const QColor kEquationColor = QColor::fromRgba(0xFF333333);

class TrendLineDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    showRSquare_ = false;
    showSlopeEquation_ = false;
    rSquare_ = QString();
    type_ = chart::TrendlineType::Linear;
    polynomialOrder_ = 2;
    period_ = 2;
    tooltipBehavior_ = sampleTooltip();
    isLegendTapped_ = false;
    trendlineTypes_ = {QStringLiteral("linear"),      QStringLiteral("exponential"), QStringLiteral("power"),
                       QStringLiteral("logarithmic"), QStringLiteral("polynomial"),  QStringLiteral("movingAverage")};
    CartesianSampleState::initState();
    // The annotation's size follows the screen's orientation.
    widget().installEventFilter(this);
  }

  void dispose() override {
    // Empties the vector but leaves the optional set.
    if (slope_) slope_->clear();
    trendlineTypes_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTrendLineDefaultChart(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The widget already has its new size when this event arrives. Only a change of orientation
    // rebuilds: from 800x600 to 700x600 nothing happens, to 500x600 the chart is built again.
    // Before there is a chart view there is nothing to rebuild.
    if (watched == &widget() && event->type() == QEvent::Resize && chartView() && landscape() != builtLandscape_)
      setState();
    return CartesianSampleState::eventFilter(watched, event);
  }

 private:
  // A square counts as portrait.
  bool landscape() const { return widget().width() > widget().height(); }

  chart::CartesianChart buildTrendLineDefaultChart() {
    const bool wide = landscape();
    builtLandscape_ = wide;
    builtEquation_ = slopeEquation_;
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0;
    c.legend.visible = false;
    c.legend.onTap = [this](chart::LegendTapArgs&) {
      isLegendTapped_ = !isLegendTapped_;
      setState();
    };
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}");
    c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
    c.primaryYAxis.maximum = 40000;
    c.primaryYAxis.interval = 10000;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.series.push_back(getTrendLineDefaultSeries());

    // Until a fit has been reported there is no size, and the box is 170 wide. An equation
    // measured at 150 keeps 170; one at 200 gets 200 in landscape and 220 in portrait.
    const bool measuredWide = slopeEquationSize_ && slopeEquationSize_->width() > 170;
    const double w = !measuredWide ? 170 : wide ? slopeEquationSize_->width() : 220;
    const double h = wide ? 50 : 90, gap = wide ? 8 : 20;
    chart::CartesianChartAnnotation note;
    note.coordinateUnit = chart::CoordinateUnit::Point;
    note.region = chart::AnnotationRegion::Chart;
    note.clip = chart::AnnotationClip::Chart;
    // The wider box is anchored one category further left.
    note.xValue = measuredWide ? QStringLiteral("Wed") : QStringLiteral("Thu");
    note.y = 34000;
    note.size = QSizeF(w, h);
    if (!isLegendTapped_) {
      // A text that is switched off becomes empty, so the painter still runs but draws nothing for
      // it.
      const QString equation = showSlopeEquation_ ? slopeEquation_ : QString();
      const QString rSquare = showRSquare_ ? QStringLiteral("R² = ") + rSquare_ : QString();
      // The texts and the gap are captured by value because the chart paints after this build has
      // returned.
      note.paint = [equation, rSquare, gap](QPainter& p, const QRectF& box) {
        paintFitText(p, box, equation, rSquare, gap);
      };
    } else {
      note.paint = [](QPainter&, const QRectF&) {};
    }
    c.annotations.push_back(std::move(note));
    return c;
  }

  // The equation, a gap, then R², as a column centred in the box.
  static void paintFitText(QPainter& p, const QRectF& box, const QString& equation, const QString& rSquare,
                           double gap) {
    const QFontMetricsF metrics(p.font());
    const double line = metrics.height();
    const double top = box.center().y() - (2 * line + gap) / 2;
    p.setPen(kEquationColor);
    p.drawText(QRectF(box.left(), top, box.width(), line), Qt::AlignCenter,
               metrics.elidedText(equation, Qt::ElideRight, box.width()));
    p.drawText(QRectF(box.left(), top + line + gap, box.width(), line), Qt::AlignCenter, rSquare);
  }

  chart::CartesianSeries getTrendLineDefaultSeries() {
    const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const int visitors[] = {12500, 14000, 22000, 26000, 19000, 28000, 32000};
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // The two arrays are paired by index, so they must keep the same length as the loop's 7.
    for (int i = 0; i < 7; ++i) data->push_back({.yValue = visitors[i], .text = QLatin1String(days[i])});
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("Visitors count");
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return d.text.value_or(QString()); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    chart::Trendline t;
    t.type = type_;
    t.dashArray = {15, 3, 3, 3};
    t.color = QColor::fromRgba(0xFFC06C84);
    t.width = 3;
    t.forwardForecast = 0;
    t.backwardForecast = 0;
    // The callback holds the bare state pointer, so the state has to outlive the chart's reports.
    t.onRenderDetailsUpdate = [this](const chart::TrendlineRenderParams& args) { onRenderDetailsUpdate(args); };
    s.trendlines.push_back(std::move(t));
    return s;
  }

  // The chart's report of a fit: stored for the next build, which places and sizes the annotation.
  void onRenderDetailsUpdate(const chart::TrendlineRenderParams& args) {
    rSquare_ = roundedText(args.rSquaredValue, 4);
    slope_ = args.slope;
    intercept_ = args.intercept;
    getSlopeEquation(*slope_, *intercept_);
    // One watcher at a time: more reports before the callback runs just overwrite the stored
    // values, and afterFrame reads the latest. The pointer is only tested for null, never
    // followed.
    if (!pendingAfterPaint_ && chartView()) {
      pendingAfterPaint_ = new AfterNextPaint(chartView(), this, [this] {
        pendingAfterPaint_ = nullptr;
        afterFrame();
      });
    }
  }

  void getSlopeEquation(const std::vector<double>& slope, double intercept) {
    slopeEquation_ = slopeEquation(slope, intercept);
    // Measured in the application's default font. paintFitText shortens the text by the painter's
    // font if it does not fit the box.
    slopeEquationSize_ = QFontMetricsF(QFont()).size(0, slopeEquation_);
  }

  // Once the frame with the new fit is drawn: a shown text that changed is drawn again; with both
  // texts off there is nothing to bring up to date.
  void afterFrame() {
    if (!showRSquare_ && !showSlopeEquation_) return;
    // This comparison ends the cycle: the rebuild stores the new equation in builtEquation_, so
    // when the same fit is reported again the two are equal and no further build follows.
    if (slopeEquation_ != builtEquation_) setState();
  }

  bool showRSquare_ = false;
  bool showSlopeEquation_ = false;
  QString rSquare_;
  chart::TrendlineType type_ = chart::TrendlineType::Linear;
  int polynomialOrder_ = 2;
  int period_ = 2;
  chart::TooltipBehavior tooltipBehavior_;
  bool isLegendTapped_ = false;
  QStringList trendlineTypes_;
  QString slopeEquation_;
  // Empty until the first report, which the build takes as the narrow case.
  std::optional<QSizeF> slopeEquationSize_;
  std::optional<std::vector<double>> slope_;
  std::optional<double> intercept_;
  // What the last build showed, so that a report changes the screen only when it must.
  bool builtLandscape_ = false;
  QString builtEquation_;
  AfterNextPaint* pendingAfterPaint_ = nullptr;
};

}  // namespace

// Scales, rounds and scales back, then writes the shortest digits that give the same double: with
// 3 places 2982.142857 becomes "2982.143" and 2.5 stays "2.5". A whole number gets ".0", so 3000
// reads "3000.0"; infinity and NaN are left without it.
QString roundedText(double value, int places) {
  const double scale = std::pow(10.0, places);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0.0"
  QString text = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
  if (std::isfinite(rounded) && !text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

// Uses the first coefficient only, or 0 if there is none. A slope of 2982.142857 with an intercept
// of 10000 gives "y = 2982.143x + 10000.0"; a negative intercept keeps its sign after the plus, as
// in "+ -3.0".
QString slopeEquation(const std::vector<double>& slope, double intercept) {
  const double first = slope.empty() ? 0 : slope.front();
  return QStringLiteral("y = ") + roundedText(first, 3) + QStringLiteral("x + ") + roundedText(intercept, 3);
}

}  // namespace trendline_default_sample

std::unique_ptr<SampleViewState> TrendLineDefault::createState() {
  return std::make_unique<trendline_default_sample::TrendLineDefaultState>();
}
