/*
 * Shows a column chart that answers three gestures: a tap shows a usage message, a double tap
 * opens a web page and a long press opens a sort dialog. The dialog hands the index of the chosen
 * line to the state, which stores a sort key and direction and rebuilds the chart. A custom
 * renderer supplies segments that pick their own fill. The names and the sort key kept at file
 * level are changed by a sort and put back by the next paint, while the state's own sort fields
 * keep the chosen order.
 */
#include "samples/chart/cartesian_charts/user_interactions/events/data_point_events.h"

#include <QDialog>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <chart/series/segment.h>
#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/ui/icons/icon_font.h"
#include "reactive/snackbar.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_web_page.h"

namespace data_point_events_sample {
namespace {

// The painter looks names up here by index, so this order has to agree with the records made in
// initState.
const QStringList kDefaultNames{QStringLiteral("Orvane"), QStringLiteral("Chelk"), QStringLiteral("Lumest"),
                                QStringLiteral("Tavik"), QStringLiteral("Brenmo")};

// The file's values, shared by the painter, the sort dialog and the tap handler; they outlive
// the screen.
QStringList& xvalue() {
  // Starts as a copy, so sorting the shared names leaves kDefaultNames as it was. Callers get a
  // reference and write to the one shared list.
  static QStringList names = kDefaultNames;
  return names;
}
QList<int>& yvalue() {
  static QList<int> values{51, 42, 63, 61, 74};
  return values;
}
// The sorts by y set this key; each paint clears it. The chart sorts by the state's sortBy_, so
// clearing the key here does not undo a sort.
QString& fileSortKey() {
  static QString key;
  return key;
}

// Colours each column by its position; the third keeps the fill the chart prepared. Every paint
// puts the names back in their default order.
class ColumnCustomPainter : public chart::ColumnSegment {
 public:
  // The paint by the name at the segment's place in the default order, which every paint
  // restores; the chart reads it too, so a data label contrasts with the colour shown.
  QBrush getFillPaint() const override {
    // value() gives an empty string for an index outside the list, which matches no name and ends
    // in the chart's prepared fill, as index 2 does.
    const QString name = kDefaultNames.value(currentSegmentIndex);
    if (name == QLatin1String("Orvane")) return QColor(0xC0, 0x21, 0x27);
    if (name == QLatin1String("Chelk")) return QColor(0x1A, 0x9D, 0xEB);
    if (name == QLatin1String("Tavik")) return QColor(0xFE, 0xFA, 0x37);
    if (name == QLatin1String("Brenmo")) return QColor(0x3C, 0x5C, 0x9C);
    return chart::ColumnSegment::getFillPaint();
  }

  void onPaint(QPainter& p) override {
    // The reset comes before the check for a rectangle, so a segment with nothing to draw still
    // restores the names.
    xvalue() = kDefaultNames;
    fileSortKey().clear();
    const QBrush paint = getFillPaint();
    if (!segmentRect) return;
    const QRectF& r = *segmentRect;
    p.fillRect(QRectF(QPointF(r.left(), r.top()), QPointF(r.right() * animationFactor, r.bottom())), paint);
  }
};

// Ties the painter to the series: each segment the chart asks this renderer for is a new
// ColumnCustomPainter.
class CustomColumnSeriesRenderer : public chart::SeriesRenderer {
 public:
  std::unique_ptr<chart::ColumnSegment> createSegment() override { return std::make_unique<ColumnCustomPainter>(); }
};

QString usageMessage(const QString& name) {
  static const QHash<QString, int> usage{{QStringLiteral("Orvane"), 51},
                                         {QStringLiteral("Chelk"), 42},
                                         {QStringLiteral("Lumest"), 63},
                                         {QStringLiteral("Tavik"), 61},
                                         {QStringLiteral("Brenmo"), 74}};
  // An unknown name gives an empty message. The chained arg calls fill the lowest marker first, so
  // the number must come before the name: "Chelk" gives "42% of Chelk users are using it on daily
  // basis."
  const auto found = usage.constFind(name);
  return found == usage.constEnd()
             ? QString()
             : QStringLiteral("%1% of %2 users are using it on daily basis.").arg(*found).arg(name);
}

// The index follows the order of the records in initState. The last case takes 4 and also every
// index outside 0 to 3.
QString homePage(int dataIndex) {
  switch (dataIndex) {
    case 0: return QStringLiteral("https://orvane.example/");
    case 1: return QStringLiteral("https://chelk.example/");
    case 2: return QStringLiteral("https://lumest.example/");
    case 3: return QStringLiteral("https://tavik.example/");
    default: return QStringLiteral("https://brenmo.example/");
  }
}

// The sort choices: a header with a close button over four choices, as narrow as the list allows.
class SortDialog : public QDialog {
 public:
  // `choose` runs with the index of the chosen line before the dialog closes.
  SortDialog(QWidget* parent, std::function<void(int)> choose) : QDialog(parent) {
    setObjectName(QStringLiteral("sortDialog"));
    // The dialog deletes itself once closed, so whoever opens it with new must not keep a plain
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QWidget(this);
    header->setFixedHeight(40);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(15, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Sort Data Points"), header);
    QFont font = title->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    row->addWidget(title, 1);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("sortDialogClose"));
    close->setAutoRaise(true);
    close->setIcon(IconFont::icon(0xE5CD, QColor(0x00, 0x74, 0xE3)));
    close->setIconSize(QSize(24, 24));
    // Closing this way never runs `choose`, so the current sort stays.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    layout->addWidget(header);
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("sortDialogChoices"));
    list->setFrameShape(QFrame::NoFrame);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (const char* text :
         {"Ascending (x-value)", "Descending (x-value)", "Ascending (y-value)", "Descending (y-value)"}) {
      // Dividers are rows of their own, placed before each choice but the first. The choices
      // therefore sit on rows 0, 2, 4 and 6, which the click handler counts on.
      if (list->count()) {
        auto* divider = new QListWidgetItem(list);
        divider->setFlags(Qt::NoItemFlags);
        divider->setSizeHint(QSize(0, 4));
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setLineWidth(2);
        // The list takes ownership of the line, which is why it is made without a parent.
        list->setItemWidget(divider, line);
      }
      auto* item = new QListWidgetItem(QString::fromLatin1(text), list);
      item->setTextAlignment(Qt::AlignCenter);
      // The text's width plus 32 leaves room on both sides; the list takes its size from its
      // contents, so the longest choice decides the width.
      item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(item->text()) + 32, 48));
    }
    // `choose` is moved into the handler, so the parameter must not be used after this.
    connect(list, &QListWidget::itemClicked, this, [this, list, choose = std::move(choose)](QListWidgetItem* item) {
      // Dividers lack the enabled flag, so a click on one is ignored.
      if (!(item->flags() & Qt::ItemIsEnabled)) return;
      // Halving the row skips the dividers: row 4 gives 2, "Ascending (y-value)". Adding a row of
      // another kind would break this.
      choose(list->row(item) / 2);
      accept();
    });
    layout->addWidget(list);
  }
};

// Keeps the records and the current sort. A choice leaves the records in their order; the chart
// does the sorting from the key and direction it is given.
class DataPointsState : public CartesianSampleState {
 public:
  void initState() override {
    sortBy_.clear();
    sortingOrder_ = chart::SortingOrder::None;
    // Shared, so the series and its tap handler can hold the same records as the state. Their
    // order gives the index that showUsage and homePage work with; Lumest sets no colour of its
    // own.
    chartData_ = std::make_shared<std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Orvane", .y = 51, .pointColor = QColor(0xC02127)},
        {.x = "Chelk", .y = 42, .pointColor = QColor(0x1A9DEB)},
        {.x = "Lumest", .y = 63},
        {.x = "Tavik", .y = 61, .pointColor = QColor(0xFEFA37)},
        {.x = "Brenmo", .y = 74, .pointColor = QColor(0x2F6BA7)},
    });
    CartesianSampleState::initState();
  }
  void dispose() override {
    // Empties the vector itself, so a tap handler still holding it finds no records and showUsage
    // falls back to an empty name.
    chartData_->clear();
    CartesianSampleState::dispose();
  }

  // The screen's message area around a white page whose body is the chart.
  QWidget* build() override {
    QWidget* content = CartesianSampleState::build();
    // The colours are set once for each new page widget, not on every rebuild.
    if (scaffoldKey_ != content) {
      scaffoldKey_ = content;
      paintWhite(content);
      // The chart takes its colours from the page it sits on, whatever the app's theme.
      chartView()->setPalette(content->palette());
    }
    return content;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultColumnChart(); }

 private:
  chart::CartesianChart buildDefaultColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorTickLines.size = 0;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.interval = 20;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultColumnSeries());
    return c;
  }

  chart::CartesianSeries getDefaultColumnSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    const auto data = std::shared_ptr<const std::vector<ChartSampleData>>(chartData_);
    // Captured by value in the sort key below, so a new choice takes effect with the next build.
    // Before any choice this is false and the key is the y value, but the sorting order is None.
    const bool byX = sortBy_ == QLatin1String("sortByX");
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .sortKey([byX](const ChartSampleData& d, int) { return byX ? sampleX(d.x) : QVariant(d.y->toDouble()); });
    // The gradient runs from top to bottom in unit coordinates, and shows where the painter falls
    // back to the prepared fill.
    QLinearGradient gradient(0.5, 0, 0.5, 1);
    gradient.setStops({{0, QColor(0x5D50CA)}, {0.5, QColor(0xB72D91)}, {1, QColor(0xFACB76)}});
    s.gradient = gradient;
    s.animationDuration = 0;
    s.onCreateRenderer = [] { return std::make_shared<CustomColumnSeriesRenderer>(); };
    s.sortingOrder = sortingOrder_;
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = 10;
    s.onPointTap = [this, data](const chart::PointEvent& e) { showUsage(*data, e.dataIndex); };
    s.onPointDoubleTap = [](const chart::PointEvent& e) { openSampleWebPage(homePage(e.dataIndex)); };
    // Opening the dialog does not wait for an answer, so the key is cleared while the choices are
    // still on screen.
    s.onPointLongPress = [this](const chart::PointEvent&) {
      showMyDialog();
      fileSortKey().clear();
    };
    return s;
  }

  // The name comes from the tapped point's own record: the drawn order changes with a sort, while
  // the painter keeps the shared names in their default order.
  void showUsage(const std::vector<ChartSampleData>& data, int dataIndex) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. An index out of range gives an empty name, and with it an empty message.
    const QString name =
        dataIndex >= 0 && std::size_t(dataIndex) < data.size() ? data[std::size_t(dataIndex)].x.toText() : QString();
    if (!scaffoldKey_) return;
    reactive::Snackbar::showFloating(scaffoldKey_, usageMessage(name), std::chrono::seconds(3), true);
  }

  void showMyDialog() {
    // The page is the dialog's parent, so the dialog cannot outlive it.
    auto* dialog = new SortDialog(scaffoldKey_, [this](int choice) { sortChosen(choice); });
    dialog->open();
  }

  // Takes the dialog's index, 0 to 3, with the last case standing for 3. The fields must be set
  // before setState, as the rebuild reads them.
  void sortChosen(int choice) {
    switch (choice) {
      case 0:
        std::sort(xvalue().begin(), xvalue().end());
        sortingOrder_ = chart::SortingOrder::Ascending;
        sortBy_ = QStringLiteral("sortByX");
        break;
      case 1:
        std::sort(xvalue().begin(), xvalue().end(), std::greater<>());
        sortingOrder_ = chart::SortingOrder::Descending;
        sortBy_ = QStringLiteral("sortByX");
        break;
      case 2:
        // Written out by hand in the order of the y values: Chelk 42, Orvane 51, Tavik 61, Lumest
        // 63, Brenmo 74. A changed value in the records means changing this list and its reverse
        // below.
        xvalue() = {QStringLiteral("Chelk"), QStringLiteral("Orvane"), QStringLiteral("Tavik"),
                    QStringLiteral("Lumest"), QStringLiteral("Brenmo")};
        std::sort(yvalue().begin(), yvalue().end());
        sortingOrder_ = chart::SortingOrder::Ascending;
        sortBy_ = fileSortKey() = QStringLiteral("sortByY");
        break;
      default:
        xvalue() = {QStringLiteral("Brenmo"), QStringLiteral("Lumest"), QStringLiteral("Tavik"),
                    QStringLiteral("Orvane"), QStringLiteral("Chelk")};
        std::sort(yvalue().begin(), yvalue().end(), std::greater<>());
        sortingOrder_ = chart::SortingOrder::Descending;
        sortBy_ = fileSortKey() = QStringLiteral("sortByY");
        break;
    }
    setState();
  }

  // Becomes null by itself when the page is destroyed, which showUsage checks before showing a
  // message.
  QPointer<QWidget> scaffoldKey_;
  QString sortBy_;
  chart::SortingOrder sortingOrder_ = chart::SortingOrder::None;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
};

}  // namespace

// Gives code outside the unnamed namespace a painter through its base type, as the class itself
// cannot be named there.
std::unique_ptr<chart::ColumnSegment> makeColumnPainter() { return std::make_unique<ColumnCustomPainter>(); }

// Refers to the live list, not a copy: after a sort it shows the sorted names until the next paint
// restores the default order.
const QStringList& xvalueList() { return xvalue(); }

}  // namespace data_point_events_sample

std::unique_ptr<SampleViewState> DataPoints::createState() {
  return std::make_unique<data_point_events_sample::DataPointsState>();
}
