#include "samples/chart/cartesian_charts/data_source/json.h"

#include <QFile>
#include <QPointer>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

#include "app/core/controller/detached_task.h"
#include "samples/chart/cartesian_charts/data_source/sales_chart.h"
#include "samples/chart/common/cartesian_sample_state.h"

// Q_INIT_RESOURCE must run outside any namespace; the asset lives in a static library.
static void initChartDataAsset() {
  static const bool done = [] {
    Q_INIT_RESOURCE(chart_data);
    return true;
  }();
  (void)done;
}

namespace json_data_sample {
namespace {

class JsonDataState : public CartesianSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    sampleData_ = {};
    startDetached(loadSalesData());
    trackballBehavior_ = salesTrackball();
  }
  void dispose() override {
    sampleData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultLineChart(); }

 private:
  // A new key at every build: the chart starts afresh, and its lines grow in once the records come.
  chart::CartesianChart buildDefaultLineChart() {
    chart::CartesianChart c = salesChart(trackballBehavior_);
    c.key = QString::number(++builds_);
    c.series = getDefaultLineSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultLineSeries() {
    return {salesLine(QStringLiteral("Product A"), sampleData_, &SampleData::x, &SampleData::y1),
            salesLine(QStringLiteral("Product B"), sampleData_, &SampleData::x, &SampleData::y2)};
  }

  // Read on a later turn of the event loop, as an asset bundle answers.
  static QCoro::Task<QByteArray> loadSalesDataAsset() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    initChartDataAsset();
    QFile asset(QStringLiteral(":/assets/chart_data.json"));
    if (!asset.open(QIODevice::ReadOnly)) throw std::runtime_error("No asset assets/chart_data.json");
    co_return asset.readAll();
  }

  // After the wait the state may have gone with its screen: nothing is applied then. A fault ends
  // the load (startDetached logs it); records read before it stay and are shown.
  QCoro::Task<void> loadSalesData() {
    QPointer<JsonDataState> self(this);
    const QByteArray text = co_await loadSalesDataAsset();
    if (!self) co_return;
    std::exception_ptr fault;
    try {
      appendSalesData(text, sampleData_);
    } catch (...) {
      fault = std::current_exception();
    }
    setState();
    if (fault) std::rethrow_exception(fault);
  }

  std::vector<SampleData> sampleData_;
  chart::TrackballBehavior trackballBehavior_;
  int builds_ = 0;
};

}  // namespace

SampleData SampleData::fromJson(const nlohmann::json& json) {
  const std::string text = json.at("x").get<std::string>();
  const QDateTime x = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
  if (!x.isValid()) throw std::runtime_error("Not a date: " + text);
  return {x, json.at("y1").get<double>(), json.at("y2").get<double>()};
}

void appendSalesData(const QByteArray& text, std::vector<SampleData>& sampleData) {
  const nlohmann::json decoded = nlohmann::json::parse(text.begin(), text.end());
  if (!decoded.is_array()) throw std::runtime_error("The sales data is not a list");
  for (const nlohmann::json& item : decoded) sampleData.push_back(SampleData::fromJson(item));
}

}  // namespace json_data_sample

std::unique_ptr<SampleViewState> JsonData::createState() { return std::make_unique<json_data_sample::JsonDataState>(); }
