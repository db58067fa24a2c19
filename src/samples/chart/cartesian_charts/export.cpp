#include "samples/chart/cartesian_charts/export.h"

#include <algorithm>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <chart/view/chart_view.h>

#include "app/core/controller/detached_task.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/ui/icons/icon_font.h"
#include "model/model.h"
#include "reactive/snackbar.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/chart_export.h"
#include "samples/chart/common/message_room.h"

namespace export_cartesian_sample {
namespace {

constexpr char32_t kImageIcon = 0xe3f4;
constexpr char32_t kPdfIcon = 0xe415;
constexpr int kButtonSize = 48;

class ExportState : public CartesianSampleState {
 public:
  void initState() override {
    const char* months[] = {"Jan '19", "Feb '19", "Mar '19", "Apr '19", "May '19", "Jun '19"};
    const double rainfall[] = {184.9, 160.3, 70.6, 201.4, 86.7, 151.5};
    const int rainyDays[] = {17, 18, 13, 17, 15, 23};
    for (int i = 0; i < 6; ++i) chartData_.push_back({.x = months[i], .y = rainfall[i], .yValue = rainyDays[i]});
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

  // The page: the chart over a row of two round buttons at its end; the image page goes on top
  // once an image is exported. A message too wide to stand beside the buttons gets room above
  // them, the chart giving way while it shows.
  QWidget* build() override {
    QWidget* chart = CartesianSampleState::build();
    if (!stack_) {
      stack_ = new QStackedWidget();
      auto* page = new QWidget();
      auto* column = new QVBoxLayout(page);
      column->setContentsMargins(0, 0, 0, 10);
      // The room sits between the chart and the buttons and takes no gap of its own.
      const int gap = std::max(0, column->spacing());
      column->setSpacing(0);
      column->addWidget(chart, 1);
      room_ = new MessageRoom();
      column->addWidget(room_);
      column->addSpacing(gap);
      auto* row = new QHBoxLayout();
      row->setSpacing(0);
      row->addStretch();
      connect(roundButton(kImageIcon, QStringLiteral("exportImage"), row), &QToolButton::clicked, this,
              [this] { startDetached(renderImage()); });
      row->addSpacing(10);
      connect(roundButton(kPdfIcon, QStringLiteral("exportPdf"), row), &QToolButton::clicked, this,
              [this] { startDetached(renderPdf()); });
      row->addSpacing(10);
      column->addLayout(row);
      stack_->addWidget(page);
    }
    return stack_;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultColumnChart(); }

 private:
  // A white icon on a circle of the button colour, a grey shadow 4 below it.
  QToolButton* roundButton(char32_t icon, const QString& name, QHBoxLayout* row) {
    auto* button = new QToolButton();
    button->setObjectName(name);
    button->setIcon(IconFont::icon(icon, Qt::white));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                              .arg(model().buttonColor.name())
                              .arg(kButtonSize / 2));
    auto* shadow = new QGraphicsDropShadowEffect(button);
    shadow->setColor(QColor(0x9E, 0x9E, 0x9E));
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(4);
    button->setGraphicsEffect(shadow);
    // The export messages stand above the buttons, which stay in reach while they show.
    reactive::Snackbar::keepClearOf(button);
    row->addWidget(button);
    return button;
  }

  chart::CartesianChart buildDefaultColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Average rainfall amount (mm) and rainy days");
    c.backgroundColor = Qt::white;
    c.plotAreaBackgroundColor = Qt::white;
    QColor border(0x9E, 0x9E, 0x9E);
    border.setAlphaF(0.7f);
    c.plotAreaBorderColor = border;
    c.plotAreaBorderWidth = 0;
    c.legend.visible = true;
    c.tooltip = sampleTooltip();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 250;
    c.primaryYAxis.interval = 50;
    c.primaryYAxis.majorGridLines.width = 0;
    chart::Axis days(chart::AxisKind::Numeric);
    days.name = QStringLiteral("YAxis");
    days.minimum = 0;
    days.maximum = 30;
    days.interval = 5;
    days.opposedPosition = true;
    days.majorGridLines.width = 0;
    c.axes.push_back(days);
    c.series = getDefaultColumnSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultColumnSeries() {
    chart::CartesianSeries days(chart::SeriesType::Column);
    days.name = QStringLiteral("Rainy days");
    days.yAxisName = QStringLiteral("YAxis");
    days.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    chart::CartesianSeries rainfall(chart::SeriesType::Line);
    rainfall.name = QStringLiteral("Rainfall amount");
    rainfall.marker.visible = true;
    rainfall.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    return {days, rainfall};
  }

  QByteArray readImageData() const { return chart_export::capturePng(chartView()); }

  // "cartesianchart.png" in the documents folder, shown on a page of its own; the snack bar says
  // so as the export starts, and "Failed!" replaces it when the write fails.
  QCoro::Task<void> renderImage() {
    const QString path =
        chart_export::writePng(widget().window(), readImageData(), QStringLiteral("cartesianchart.png"));
    if (!path.isEmpty() && stack_) chart_export::showImagePage(stack_, path);
    co_return;
  }

  // The capture on one page of its pixel size, landscape when the screen is wider than high,
  // saved as "cartesian_chart.pdf" and opened; said at once, and again once the save is done. The
  // message may take room from the chart before the capture: the chart is captured at the size
  // it has without it, as the PNG is.
  QCoro::Task<void> renderPdf() {
    QWidget* window = widget().window();
    const QSize own = room_ ? room_->withRoomGivenBack(chartView()) : QSize();
    return chart_export::savePdf(
        window, [this, own] { return chart_export::capturePng(chartView(), own); }, window->width() > window->height(),
        QStringLiteral("cartesian_chart.pdf"));
  }

  std::vector<ChartSampleData> chartData_;
  QPointer<QStackedWidget> stack_;
  QPointer<MessageRoom> room_;  // under the chart
};

}  // namespace
}  // namespace export_cartesian_sample

std::unique_ptr<SampleViewState> Export::createState() {
  return std::make_unique<export_cartesian_sample::ExportState>();
}
