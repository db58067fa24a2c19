/*
 * Pages through five days of readings by moving the visible range of a single 30-point chart, not
 * by swapping its data. Segment clicks, the segmented control and swipes all end in
 * loadGroupValue(), which sets the fields of the chosen day and calls setState(). build() then
 * derives the sizes from the screen and writes those fields into the header, the chart and the
 * control. The widgets are made on the first build and reused afterwards.
 */
#include "samples/chart/cartesian_charts/user_interactions/pagination.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chart/view/chart_view.h>
#include <ui/sliding_segmented_control.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace pagination_sample {
namespace {

// A text label in a font of a pixel size.
QLabel* sizedLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  // Bottom alignment lets the large temperature and the small unit beside it line up at their
  // lower edges.
  l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  return l;
}

void setPixelSize(QLabel* label, double size) {
  QFont f = label->font();
  // A font's pixel size must be above zero, while the sizes passed in shrink with the screen: 0.25
  // would round to 0 and is raised to 1.
  f.setPixelSize(qMax(1, qRound(size)));
  label->setFont(f);
}

// The day is an index from 0 to 4 into a set of parallel lists, so adding or moving a day means
// changing all of them, the readings and the loops that count to 5.
class PaginationState : public SampleViewState {
 public:
  // The starting values are those that loadGroupValue(0) would set, written directly so that no
  // rebuild is asked for before the state is initialised.
  void initState() override {
    segmentedControlGroupValue_ = 0;
    degree_ = 25;
    day_ = QStringLiteral("Friday, 01:00 am");
    imageName_ = QStringLiteral("images/sunny_image.png");
    visibleMin_ = 0;
    visibleMax_ = 5;
    daysWithTime_ = {"Friday, 01:00 am", "Saturday, 01:00 am", "Sunday, 01:00 am", "Monday, 01:00 am",
                     "Tuesday, 01:00 am"};
    temperatue_ = {"25°19°", "25°20°", "24°18°", "19°14°", "18°14°"};
    images_ = {"sunny_image.png", "sunny_image.png", "cloudy.png", "cloudy.png", "rainy.png"};
    days_ = {"Fri", "Sat", "Sun", "Mon", "Tue"};
    // Day d covers the positions 6d to 6d + 5, so day 2 runs from 12 to 17. These bounds must
    // agree with the six readings per day stored below.
    minValues_ = {0, 6, 12, 18, 24};
    maxValues_ = {5, 11, 17, 23, 29};
    degrees_ = {25, 25, 24, 19, 18};
    const QString times[] = {"1 am", "4 am", "7 am", "10 am", "1 pm", "4 pm"};
    const int readings[5][6] = {{20, 20, 20, 21, 21, 24},
                                {19, 20, 20, 21, 24, 24},
                                {21, 21, 21, 22, 23, 24},
                                {20, 19, 19, 18, 19, 19},
                                {16, 15, 14, 15, 16, 18}};
    chartData_.clear();
    for (int d = 0; d < 5; ++d)
      for (int t = 0; t < 6; ++t) {
        ChartSampleData r;
        r.x = times[t];
        r.y = readings[d][t];
        // The running number is the category, because the six times repeat on each day and could
        // not tell the readings apart. Day 2 at "10 am" becomes "15", and axisLabelFormatter()
        // turns it back into the time.
        r.xValue = QString::number(d * 6 + t);
        chartData_.push_back(r);
      }
    SampleViewState::initState();
    // The sizes follow the screen's.
    widget().installEventFilter(this);
  }

  void dispose() override {
    chartData_.clear();
    SampleViewState::dispose();
  }

  QWidget* build() override {
    const QSize screen = widget().size();
    width_ = screen.width();
    // The measure for the header's sizes: a screen 846 high gives 520, hence a temperature label
    // 52 high. It is negative on a screen lower than 46, which is why the sizes derived from it
    // have a minimum of 1.
    headerBase_ = (screen.height() - 46) * 0.65;
    // A screen 1000 wide gives a column of 700. At 500 or less the value is empty and the full
    // width is used.
    segmentedControlWidth_ = width_ > 500 ? std::optional<double>(width_ * 0.7) : std::nullopt;
    containerHeight_ = 30;
    // Must come before the lines below, which use the child widgets without testing them.
    if (!content_) makeContent();
    const int columnWidth = qRound(segmentedControlWidth_.value_or(width_));
    const double h = headerBase_;
    // Header.
    header_->setFixedWidth(columnWidth);
    picture_->setFixedSize(qMax(1, qRound(width_ * 0.08)), qMax(1, qRound(h * 0.085)));
    picture_->setPixmap(
        QPixmap(":/" + imageName_).scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    degreeText_->setText(QString::number(degree_));
    degreeText_->setFixedHeight(qMax(1, qRound(h * 0.1)));
    // A landscape screen gets the larger share: with h at 520 the font is 42 pixels, against 31 in
    // portrait or on a square screen.
    setPixelSize(degreeText_, screen.width() > screen.height() ? h * 0.08 : h * 0.06);
    setPixelSize(unitText_, 16);
    setPixelSize(placeText_, h * 0.045);
    dayText_->setText(day_);
    setPixelSize(dayText_, h * 0.025);
    // Chart.
    chartView_->setFixedWidth(columnWidth);
    // A new chart description on each build is what brings the chosen day's range to the view.
    chartView_->setChart(buildCartesianChart());
    // Control, while there is room for it.
    control_->setVisible(h >= 350);
    control_->setFixedWidth(columnWidth);
    // Runs after the widths are known and before a segment is selected, since the first call is
    // what creates the segments.
    getButtons();
    control_->setGroupValue(segmentedControlGroupValue_);
    return content_;
  }

  // Moves to the next or previous day after a swipe over the plot.
  void performSwipe(chart::ChartSwipeDirection direction) {
    const bool end = direction == chart::ChartSwipeDirection::End;
    for (int d = 0; d < 5; ++d) {
      // Finds the current day from its range. Comparing doubles exactly works here because both
      // bounds were set to the same whole numbers as in the lists.
      if (visibleMin_ != minValues_[d] || visibleMax_ != maxValues_[d]) continue;
      const int to = end ? d + 1 : d - 1;
      // There is no wrapping: from day 4 an End swipe gives 5 and is ignored, as is a swipe back
      // from day 0, which gives -1.
      if (to >= 0 && to < 5) loadGroupValue(to);
      return;
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Resizes before the first build are skipped, as there is nothing to adjust yet. Later ones
    // ask for a rebuild, where the sizes are worked out again.
    if (watched == &widget() && event->type() == QEvent::Resize && content_) setState();
    return SampleViewState::eventFilter(watched, event);
  }

 private:
  // Creates the widgets and the texts that do not change. Whatever depends on the day or the
  // screen is left to build().
  void makeContent() {
    content_ = new QWidget();
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new QWidget(content_);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout();
    left->setSpacing(0);
    left->addSpacing(5);
    picture_ = new QLabel(header_);
    picture_->setObjectName(QStringLiteral("headerPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    left->addWidget(picture_, 0, Qt::AlignBottom);
    degreeText_ = sizedLabel(header_);
    unitText_ = sizedLabel(header_);
    unitText_->setText(QStringLiteral("°C | °F"));
    left->addWidget(degreeText_, 0, Qt::AlignBottom);
    left->addWidget(unitText_, 0, Qt::AlignBottom);
    left->addSpacing(30);
    row->addLayout(left);
    // Takes up the spare width, which keeps the temperature at the left and the place and day at
    // the right.
    row->addStretch(1);
    auto* right = new QVBoxLayout();
    right->setSpacing(0);
    placeText_ = sizedLabel(header_);
    placeText_->setText(QStringLiteral("USA, Texas"));
    dayText_ = sizedLabel(header_);
    right->addStretch(1);
    right->addWidget(placeText_, 0, Qt::AlignRight);
    right->addWidget(dayText_, 0, Qt::AlignRight);
    row->addLayout(right);
    row->addSpacing(8);
    column->addWidget(header_, 0, Qt::AlignHCenter);
    chartView_ = new chart::ChartView(content_);
    // The one item here with a stretch factor, so the chart gets the height left over by the
    // header and the control.
    column->addWidget(chartView_, 1, Qt::AlignHCenter);
    column->addSpacing(8);
    control_ = new ui::SlidingSegmentedControl(content_);
    // The key is the day's index, as given to setSegments(). Having this state as the context ends
    // the connection when the state is destroyed.
    QObject::connect(control_, &ui::SlidingSegmentedControl::valueChanged, this,
                     [this](int key) { loadGroupValue(key); });
    column->addWidget(control_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
  }

  chart::CartesianChart buildCartesianChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.onPlotAreaSwipe = [this](chart::ChartSwipeDirection d) { performSwipe(d); };
    chart::Axis& x = c.primaryXAxis;
    // Assigns through the reference and so replaces the chart's own axis. The settings must follow
    // it.
    x = chart::Axis(chart::AxisKind::Category);
    x.name = QStringLiteral("primaryXAxis");
    x.labelPlacement = chart::LabelPlacement::OnTicks;
    // The bounds are positions among the categories, not their names: day 1 shows 6 to 11 of the
    // 30.
    x.visibleMinimum = visibleMin_;
    x.visibleMaximum = visibleMax_;
    x.interval = 1;
    x.axisLine.width = 0;
    x.axisLine.color = Qt::transparent;
    x.majorGridLines.width = 0;
    x.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    // The handler keeps a pointer to the member vector, so it must not be called after this state
    // is gone.
    x.onLabelRender = [data = &chartData_](chart::AxisLabelArgs& args) { axisLabelFormatter(*data, args); };
    chart::Axis& y = c.primaryYAxis;
    y.visible = false;
    // A fixed range keeps the vertical scale the same from day to day. The readings, 14 to 24, fit
    // inside it.
    y.minimum = 0;
    y.maximum = 26;
    y.interval = 2;
    y.axisLine.width = 0;
    y.majorTickLines.color = Qt::transparent;
    c.series.push_back(getSeries());
    return c;
  }

  chart::CartesianSeries getSeries() const {
    chart::CartesianSeries s(chart::SeriesType::SplineArea);
    s.color = QColor(0xFFF5D3);
    s.borderColor = QColor(0xFFCC05);
    s.borderWidth = 2;
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Outer;
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return d.xValue.toText(); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    return s;
  }

  // A label of the x axis shows the time of the first reading whose position it names.
  static void axisLabelFormatter(const std::vector<ChartSampleData>& data, chart::AxisLabelArgs& args) {
    if (args.axisName != QLatin1String("primaryXAxis")) return;
    // The label "15" is found at the sixteenth reading and becomes "10 am". A text that matches no
    // reading is left as it is.
    for (const ChartSampleData& d : data)
      if (d.xValue.toText() == args.text) {
        args.text = d.x.toText();
        return;
      }
  }

  // The five segments: each day's name, picture and temperatures on a flat button.
  void getButtons() {
    // A fifth of the column's width: 700 gives 140, and each button is then made 139 wide.
    containerWidth_ = segmentedControlWidth_ ? *segmentedControlWidth_ / 5 : width_ / 5;
    // The buttons are created once. Later calls just update their widths below.
    if (!segmentsMade_) {
      std::vector<std::pair<int, QWidget*>> segments;
      for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton();
        button->setFlat(true);
        button->setObjectName(QStringLiteral("paginationSegment%1").arg(i));
        auto* column = new QVBoxLayout(button);
        column->setContentsMargins(0, 2, 0, 2);
        column->setSpacing(0);
        const auto text = [button](const QString& t) {
          auto* l = new QLabel(t, button);
          l->setAlignment(Qt::AlignCenter);
          // Lets a click on the text pass through to the button beneath it.
          l->setAttribute(Qt::WA_TransparentForMouseEvents);
          l->setStyleSheet(QStringLiteral("color: #F2F2F2; font-size: 12px;"));
          return l;
        };
        column->addWidget(text(days_[i]));
        column->addWidget(getContainer("images/" + images_[i], button));
        column->addWidget(text(temperatue_[i]));
        // A button does not size itself to a layout inside it.
        button->setFixedHeight(column->sizeHint().height());
        // Hovered, then focused or pressed, else no background.
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; border: none; }"
                           "QPushButton:focus, QPushButton:pressed { background: #E0E0E0; }"
                           "QPushButton:hover { background: #686868; }"));
        // The index is captured by value, so each button keeps its own day after the loop has
        // moved on.
        QObject::connect(button, &QPushButton::clicked, this, [this, i] { loadGroupValue(i); });
        segments.emplace_back(i, button);
      }
      control_->setSegments(segments);
      segmentsMade_ = true;
    }
    for (QPushButton* b : control_->findChildren<QPushButton*>())
      b->setFixedWidth(qMax(1, qRound(containerWidth_ - 1)));
  }

  QWidget* getContainer(const QString& path, QWidget* parent) const {
    auto* box = new QLabel(parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setAlignment(Qt::AlignCenter);
    box->setContentsMargins(0, 4, 0, 4);
    // The extra 8 makes room for the margins of 4 above and below, so the picture keeps its full
    // height.
    box->setFixedHeight(qRound(containerHeight_) + 8);
    box->setPixmap(QPixmap(":/" + path).scaledToHeight(qRound(containerHeight_), Qt::SmoothTransformation));
    return box;
  }

  // The index must be from 0 to 4, as it is not checked here. The fields change together and
  // setState() comes last, so a build never mixes two days; performSwipe() also relies on both
  // bounds coming from the same day.
  void loadGroupValue(int i) {
    visibleMin_ = minValues_[std::size_t(i)];
    visibleMax_ = maxValues_[std::size_t(i)];
    segmentedControlGroupValue_ = i;
    degree_ = degrees_[std::size_t(i)];
    day_ = daysWithTime_[std::size_t(i)];
    imageName_ = "images/" + images_[std::size_t(i)];
    setState();
  }

  double width_ = 0;
  double headerBase_ = 0;
  // Empty means that the screen is narrow and the full width applies.
  std::optional<double> segmentedControlWidth_;
  double containerWidth_ = 0;
  double containerHeight_ = 30;
  int segmentedControlGroupValue_ = 0;
  int degree_ = 0;
  QString day_;
  QString imageName_;
  double visibleMin_ = 0, visibleMax_ = 0;
  // Entry d of each list belongs to day d.
  std::vector<QString> daysWithTime_, temperatue_, images_, days_;
  std::vector<double> minValues_, maxValues_;
  std::vector<int> degrees_;
  // Thirty readings in day order, six to a day, so a reading's index is also its category number.
  std::vector<ChartSampleData> chartData_;

  QPointer<QWidget> content_;
  QWidget* header_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* degreeText_ = nullptr;
  QLabel* unitText_ = nullptr;
  QLabel* placeText_ = nullptr;
  QLabel* dayText_ = nullptr;
  chart::ChartView* chartView_ = nullptr;
  ui::SlidingSegmentedControl* control_ = nullptr;
  bool segmentsMade_ = false;
};

}  // namespace
}  // namespace pagination_sample

std::unique_ptr<SampleViewState> Pagination::createState() {
  return std::make_unique<pagination_sample::PaginationState>();
}
