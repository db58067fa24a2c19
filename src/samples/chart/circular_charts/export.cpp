#include "samples/chart/circular_charts/export.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <chart/view/chart_view.h>

#include "app/core/controller/detached_task.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "model/model.h"
#include "reactive/snackbar.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/chart_export.h"
#include "samples/chart/common/circular_sample_state.h"
#include "samples/chart/common/message_room.h"

namespace export_circular_sample {
namespace {

// Flat buttons: drawn by the style sheet, without the style's cached bevels.
const QString kActionStyle = QStringLiteral(
    "QPushButton { background: #0074E3; color: white; border: none; border-radius: 4px; padding: 6px 12px; }");

constexpr int kActionGap = 10;
constexpr int kActionHeight = 48;

class ExportState : public CircularSampleState {
 public:
  // The chart over a row of its two actions at the end, and the image page pushed on top once
  // exported. A message stands beside the actions where it fits; else the chart gives it room
  // above them while it shows.
  QWidget* build() override {
    (void)model();
    QWidget* chart = CircularSampleState::build();
    if (!stack_) {
      stack_ = new QStackedWidget();
      auto* page = new QWidget();
      auto* layout = new QVBoxLayout(page);
      layout->setContentsMargins(0, 0, 0, kActionGap);
      // The room under the chart takes no gap of its own.
      const int gap = std::max(0, layout->spacing());
      layout->setSpacing(0);
      layout->addWidget(chart, 1);
      room_ = new MessageRoom();
      layout->addWidget(room_);
      layout->addSpacing(gap);
      actions_ = new QHBoxLayout();
      actions_->setSpacing(kActionGap);
      actions_->addStretch();
      connect(action(QStringLiteral("Export as image"), QStringLiteral("exportImage")), &QPushButton::clicked, this,
              [this] { exportAsImage(); });
      connect(action(QStringLiteral("Export as PDF"), QStringLiteral("exportPdf")), &QPushButton::clicked, this,
              [this] { startDetached(renderPdf()); });
      actions_->addSpacing(kActionGap);
      layout->addLayout(actions_);
      stack_->addWidget(page);
    }
    return stack_;
  }

  // The chart as PNG bytes, captured at pixel ratio 3; empty when the chart is not on screen.
  QByteArray readImageData() const { return chart_export::capturePng(chartView()); }

 protected:
  chart::ChartDescription buildChart() override { return buildCircularChart(); }

 private:
  // As tall as a message, so that a message fits beside the actions, which stay in reach.
  QPushButton* action(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setStyleSheet(kActionStyle);
    button->setMinimumHeight(kActionHeight);
    reactive::Snackbar::keepClearOf(button);
    actions_->addWidget(button);
    return button;
  }

  chart::CircularChart buildCircularChart() {
    chart::CircularChart c = circularSampleChart();
    chart::CircularChartAnnotation cart =
        chart::imageAnnotation(sampleAsset(QStringLiteral("images/cart.png")), QSizeF(20, 20), QColor(Qt::black));
    cart.width = cart.height = QStringLiteral("55%");
    c.annotations.push_back(cart);
    (void)model().themeData;
    // On white in either theme, as the cartesian export sample: the black cart stays visible
    // and the exported picture is the same.
    c.backgroundColor = Qt::white;
    c.title.text = isCardView() ? QString() : QStringLiteral("Product sales by category");
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Grocery", .y = 32},
        {.x = "Clothing", .y = 24},
        {.x = "Electronics", .y = 20},
        {.x = "Furniture", .y = 14},
        {.x = "Toys", .y = 10},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points);
    s.dataLabel.visible = true;
    c.series.push_back(std::move(s));
    c.tooltip = sampleTooltip();
    return c;
  }

  // Writes "circularchart.png" and shows it on a page of its own; the snackbar says so as the
  // export starts, and "Failed!" replaces it when the write fails.
  void exportAsImage() {
    const QString path =
        chart_export::writePng(widget().window(), readImageData(), QStringLiteral("circularchart.png"));
    if (!path.isEmpty() && stack_) chart_export::showImagePage(stack_, path);
  }

  // The capture on one page of its pixel size, saved and opened; said at once, and again once
  // the helper is done. Captured at the chart's size without the room the message may take.
  QCoro::Task<void> renderPdf() {
    QWidget* window = widget().window();
    const QSize own = room_ ? room_->withRoomGivenBack(chartView()) : QSize();
    return chart_export::savePdf(
        window, [this, own] { return chart_export::capturePng(chartView(), own); }, window->width() > window->height(),
        QStringLiteral("circular_chart.pdf"));
  }

  QPointer<QStackedWidget> stack_;
  QPointer<MessageRoom> room_;      // under the chart
  QHBoxLayout* actions_ = nullptr;  // the export actions under the chart
};

}  // namespace
}  // namespace export_circular_sample

std::unique_ptr<SampleViewState> ExportCircular::createState() {
  return std::make_unique<export_circular_sample::ExportState>();
}
