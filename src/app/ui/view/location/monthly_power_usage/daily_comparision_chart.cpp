/*
 * Shows a comparison chart on a page that loads itself by its size. Each resize restarts a
 * single-shot timer, and when it fires loadChart() asks the controller for data. The stacked area
 * shows one of three things: the spinner while waiting, a message for an error or an empty result,
 * or the chart. Since requests can overlap, each takes a number from latestRequest_ and gives up
 * after the wait if a newer one exists. The share button captures whatever chart key_ holds at
 * that moment.
 */
#include "app/ui/view/location/monthly_power_usage/daily_comparision_chart.h"

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controller/location/monthly_power_usage/daily_power_usage_controller.h"
#include "app/controller/shared/load_status.h"
#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/location/usage_view_parts.h"
#include "app/ui/widget/build_chart.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"

namespace {

constexpr char32_t kDailyCloseIcon = 0xE5C9;  // cancel
constexpr char32_t kDailyShareIcon = 0xE80D;  // share

QToolButton* dailyCornerButton(QWidget* parent, const char* name, char32_t icon, const char* tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIcon(IconFont::themedIcon(icon));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(QLatin1String(tip));
  return button;
}

// The chart's language and theme as the app shows them now.
ChartContext dailyChartContext(const QWidget* page) {
  const QString language = AppLocalizations(QLocale().name()).languageCode();
  auto& locator = reactive::ServiceLocator::instance();
  // Without a registered theme the window colour decides: a lightness of 30 counts as dark, 128 or
  // more as light.
  const bool dark = locator.isRegistered<MyTheme>() ? locator.get<MyTheme>()->isDarkMode()
                                                    : page->palette().color(QPalette::Window).lightness() < 128;
  return ChartContext::make(language, dark);
}

}  // namespace

DailyComparisionChart::DailyComparisionChart(const DailyComparisonRequest& values, QWidget* parent)
    : reactive::Page(parent),
      values_(values),
      controller_(useController<DailyPowerUsageController>()),
      area_(new QStackedWidget(this)),
      loading_(new QWidget),
      message_(new QLabel),
      chartHolder_(new QWidget),
      close_(dailyCornerButton(this, "dailyChartClose", kDailyCloseIcon, "Close this view")),
      share_(dailyCornerButton(this, "dailyChartShare", kDailyShareIcon, "Share this view")) {
  setObjectName(QStringLiteral("DailyComparisionChart"));
  tooltipBehavior_.header = QString();
  tooltipBehavior_.canShowMarker = false;

  auto* spinner = new QProgressBar;
  // An empty range makes the bar a busy indicator with no percentage.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedWidth(120);
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  message_->setObjectName(QStringLiteral("dailyChartMessage"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  // Error texts come from outside this page; plain text keeps characters such as "<" from being
  // read as markup.
  message_->setTextFormat(Qt::PlainText);
  auto* holderLayout = new QVBoxLayout(chartHolder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  area_->addWidget(loading_);
  area_->addWidget(message_);
  area_->addWidget(chartHolder_);
  // The buttons stand in a column at the end: close at the top, share 40 pixels down.
  auto* buttons = new QVBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  buttons->addWidget(close_);
  // The gap is what the close button leaves of the 40 pixels: a button 32 high gives 8, one of 40
  // or more gives 0.
  buttons->addSpacing(qMax(0, kShareTop - close_->sizeHint().height()));
  buttons->addWidget(share_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 4, 0);
  layout->addWidget(area_, 1);
  layout->addLayout(buttons);

  connect(close_, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back();
  });
  connect(share_, &QToolButton::clicked, this, &DailyComparisionChart::renderChartAsImage);
  // A drag of the window's edge is one change of layout, hence one request.
  relayout_.setSingleShot(true);
  relayout_.setInterval(kRelayoutDelayMs);
  connect(&relayout_, &QTimer::timeout, this, [this] { startDetached(loadChart()); });
}

DailyComparisionChart::~DailyComparisionChart() = default;

// The constructor requests nothing itself; the resize event that comes with the first showing
// starts the first load too.
void DailyComparisionChart::resizeEvent(QResizeEvent* event) {
  reactive::Page::resizeEvent(event);
  relayout_.start();
}

// Runs detached, so the page can be destroyed during the wait. After the co_await no member may be
// touched until `self` has been checked.
QCoro::Task<> DailyComparisionChart::loadChart() {
  QPointer<DailyComparisionChart> self(this);
  const quint64 request = ++latestRequest_;
  // This also keeps the holder to a single chart, as a new one is added only by the latest
  // request.
  delete key_.widget();  // nothing to share while loading
  area_->setCurrentWidget(loading_);
  // These copies live in the coroutine, so the controller and the arguments stay valid during the
  // wait even if the page goes.
  const auto controller = controller_;
  const DailyComparisonRequest v = values_;
  bool drawn = false;
  try {
    drawn = co_await controller->loadChart(v.building, v.day, v.deviceId, v.month1, v.month2, v.notificationAlertId,
                                           v.year1, v.year2);
  } catch (const std::exception& failure) {
    // `self` is tested first because latestRequest_ belongs to the page. If a resize sends request
    // 2 while 1 waits, a late failure of 1 must not cover the spinner or chart of 2.
    if (!self || request != latestRequest_) co_return;
    message_->setText(LoadStatus::errorOf(failure).message);
    area_->setCurrentWidget(message_);
    co_return;
  }
  // The page may have gone, or a later layout asked again: only the latest request is shown.
  if (!self || request != latestRequest_) co_return;
  // A false result is no error: the request worked but there is nothing to draw.
  if (!drawn) {
    message_->setText(noRecordsText());
    area_->setCurrentWidget(message_);
    co_return;
  }
  const std::shared_ptr<MonthlyPowerUsageModel> model = controller->monthlyPowerUsageModel();
  ChartContext context = dailyChartContext(this);
  // Captures nothing from this page, so the action does not depend on the page's lifetime.
  context.actions.openDailyComparison = [](const DailyComparisonRequest& day) {
    if (reactive::Navigator* navigator = appNavigator()) navigator->push(new DailyComparisionChart(day));
  };
  const ChartMapData mapData{{QStringLiteral("building"), v.building},
                             {QStringLiteral("month1"), v.month1},
                             {QStringLiteral("year1"), v.year1},
                             {QStringLiteral("month2"), v.month2},
                             {QStringLiteral("year2"), v.year2},
                             {QStringLiteral("deviceId"), v.deviceId},
                             {QStringLiteral("day"), v.day}};
  // From the last check to the end there is no further wait, so no other request can slip in
  // between building the chart and showing it.
  QWidget* chart = buildChart(tooltipBehavior_, model->chartData.first(), model->chartSampleData.first(), context, key_,
                              false, mapData, v.notificationAlertId);
  chartHolder_->layout()->addWidget(chart);
  area_->setCurrentWidget(chartHolder_);
}

void DailyComparisionChart::renderChartAsImage() {
  const QByteArray png = key_.capturePng(ChartKey::kExportPixelRatio);
  // An empty capture means there is nothing to share, for instance while a load is running.
  if (png.isEmpty()) return;
  try {
    // A failure to share is told in a snackbar, so the chart stays in view.
    controller_->shareChartFile(png);
  } catch (const std::exception& failure) {
    showPageSnackbar(QLatin1String(kFailedTitle), LoadStatus::errorOf(failure).message);
  }
}
