/*
 * Lays out one card of fixed height in its constructor: the report on top, then the names with
 * frequency and age, then the action links. These texts and the report are read from the header
 * once, so a changed header needs a new card, while clicks and taps read the shared header at that
 * moment. Refresh goes to the controller and History leaves as a signal with the card's position.
 * The mouse handlers pair a press with its release on the report and pass the tap through
 * tapReport() to openFullView().
 */
#include "app/ui/view/dashboard/on_demand_notification_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtMath>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/constants/app_global.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/report_card_parts.h"
#include "app/ui/widget/report_chart_carousel.h"
#include "app/ui/widget/report_picture.h"
#include "helpers/date_to_time_ago.h"
#include "helpers/string_functions.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"

namespace {

constexpr char32_t kOnDemandRefreshIcon = 0xE5D5;
constexpr char32_t kOnDemandHistoryIcon = 0xE889;
constexpr char32_t kOnDemandEyeIcon = 0xE8F4;
constexpr int kOnDemandPictureHeight = 215;
constexpr int kOnDemandChartHeight = 205;

// The flag alone does not promise a payload, and tapReport() takes the first one, which needs a
// list that is not empty.
bool onDemandHasCharts(const OnDemandUserNotificationListModel& h) { return h.isChartData && !h.chartData.isEmpty(); }

// The name and type are cut to 30 characters in a portrait window and shown whole otherwise.
QString onDemandTitleText(const QString& text, const QWidget* window) {
  // Without a window the text stays whole, as it does in a square one.
  return window && window->height() > window->width() ? truncateCharString(text, 30) : text;
}

}  // namespace

OnDemandNotificationCard::OnDemandNotificationCard(int position, Header header, const QString& itemWord,
                                                   std::shared_ptr<OnDemandUserNotificationListController> controller,
                                                   QWidget* parent)
    : QWidget(parent), header_(std::move(header)), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("onDemandCard"));
  setFixedHeight(kHeight);
  const OnDemandUserNotificationListModel& h = *header_;
  const AppLocalizations texts(QLocale().name());
  auto* column = new QVBoxLayout(this);
  // Leaves one pixel on each side for the border that paintEvent() draws, which the children would
  // otherwise cover.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  report_ = buildReport(position);
  // Of the 312 pixels, the report takes 220 and the margins 2, which leaves 90 for the names, the
  // gap of 15 and the links.
  report_->setFixedHeight(kReportHeight);
  column->addWidget(report_);

  // The window a card is shown in is not known before it is placed: the grid's is the opener's.
  const QWidget* shownIn = parent ? parent->window() : nullptr;
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(6, 4, 6, 0);
  auto* left = new QVBoxLayout;
  auto* name = reportCardText(onDemandTitleText(h.notificationName, shownIn), 13, false, leadingEdge(*this));
  name->setObjectName(QStringLiteral("onDemandName"));
  left->addWidget(name);
  left->addWidget(reportCardText(onDemandTitleText(h.typeName, shownIn), 12, false, leadingEdge(*this)));
  auto* right = new QVBoxLayout;
  // Pushes frequency and age down to the bottom of the row.
  right->addStretch();
  right->addWidget(reportCardText(h.frequencyType, 0, false, trailingEdge(*this) | Qt::AlignBottom));
  // Worked out once, so the age stands still until the card is made again.
  auto* age = reportCardText(DatetoTimeAgo::calculateTime(h.lastNotificationTime, int(gUserTimezone)), 0, false,
                             trailingEdge(*this) | Qt::AlignBottom);
  age->setObjectName(QStringLiteral("onDemandAge"));
  right->addWidget(age);
  titleRow->addLayout(left, 1);
  titleRow->addLayout(right);
  column->addLayout(titleRow);
  column->addSpacing(15);

  actions_ = new QWidget;
  actions_->setObjectName(QStringLiteral("onDemandActions"));
  auto* links = new QHBoxLayout(actions_);
  links->setContentsMargins(0, 0, 0, 0);
  links->addStretch();
  refresh_ = reportCardLink("onDemandRefresh", kOnDemandRefreshIcon, QLatin1Char(' ') + texts.refresh(),
                            QStringLiteral("Refresh this ") + itemWord + QStringLiteral(" from server"));
  connect(refresh_, &QToolButton::clicked, this, [this] {
    // The flag is read from the shared header at the click, so a click during a running refresh
    // does nothing.
    if (!header_->isRefreshing) startDetached(controller_->loadImage(header_->notificationUserId));
  });
  links->addWidget(refresh_);
  links->addStretch();
  // Without any notifications only Refresh is offered, and history_ and view_ stay null. View also
  // needs a picture or the chart flag.
  if (h.countUserNotifications != 0) {
    history_ = reportCardLink("onDemandHistory", kOnDemandHistoryIcon,
                              QStringLiteral(" %1 (%2)").arg(texts.history()).arg(h.countUserNotifications),
                              QStringLiteral("View history for this ") + itemWord);
    // The position is fixed when the card is made; it is the row in the list at that time, not an
    // id.
    connect(history_, &QToolButton::clicked, this, [this, position] { emit historyRequested(position); });
    links->addWidget(history_);
    links->addStretch();
    if (!h.lastImage.isEmpty() || h.isChartData) {
      view_ = reportCardLink("onDemandView", kOnDemandEyeIcon, QStringLiteral(" View"),
                             QStringLiteral("View this ") + itemWord + QStringLiteral(" in full screen"));
      connect(view_, &QToolButton::clicked, this, &OnDemandNotificationCard::openFullView);
      links->addWidget(view_);
      links->addStretch();
    }
  }
  // A frame whose report is still to come offers nothing until it has one.
  actions_->setVisible(!(h.typeId == QLatin1String("2") && !h.isChartData && h.countUserNotifications != 0));
  column->addWidget(actions_);
  column->addStretch();
}

// The first case that fits wins: charts, then no picture, then the pending text, then a refused
// picture, then the picture itself. The order matters: type 2 without a picture shows the "no
// image" picture, not the pending text. Besides returning the widget, it fills chartKeys_ and
// carousel_, and it needs header_ to be set.
QWidget* OnDemandNotificationCard::buildReport(int position) {
  const OnDemandUserNotificationListModel& h = *header_;
  if (h.isChartData) {
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const ChartContext context = ChartContext::make(QLocale().name().left(2), dark);
    QList<QWidget*> charts;
    for (int j = 0; j < h.chartData.size(); ++j) {
      chart::TooltipBehavior tooltip;
      tooltip.enable = true;
      tooltip.header = QString();
      tooltip.canShowMarker = false;
      ChartPoints points;
      // Payloads beyond the end of the sample list are drawn with empty points.
      if (j < h.chartSampleData.size()) points = h.chartSampleData.at(j);
      chartKeys_.append(ChartKey());
      QWidget* chart = buildChart(tooltip, h.chartData.at(j), points, context, chartKeys_.last());
      // Position 2 and chart 1 give chart_21.
      chart->setObjectName(QStringLiteral("chart_%1%2").arg(position).arg(j));
      // Leaves 15 of the report's 220 pixels to the rest of the carousel.
      chart->setFixedHeight(kOnDemandChartHeight);
      charts.append(chart);
    }
    // The chart flag without payloads ends here as well, with an empty carousel.
    carousel_ = new ReportChartCarousel(charts, true);
    return carousel_;
  }
  if (h.lastImage.isEmpty()) {
    auto* picture = new ReportPicture(QImage(QStringLiteral(":/images/no_image.png")), ReportPicture::Scale::fit);
    picture->setObjectName(QStringLiteral("onDemandNoImage"));
    return picture;
  }
  if (h.typeId == QLatin1String("2")) {
    QLabel* pending = reportCardText(
        QStringLiteral("This content will be available shortly. Pending a server update by the Administrator. "
                       "Thank you for your patience."),
        0, false, Qt::AlignCenter);
    pending->setObjectName(QStringLiteral("onDemandPending"));
    pending->setWordWrap(true);
    pending->setContentsMargins(8, 0, 8, 0);
    return pending;
  }
  // An empty refusal means that the picture can be shown; otherwise the text says why it can't.
  if (const QString refusal = ReportPicture::refusalOf(h.lastImage); !refusal.isEmpty()) {
    QLabel* failed = reportCardFailedPicture(refusal);
    failed->setObjectName(QStringLiteral("onDemandImageFailed"));
    return failed;
  }
  // The constructor gives the returned widget a height of 220. This wrapper takes that height, so
  // the picture inside keeps its own 215 and sits at the top.
  auto* area = new QWidget;
  auto* box = new QVBoxLayout(area);
  box->setContentsMargins(0, 0, 0, 0);
  // The height is passed in device pixels, rounded up so that it does not fall short: 215 at a
  // ratio of 1.5 is 322.5 and becomes 323.
  auto* picture =
      new ReportPicture(h.lastImage, qCeil(kOnDemandPictureHeight * devicePixelRatioF()), ReportPicture::Scale::fit);
  picture->setFixedHeight(kOnDemandPictureHeight);
  box->addWidget(picture, 0, Qt::AlignTop);
  return area;
}

void OnDemandNotificationCard::tapReport() {
  const OnDemandUserNotificationListModel& h = *header_;
  // Other charts without a picture ignore the tap; they open through the View link.
  const bool readingChart =
      onDemandHasCharts(h) && h.chartData.first()->basicWidgetGroupId == BasicWidgetGroupId::group2;
  if (!h.lastImage.isEmpty() || readingChart) openFullView();
}

void OnDemandNotificationCard::openFullView() {
  if (reactive::Navigator* navigator = appNavigator())
    navigator->push(makeLoadFullNotificationImageView(header_->lastUserNotificationId));
}

void OnDemandNotificationCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // A one pixel outline is drawn one pixel wider and higher than its rectangle, so without the
  // adjustment the right and bottom lines would fall outside the card.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void OnDemandNotificationCard::mousePressEvent(QMouseEvent* event) {
  // Only presses that no child widget accepted arrive here. The report's geometry and the event's
  // position are both in the card's coordinates, so they can be compared directly.
  pressedOnReport_ = event->button() == Qt::LeftButton && report_->geometry().contains(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void OnDemandNotificationCard::mouseReleaseEvent(QMouseEvent* event) {
  // Press and release must both be on the report with the left button; dragging off it before
  // letting go cancels the tap.
  const bool tap = pressedOnReport_ && event->button() == Qt::LeftButton &&
                   report_->geometry().contains(event->position().toPoint());
  // Cleared before the tap is handled, so that no later release can count with this press.
  pressedOnReport_ = false;
  if (tap) tapReport();
  else QWidget::mouseReleaseEvent(event);
}
