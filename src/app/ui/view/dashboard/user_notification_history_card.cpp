/*
 * Builds one fixed-height card from a report record: a content area on top, a row of links below,
 * and a sideways drag handled by hand. The constructor fills the card once, so a changed record
 * needs a new card. Press, move and release share pressed_, pressAt_ and drag_, and the release
 * turns them into a tap, a delete question or nothing. The delete link and the swipe meet in
 * askDelete(), which hands the deletion to the controller as a detached task.
 */
#include "app/ui/view/dashboard/user_notification_history_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtMath>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/constants/app_global.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/report_chart_carousel.h"
#include "app/ui/widget/report_card_parts.h"
#include "app/ui/widget/report_picture.h"
#include "helpers/date_to_time_ago.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"
#include "ui/lazy_item_grid.h"

namespace {

constexpr char32_t kHistoryCardDeleteIcon = 0xE92E;
constexpr char32_t kHistoryCardEyeIcon = 0xE8F4;
constexpr int kHistoryCardAreaHeight = 220;
// 5 less than the area, and the picture sits at the top, so the spare strip falls beneath it.
constexpr int kHistoryCardPictureHeight = 215;

// Needs both the flag and a non-empty list, so a caller may use chartData.first() after a true
// answer. A record flagged as chart data but without charts falls back to its picture.
bool historyHasCharts(const UserNotificationModel& r) { return r.isChartData && !r.chartData.isEmpty(); }

}  // namespace

UserNotificationHistoryCard::UserNotificationHistoryCard(int position, std::shared_ptr<UserNotificationModel> record,
                                                         std::shared_ptr<UserNotificationController> controller,
                                                         QWidget* parent)
    : QWidget(parent), record_(std::move(record)), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("historyCard"));
  setFixedHeight(kHeight);
  const AppLocalizations texts(QLocale().name());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  column->addWidget(buildContent(position));
  // Of the 290, the margins take 2, the content 220 and this gap 15, which leaves 53 for the
  // links.
  column->addSpacing(15);

  auto* links = new QHBoxLayout;
  links->addStretch();
  // The count is read once, while the card is built. A lone report gets no link and delete_ stays
  // null, so users of deleteButton() must expect null.
  if (controller_->userNotificationList().size() >= 2) {
    delete_ = reportCardLink("historyDelete", kHistoryCardDeleteIcon, QLatin1Char(' ') + texts.delete_(),
                             QStringLiteral("Delete this history"));
    connect(delete_, &QToolButton::clicked, this, [this] { askDelete(false); });
    links->addWidget(delete_);
    links->addStretch();
  }
  if (historyHasCharts(*record_) || !record_->image.isEmpty()) {
    view_ = reportCardLink("historyView", kHistoryCardEyeIcon, QStringLiteral(" View"),
                           QStringLiteral("View this history in full screen"));
    connect(view_, &QToolButton::clicked, this, &UserNotificationHistoryCard::openFullView);
    links->addWidget(view_);
    links->addStretch();
  }
  auto* age = reportCardText(DatetoTimeAgo::calculateTime(record_->createdTime, int(gUserTimezone)), 12, false,
                             Qt::AlignCenter);
  age->setObjectName(QStringLiteral("historyAge"));
  links->addWidget(age);
  links->addStretch();
  column->addLayout(links);
  column->addStretch();
}

// Charts win over a picture when a record has both. Only the chart path fills chartKeys_ and
// carousel_; on the others carousel_ stays null.
QWidget* UserNotificationHistoryCard::buildContent(int position) {
  const UserNotificationModel& r = *record_;
  if (!historyHasCharts(r)) {
    QWidget* content = nullptr;
    const AppLocalizations texts(QLocale().name());
    if (r.image.isEmpty()) {
      content = reportCardText(texts.noImage(), 0, false, Qt::AlignCenter);
      content->setObjectName(QStringLiteral("historyNoImage"));
    } else if (const QString refusal = ReportPicture::refusalOf(r.image); !refusal.isEmpty()) {
      content = reportCardFailedPicture(refusal);
      content->setObjectName(QStringLiteral("historyImageFailed"));
    } else {
      // The size is asked for in device pixels, rounded up: 215 at a ratio of 1.25 is 268.75, so
      // 269.
      auto* picture =
          new ReportPicture(r.image, qCeil(kHistoryCardPictureHeight * devicePixelRatioF()), ReportPicture::Scale::fit);
      picture->setFixedHeight(kHistoryCardPictureHeight);
      content = new QWidget;
      auto* box = new QVBoxLayout(content);
      box->setContentsMargins(0, 0, 0, 0);
      box->addWidget(picture, 0, Qt::AlignTop);
    }
    content->setFixedHeight(kHistoryCardAreaHeight);
    // Lets presses over the picture or message reach the card, whose own handlers make the tap and
    // the swipe.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    return content;
  }
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  const ChartContext context = ChartContext::make(QLocale().name().left(2), dark);
  // Several charts leave 20 of the area's 220 free, a single one 30.
  const int chartHeight = r.chartData.size() > 1 ? 200 : 190;
  QList<QWidget*> charts;
  for (int j = 0; j < r.chartData.size(); ++j) {
    chart::TooltipBehavior tooltip;
    tooltip.enable = true;
    tooltip.header = QString();
    tooltip.canShowMarker = false;
    ChartPoints points;
    // There may be fewer samples than charts; a chart without one is built with empty points.
    if (j < r.chartSampleData.size()) points = r.chartSampleData.at(j);
    chartKeys_.append(ChartKey());
    QWidget* chart = buildChart(tooltip, r.chartData.at(j), points, context, chartKeys_.last());
    chart->setObjectName(QStringLiteral("chart_%1%2").arg(position).arg(j));
    chart->setFixedHeight(chartHeight);
    charts.append(chart);
  }
  // No wrap-around: the last chart stays.
  carousel_ = new ReportChartCarousel(charts, false);
  carousel_->setFixedHeight(kHistoryCardAreaHeight);
  return carousel_;
}

void UserNotificationHistoryCard::tap() {
  const UserNotificationModel& r = *record_;
  // historyHasCharts() is tested first, so first() is not reached on an empty list.
  const bool textChart = historyHasCharts(r) && r.chartData.first()->basicWidgetGroupId == BasicWidgetGroupId::group2;
  if (!r.image.isEmpty() || textChart) openFullView();
}

void UserNotificationHistoryCard::openFullView() {
  if (reactive::Navigator* navigator = appNavigator())
    navigator->push(makeLoadFullNotificationImageView(record_->userNotificationId));
}

QWidget* UserNotificationHistoryCard::askDelete(bool fromSwipe) {
  const AppLocalizations texts(QLocale().name());
  // The list may drop this card while the dialog is open, so the callbacks reach it through a
  // QPointer that turns null.
  QPointer<UserNotificationHistoryCard> self(this);
  const auto reset = [self] {
    if (!self) return;
    self->drag_ = 0;
    self->update();
  };
  // Only the swipe needs this check, because the link is not made for a lone report.
  if (fromSwipe && controller_->userNotificationList().size() < 2) {
    auto* dialog = reactive::MessageDialog::alert(window(), texts.canNotDeleteLastHistory(), QString(),
                                                  texts.cancel().toUpper(), reset);
    dialog->setObjectName(QStringLiteral("historyLastDialog"));
    return dialog;
  }
  // Copies for the callback: the deletion must still run when the card, and its record_ with it,
  // is gone.
  auto controller = controller_;
  const qint64 id = record_->userNotificationId;
  const qint64 notificationId = record_->notificationId;
  // The swipe's confirm button is the plain word, the link's the upper-case one.
  auto* dialog = reactive::MessageDialog::confirmDelete(
      window(), texts.delete_(), texts.areYouSure(), fromSwipe ? texts.delete_() : texts.delete_().toUpper(),
      texts.cancel().toUpper(), [self, reset, controller, id, notificationId, fromSwipe](bool confirmed) {
        reset();
        if (!confirmed) return;
        // A swiped card disappears at once, before the deletion has finished.
        if (fromSwipe && self) self->hide();
        startDetached(controller->deleteUserNotification(id, notificationId));
      });
  dialog->setObjectName(QStringLiteral("historyDeleteDialog"));
  return dialog;
}

void UserNotificationHistoryCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel outline is drawn one pixel past the rectangle's right and bottom, so both are
  // pulled in. The layout's margins of 1 keep the children off it.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (drag_ > 0) {
    // The icon stands 20 from the leading edge; right to left that is 44 from the right, its own
    // 24 included.
    const int x = isRightToLeft() ? width() - 44 : 20;
    IconFont::themedIcon(kHistoryCardDeleteIcon).paint(&painter, QRect(x, kHistoryCardAreaHeight / 2 - 12, 24, 24));
  }
}

void UserNotificationHistoryCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  pressAt_ = event->position().toPoint();
  drag_ = 0;
}

void UserNotificationHistoryCard::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  // A drag that goes down first is the grid's pull, not a swipe.
  const QPoint moved = event->position().toPoint() - pressAt_;
  // The direction is tested only until the swipe has begun; after that the pointer may stray up or
  // down.
  if (drag_ == 0 && !ui::LazyItemGrid::isSideways(moved)) return;
  // Movement against the reading direction counts as 0. Right to left, a move of -50 gives a drag
  // of 50.
  drag_ = std::max(0, isRightToLeft() ? -moved.x() : moved.x());
  update();
}

void UserNotificationHistoryCard::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  // On a card 300 wide the drag must exceed 100. drag_ is left as it is, so the icon stays until
  // the dialog's answer resets it.
  if (drag_ > width() / 3) {
    askDelete(true);
    return;
  }
  // A drag from 8 up to a third of the width is given up: neither a tap nor a question.
  const bool isTap = drag_ < 8;
  drag_ = 0;
  update();
  if (isTap) tap();
}
