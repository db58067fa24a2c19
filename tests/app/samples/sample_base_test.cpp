/*
 * Tests the life of a sample's view and state, the model they share, the localized chart variant
 * and the harness that shows samples. Small view and state subclasses stand in for real samples: a
 * view hands out its state through createState, and the state builds the content widget. The
 * recording pair writes each step into a string list owned by the test, so the order of calls can
 * be compared as text. SampleModel::instance() is one object shared by the tests, so those that
 * change it either restore it or set the value they depend on first.
 */
#include <stdexcept>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "../helpers/print_qstring.h"
#include "model/model.h"
#include "model/sample_view.h"
#include "sample_view_harness.h"

namespace {

// A report screen in miniature that writes down each step of its life.
class RecordingState : public SampleViewState {
 public:
  explicit RecordingState(QStringList& log) : log_(log) {}
  // Written from the destructor, so the list passed in must outlive the state; the tests declare
  // the log before the view for this reason.
  ~RecordingState() override { log_ << QStringLiteral("state gone"); }
  void initState() override {
    log_ << QStringLiteral("initState");
    SampleViewState::initState();
  }
  QWidget* build() override {
    log_ << QStringLiteral("build");
    auto* label = new QLabel(QStringLiteral("Report"));
    // Captures the address of the test's list rather than this, so the entry can be written
    // whether or not the state still exists when the label dies.
    QObject::connect(label, &QObject::destroyed, [log = &log_] { *log << QStringLiteral("content gone"); });
    return label;
  }
  void dispose() override {
    log_ << QStringLiteral("dispose");
    SampleViewState::dispose();
  }

 private:
  QStringList& log_;
};

class RecordingView : public SampleView {
 public:
  explicit RecordingView(QStringList& log) : SampleView(QStringLiteral("report")), log_(log) {}

 protected:
  std::unique_ptr<SampleViewState> createState() override {
    log_ << QStringLiteral("createState");
    return std::make_unique<RecordingState>(log_);
  }

 private:
  QStringList& log_;
};

TEST(SampleViewState, SetsUpOnceBuildsOnRequestAndDisposesBeforeItsContentGoes) {
  QStringList log;
  auto view = std::make_unique<RecordingView>(log);
  EXPECT_TRUE(log.isEmpty()) << "a view is made with its key only";
  view->show();
  view->hide();
  view->show();
  // Hiding and showing again adds no entries: the state is created, set up and built on the first
  // show alone.
  EXPECT_EQ(log, QStringList({"createState", "initState", "build"}));
  EXPECT_EQ(view->findChild<QLabel*>()->text(), "Report");

  log.clear();
  view->state().setState();
  // The new content is built before the old label is destroyed, so for a moment both exist; the
  // count below confirms that one is left.
  EXPECT_EQ(log, QStringList({"build", "content gone"}));
  EXPECT_EQ(view->findChildren<QLabel*>().size(), 1);

  log.clear();
  view.reset();
  // The state's dispose runs while its content is still there, and the state object itself goes
  // last.
  EXPECT_EQ(log, QStringList({"dispose", "content gone", "state gone"}));
}

// The state is made directly, without a view, so initState never runs and both getters throw
// instead of returning a default.
TEST(SampleViewState, ModelAndCardViewAreUnsetUntilInitState) {
  QStringList log;
  RecordingState state(log);
  EXPECT_THROW(state.model(), std::logic_error);
  EXPECT_THROW(state.isCardView(), std::logic_error);
}

TEST(SampleViewState, TwoReportScreensShareOneModelAndDisposeMarksIt) {
  QStringList log;
  RecordingView first(log), second(log);
  first.show();
  second.show();
  EXPECT_EQ(&first.state().model(), &second.state().model());
  EXPECT_EQ(&first.state().model(), &SampleModel::instance());
  EXPECT_TRUE(first.state().isCardView());
  EXPECT_TRUE(second.state().isCardView());

  // Cleared by hand because an earlier dispose may have set it on the shared model. The inner
  // scope then destroys a third view while the first two live on, so the flag turns true on one
  // state's dispose, not on the last one's.
  SampleModel::instance().viewDisposed = false;
  {
    RecordingView third(log);
    third.show();
    EXPECT_FALSE(SampleModel::instance().viewDisposed);
  }
  EXPECT_TRUE(SampleModel::instance().viewDisposed);
}

TEST(SampleModel, HoldsTheGallerysColoursAndLocale) {
  const SampleModel& model = SampleModel::instance();
  // The literals are in ARGB order, so the leading FF means full opacity.
  EXPECT_EQ(model.buttonColor.rgba(), 0xFF0074E3u);
  EXPECT_EQ(model.textColor.rgba(), 0xFF333333u);
  EXPECT_EQ(model.darkColor, QColor(Qt::black));
  EXPECT_EQ(model.lightColor, QColor(Qt::white));
  EXPECT_EQ(model.lightColorAlt, QColor(Qt::white));
  EXPECT_EQ(model.sampleLocale.name(), "ar_AE");
  EXPECT_EQ(model.sampleTextDirection, Qt::RightToLeft);
  EXPECT_EQ(model.themeData, nullptr);
  EXPECT_TRUE(model.controls.isEmpty());
  EXPECT_TRUE(model.displayedControls.isEmpty());
}

TEST(SampleModel, ListenerSetKeepsInsertionOrderWithoutDuplicates) {
  SampleModel& model = SampleModel::instance();
  // The baseline allows for listeners already registered on the shared model; the test compares
  // against it and ends by matching it again.
  const QList<SampleModel::Listener> before = model.listeners();
  int calls = 0;
  // A std::function cannot be compared with another, so the shared pointer gives a listener its
  // identity: a and b do the same work yet count as two entries.
  const auto a = std::make_shared<const std::function<void()>>([&calls] { ++calls; });
  const auto b = std::make_shared<const std::function<void()>>([&calls] { ++calls; });
  const auto unknown = std::make_shared<const std::function<void()>>([] {});
  model.addListener(b);
  model.addListener(a);
  // A repeated add neither duplicates b nor moves it to the end: the order stays b, a.
  model.addListener(b);
  EXPECT_EQ(model.listeners(), before + QList<SampleModel::Listener>({b, a}));
  model.removeListener(unknown);
  EXPECT_EQ(model.listeners(), before + QList<SampleModel::Listener>({b, a}));
  model.removeListener(b);
  model.removeListener(a);
  EXPECT_EQ(model.listeners(), before);
  EXPECT_EQ(calls, 0) << "the model never calls its listeners";
}

// A chart whose tooltip shows a date and a number, both formatted by the chart's locale.
chart::CartesianChart datedChart(std::optional<QLocale> locale) {
  using Point = std::pair<QDateTime, double>;
  static const auto points = std::make_shared<const std::vector<Point>>(std::vector<Point>{
      {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 1234.5}, {QDateTime(QDate(2024, 9, 5), QTime(0, 0)), 987.25}});
  chart::CartesianChart c;
  c.key = QStringLiteral("dated");
  c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.bind(points).x([](const Point& p, int) { return p.first; }).y([](const Point& p, int) { return p.second; });
  s.animationDuration = 0;
  c.series.push_back(s);
  c.tooltip = chart::TooltipBehavior();
  c.locale = std::move(locale);
  return c;
}

// Shows the tooltip of the first point, 5 March 2024 with 1234.5. A view not on screen gets a size
// first, while a visible one keeps the size its parent gave it.
QString shownTooltip(chart::ChartView& view) {
  if (!view.isVisible()) view.resize(400, 300);
  view.showTooltip(0, 0);
  return view.tooltipText();
}

class LocalizedChartState : public LocalizationSampleViewState {
 public:
  int builds = 0;
  // A QPointer turns null when the chart is destroyed, which lets the test see that a rebuild
  // removed the former one.
  QPointer<chart::ChartView> shown;

 protected:
  QWidget* buildSampleChart() override {
    ++builds;
    shown = new chart::ChartView();
    // No locale is set here, so Arabic text in the tooltip must come from the base state.
    shown->setChart(datedChart(std::nullopt));
    return shown;
  }
};

class LocalizedChartView : public LocalizationSampleView {
 public:
  using LocalizationSampleView::LocalizationSampleView;

 protected:
  std::unique_ptr<SampleViewState> createState() override { return std::make_unique<LocalizedChartState>(); }
};

TEST(LocalizationSampleViewState, ChartFollowsArabicOfTheEmiratesRightToLeftWithTheAppInEnglish) {
  // A default-constructed QLocale copies the current default; the guard puts it back even when an
  // ASSERT leaves the test early.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
  ASSERT_EQ(qApp->layoutDirection(), Qt::LeftToRight);
  chart::ChartView arabic, english;
  arabic.setChart(datedChart(QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)));
  english.setChart(datedChart(std::nullopt));
  const QString arabicText = shownTooltip(arabic), englishText = shownTooltip(english);
  // If both locales gave the same text, the comparisons with arabicText below would prove nothing.
  ASSERT_NE(arabicText, englishText);

  LocalizedChartView view(QStringLiteral("localization_chart"));
  view.resize(800, 600);
  view.show();
  auto& state = static_cast<LocalizedChartState&>(view.state());
  ASSERT_TRUE(state.shown);
  EXPECT_EQ(state.shown->locale().name(), "ar_AE");
  EXPECT_EQ(state.shown->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(shownTooltip(*state.shown), arabicText);
  EXPECT_EQ(view.layoutDirection(), Qt::LeftToRight) << "only the sample's chart turns";

  // Every build asks the sample for its chart anew.
  const QPointer<chart::ChartView> first = state.shown;
  state.setState();
  EXPECT_EQ(state.builds, 2);
  EXPECT_TRUE(first.isNull()) << "the former chart went";
  ASSERT_TRUE(state.shown);
  EXPECT_EQ(shownTooltip(*state.shown), arabicText);
}

// The harness itself: a timer left on an object that outlives the view is found, one owned by the
// state is not.
class TimerState : public SampleViewState {
 public:
  explicit TimerState(bool leak) : leak_(leak) {}
  void initState() override {
    SampleViewState::initState();
    // The application object is the timer's context and outlives the view, so the timer is still
    // pending after the view is gone. A minute is long enough that it does not fire during the
    // test.
    if (leak_) QTimer::singleShot(60000, qApp, [] {});
    // Parented to the state, so it is destroyed with it although it is still running.
    auto* own = new QTimer(this);
    own->start(60000);
  }
  QWidget* build() override { return new QLabel(QStringLiteral("Timers")); }

 private:
  bool leak_;
};

// The leak choice is a template argument because the function handed to showSample takes the key
// alone.
template <bool Leak>
std::unique_ptr<SampleView> timerView(const QString& key) {
  class View : public SampleView {
   public:
    using SampleView::SampleView;

   protected:
    std::unique_ptr<SampleViewState> createState() override { return std::make_unique<TimerState>(Leak); }
  };
  return std::make_unique<View>(key);
}

class BlankState : public SampleViewState {
 public:
  QWidget* build() override { return nullptr; }
};

std::unique_ptr<SampleView> blankView(const QString& key) {
  class View : public SampleView {
   public:
    using SampleView::SampleView;

   protected:
    std::unique_ptr<SampleViewState> createState() override { return std::make_unique<BlankState>(); }
  };
  return std::make_unique<View>(key);
}

TEST(SampleViewHarness, FindsTimersLeftRunningAndBlankGrabs) {
  const SampleShowing leaking = showSample(&timerView<true>, QStringLiteral("leaking"));
  // The leaking state starts two timers but one is reported, since its own timer went with it.
  EXPECT_EQ(leaking.timersLeft.size(), 1) << leaking.timersLeft.join(", ").toStdString();
  const SampleShowing tidy = showSample(&timerView<false>, QStringLiteral("tidy"));
  EXPECT_TRUE(tidy.timersLeft.isEmpty()) << tidy.timersLeft.join(", ").toStdString();
  EXPECT_FALSE(isBlank(tidy.grab));
  EXPECT_TRUE(isBlank(showSample(&blankView, QStringLiteral("blank")).grab));
}

}  // namespace
