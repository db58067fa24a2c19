#include "samples/chart/circular_charts/chart_types/pie/pie_with_image.h"

#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "samples/chart/common/circular_sample_state.h"

namespace pie_image_sample {
namespace {

struct ChartShaderData {
  QString x;
  int y = 0;
  QString text;
  QBrush shader;
};

// The four fruit images, in the order they are asked for.
const char* const kFruitAssets[] = {"images/apple.png", "images/orange.png", "images/pears.png",
                                    "images/other_fruits.png"};

class PieImageShaderState : public CircularSampleState {
 public:
  // One page for the progress indicator and, once every image is there, the chart in its place.
  QWidget* build() override {
    if (!page_) {
      page_ = new QStackedWidget();
      auto* waiting = new QWidget();
      auto* layout = new QVBoxLayout(waiting);
      auto* busy = new QProgressBar();
      busy->setObjectName(QStringLiteral("sampleProgress"));
      busy->setRange(0, 0);
      busy->setTextVisible(false);
      busy->setMaximumWidth(120);
      layout->addWidget(busy, 0, Qt::AlignCenter);
      page_->addWidget(waiting);
    }
    if (!allLoaded()) {
      getImage();
      page_->setCurrentIndex(0);
      return page_;
    }
    QWidget* chart = CircularSampleState::build();
    if (page_->indexOf(chart) < 0) page_->addWidget(chart);
    page_->setCurrentWidget(chart);
    // Laid out now, not on the next turn of the loop: the chart replaces the indicator at once.
    page_->layout()->activate();
    return page_;
  }

 protected:
  chart::ChartDescription buildChart() override {
    const auto shader = [](const QImage& image, double scale) {
      QBrush brush(image);
      brush.setTransform(QTransform::fromScale(scale, scale));
      return brush;
    };
    const auto points = std::make_shared<const std::vector<ChartShaderData>>(std::vector<ChartShaderData>{
        {"Apple", 25, "25%", shader(*images_[0], 0.5)},
        {"Orange", 35, "35%", shader(*images_[1], 0.6)},
        {"Pears", 22, "22%", shader(*images_[2], 0.6)},
        {"Others", 18, "18%", shader(*images_[3], 0.5)},
    });
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Sales comparison of fruits in a shop");
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie);
    s.bind(points)
        .x([](const ChartShaderData& d, int) { return d.x; })
        .y([](const ChartShaderData& d, int) { return d.y; })
        .label([](const ChartShaderData& d, int) { return d.text; })
        .shader([](const ChartShaderData& d, int) { return d.shader; });
    s.explode = true;
    s.explodeAll = true;
    s.explodeOffset = QStringLiteral("3%");
    s.radius = QStringLiteral("85%");
    s.borderColor = Qt::transparent;
    s.borderWidth = 1.5;
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.dataLabel.connector.type = chart::ConnectorType::Curve;
    s.dataLabel.connector.length = QStringLiteral("10%");
    s.dataLabel.connector.color = QColor(Qt::white);
    s.dataLabel.connector.width = 1.5;
    c.series.push_back(std::move(s));
    return c;
  }

 private:
  bool allLoaded() const {
    for (const auto& image : images_)
      if (!image) return false;
    return true;
  }

  // Asks for every image still missing; each arrives later, as an image loader's listener would hand
  // it over, and the page is rebuilt on every arrival (the state goes with its view).
  void getImage() {
    for (int i = 0; i < 4; ++i) {
      if (images_[i]) continue;
      QTimer::singleShot(0, this, [this, i] {
        const QImage image = sampleAsset(QLatin1String(kFruitAssets[i]));
        if (image.isNull() || images_[i]) return;
        images_[i] = image;
        setState();
      });
    }
  }

  std::optional<QImage> images_[4];
  QPointer<QStackedWidget> page_;
};

}  // namespace
}  // namespace pie_image_sample

std::unique_ptr<SampleViewState> PieImageShader::createState() {
  return std::make_unique<pie_image_sample::PieImageShaderState>();
}
