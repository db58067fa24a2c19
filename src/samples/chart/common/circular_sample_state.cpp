/*
 * Keeps one chart widget alive across builds and hands it a fresh description each time, and
 * supplies the defaults and value conversions that the samples share. build() makes the container
 * and view when there is none, then passes what the subclass's buildChart() returns to the view.
 * The free functions below hold no state; a sample calls them while it composes its description.
 */
#include "samples/chart/common/circular_sample_state.h"

#include <QVBoxLayout>
#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

QWidget* CircularSampleState::build() {
  // content_ clears itself when its widget is destroyed, so the next build makes a new container
  // and view rather than touching the old ones.
  if (!content_) {
    content_ = new QWidget();
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(padding());
    view_ = new chart::ChartView(content_);
    layout->addWidget(view_);
  }
  view_->setChart(buildChart());
  return content_;
}

// view_ is a raw pointer that dies with content_, so content_ is tested before it is handed out.
chart::ChartView* CircularSampleState::chartView() const { return content_ ? view_ : nullptr; }

// Incremented before use, so the first key is "chart-1" and the next "chart-2".
QString CircularSampleState::newChartKey() { return QStringLiteral("chart-%1").arg(++keys_); }

chart::CircularChart circularSampleChart() {
  chart::CircularChart c;
  c.margin = QMarginsF(10, 10, 10, 10);
  c.legend.visible = false;
  return c;
}

chart::CircularSeries circularSampleSeries(chart::SeriesType type) {
  chart::CircularSeries s(type);
  s.borderColor = Qt::transparent;
  s.borderWidth = 2;
  s.animationDuration = 1500;
  return s;
}

chart::CircularSeries circularSampleSeries(chart::SeriesType type,
                                           std::shared_ptr<const std::vector<ChartSampleData>> points,
                                           bool labelFromText) {
  chart::CircularSeries s = circularSampleSeries(type);
  auto binding = s.bind(std::move(points));
  binding.x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
    return sampleNumber(d.y);
  });
  if (labelFromText) binding.label([](const ChartSampleData& d, int) { return sampleText(d); });
  return s;
}

QString sampleNumberText(const std::optional<Number>& n) {
  if (!n) return {};
  // Integers skip the double path, which keeps six significant digits: 1234567.0 would read
  // "1.23457e+06".
  return n->isInt() ? QString::number(n->toInt()) : QString::number(n->toDouble());
}

QString sampleText(const ChartSampleData& d) { return d.text.value_or(QString()); }

QBrush sampleSweepShader(const chart::ChartShaderDetails& details, const QList<QColor>& colors,
                         const QList<double>& stops) {
  return QBrush(chart::sweepGradient(details.outerRect.center(), 0, colors, stops));
}

QImage sampleAsset(const QString& path) { return QImage(QLatin1String(":/") + path); }
