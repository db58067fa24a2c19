#include "samples/chart/circular_charts/export.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include "pdf/image_page.h"
#include "reactive/snackbar.h"

#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "helpers/chart_image_writer.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"
#include "samples/pdf/helper/save_file_mobile.h"

namespace export_circular_sample {
namespace {

// Flat buttons: drawn by the style sheet, without the style's cached bevels.
const QString kActionStyle = QStringLiteral(
    "QPushButton { background: #0074E3; color: white; border: none; border-radius: 4px; padding: 6px 12px; }");

class ExportState : public CircularSampleState {
 public:
  // The chart with its actions over it, and the image page pushed on top once exported.
  QWidget* build() override {
    (void)model();
    QWidget* chart = CircularSampleState::build();
    if (!stack_) {
      stack_ = new QStackedWidget();
      auto* page = new QWidget();
      auto* layout = new QVBoxLayout(page);
      layout->setContentsMargins(0, 0, 0, 0);
      actions_ = new QHBoxLayout();
      actions_->addStretch();
      auto* image = new QPushButton(QStringLiteral("Export as image"));
      image->setObjectName(QStringLiteral("exportImage"));
      image->setStyleSheet(kActionStyle);
      connect(image, &QPushButton::clicked, this, [this] { exportAsImage(); });
      actions_->addWidget(image);
      auto* pdfAction = new QPushButton(QStringLiteral("Export as PDF"));
      pdfAction->setObjectName(QStringLiteral("exportPdf"));
      pdfAction->setStyleSheet(kActionStyle);
      connect(pdfAction, &QPushButton::clicked, this, [this] { startDetached(renderPdf()); });
      actions_->addWidget(pdfAction);
      layout->addLayout(actions_);
      layout->addWidget(chart, 1);
      stack_->addWidget(page);
    }
    return stack_;
  }

  // The chart as PNG bytes, captured at pixel ratio 3; empty when the chart is not on screen.
  QByteArray readImageData() const {
    const chart::ChartView* view = chartView();
    if (!view) return {};
    return chart::encodePng(view->toImage(3.0));
  }

 protected:
  chart::ChartDescription buildChart() override { return buildCircularChart(); }

 private:
  chart::CircularChart buildCircularChart() {
    chart::CircularChart c = circularSampleChart();
    chart::CircularChartAnnotation cart =
        chart::imageAnnotation(sampleAsset(QStringLiteral("images/cart.png")), QSizeF(20, 20), QColor(Qt::black));
    cart.width = cart.height = QStringLiteral("55%");
    c.annotations.push_back(cart);
    (void)model().themeData;
    c.title.text = isCardView() ? QString() : QStringLiteral("Product sales by category");
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Grocery", .y = 32}, {.x = "Clothing", .y = 24}, {.x = "Electronics", .y = 20},
        {.x = "Furniture", .y = 14}, {.x = "Toys", .y = 10},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points);
    s.dataLabel.visible = true;
    c.series.push_back(std::move(s));
    c.tooltip = sampleTooltip();
    return c;
  }

  // Writes "circularchart.png" and shows it on a page of its own; the snackbar tells the outcome
  // once it is known.
  void exportAsImage() {
    QWidget* window = widget().window();
    try {
      const QByteArray png = readImageData();
      if (png.isEmpty()) throw UserMessage(QStringLiteral("The chart could not be captured"));
      const QString path = writeChartImage(png, QStringLiteral("circularchart.png"));
      reactive::Snackbar::showIn(window, QStringLiteral("Chart has been exported as PNG image"), QString(),
                                 std::chrono::milliseconds(100));
      showImagePage(path);
    } catch (const UserMessage& e) {
      reactive::Snackbar::showIn(window, QStringLiteral("Failed!"), e.message());
    }
  }

  // The capture on one page of its pixel size, saved and opened; the snackbar tells the outcome
  // once the helper is done. The state may be gone by then: `self` says so.
  QCoro::Task<void> renderPdf() {
    QPointer<ExportState> self(this);
    QPointer<QWidget> window = widget().window();
    const QByteArray png = readImageData();
    if (png.isEmpty()) co_return;
    const bool landscape = window->width() > window->height();
    QString failure;
    try {
      const QByteArray bytes = pdf::imagePageDocument(png, landscape);
      co_await FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("circular_chart.pdf"));
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
    if (!self || !window) co_return;
    if (failure.isEmpty())
      reactive::Snackbar::showIn(window, QStringLiteral("Chart has been exported as PDF document."), QString(),
                                 std::chrono::milliseconds(200));
    else
      reactive::Snackbar::showIn(window, QStringLiteral("Failed!"), failure);
  }

  // The file is read afresh on every export, so a replaced file shows its new capture.
  void showImagePage(const QString& path) {
    if (!stack_) return;
    if (imagePage_) {
      stack_->removeWidget(imagePage_);
      imagePage_->deleteLater();
    }
    imagePage_ = new QWidget();
    auto* layout = new QVBoxLayout(imagePage_);
    auto* bar = new QHBoxLayout();
    auto* back = new QPushButton(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("imagePageBack"));
    back->setStyleSheet(kActionStyle);
    connect(back, &QPushButton::clicked, this, [this] {
      if (stack_) stack_->setCurrentIndex(0);
    });
    bar->addWidget(back);
    bar->addStretch();
    layout->addLayout(bar);
    auto* image = new QLabel();
    image->setObjectName(QStringLiteral("exportedImage"));
    image->setAlignment(Qt::AlignCenter);
    image->setStyleSheet(QStringLiteral("background: white"));
    QImage shown(path);
    shown.setDevicePixelRatio(3.0);
    image->setPixmap(QPixmap::fromImage(shown));
    layout->addWidget(image, 1);
    stack_->addWidget(imagePage_);
    stack_->setCurrentWidget(imagePage_);
  }

  QPointer<QStackedWidget> stack_;
  QHBoxLayout* actions_ = nullptr;  // the export actions above the chart
  QPointer<QWidget> imagePage_;
};

}  // namespace
}  // namespace export_circular_sample

std::unique_ptr<SampleViewState> ExportCircular::createState() {
  return std::make_unique<export_circular_sample::ExportState>();
}
