/*
 * Holds the base build step of the cartesian samples and the helpers that samples share for chart
 * defaults, tooltips, padding and point values. The base state makes its widget and view once and
 * afterwards only gives the view a new description, whereas paddedChartView makes both anew on
 * each call.
 */
#include "samples/chart/common/cartesian_sample_state.h"

#include <QVBoxLayout>
#include <boxstore/value.h>
#include <chart/view/chart_view.h>

QWidget* CartesianSampleState::build() {
  // content_ is a QPointer and turns null when the widget is deleted elsewhere, so the next build
  // makes a new widget and view instead of using dead ones.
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

// view_ is a plain pointer that dies with content_ and is not cleared, so content_ is tested in
// its place. The result is null before the first build too.
chart::ChartView* CartesianSampleState::chartView() const { return content_ ? view_ : nullptr; }

chart::CartesianChart cartesianSampleChart() {
  chart::CartesianChart c;
  c.plotAreaBorderWidth = 0;
  c.margin = QMarginsF(10, 10, 10, 10);
  c.palette = {QColor(0x4B87B9), QColor(0xC06C84), QColor(0xF67280), QColor(0xF8B195), QColor(0x74B49B),
               QColor(0x00A8B5), QColor(0x494CA2), QColor(0xFFCD60), QColor(0xFFF0DB), QColor(0xEEEEEE)};
  c.legend.visible = false;
  return c;
}

chart::TooltipBehavior sampleTooltip(std::optional<QString> header, bool marker, std::optional<QString> format) {
  chart::TooltipBehavior t;
  t.enable = true;
  t.header = std::move(header);
  t.canShowMarker = marker;
  t.format = std::move(format);
  return t;
}

QWidget* paddedChartView(chart::CartesianChart chart, const QMargins& padding) {
  auto* padded = new QWidget();
  auto* layout = new QVBoxLayout(padded);
  layout->setContentsMargins(padding);
  auto* view = new chart::ChartView(padded);
  layout->addWidget(view);
  view->setChart(std::move(chart));
  return padded;
}

QVariant sampleX(const boxstore::Value& x) {
  switch (x.kind()) {
    case boxstore::Value::Kind::Text: return x.toText();
    case boxstore::Value::Kind::Int:
    case boxstore::Value::Kind::Real: return x.toNumber();
    case boxstore::Value::Kind::DateTime: return x.toDateTime().toQDateTime();
    // Any other kind gives an invalid QVariant, not an empty text or a zero.
    default: return {};
  }
}

void paintWhite(QWidget* page) {
  // Without this a plain child widget would not paint its own background, and the Window colour
  // set below would not show.
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  page->setPalette(white);
}
