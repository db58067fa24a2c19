/*
 * Shows one report and turns clicks, taps and sideways drags on it into two actions: opening it
 * full screen or asking to delete it. The constructor builds the content area once, from chart
 * data, a picture or a fallback text, and lays the details and links out below it. The mouse
 * handlers share the press state and the drag distance: moves record the distance for painting,
 * and the release decides what the gesture meant. The delete link and the swipe meet in askDelete,
 * which starts the deletion only after a confirmation.
 */
#include "app/ui/view/reports/user_report_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/constants/app_global.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/build_chart.h"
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

constexpr char32_t kReportCardDeleteIcon = 0xE92E;
constexpr char32_t kReportCardEyeIcon = 0xE8F4;
constexpr int kReportCardAreaHeight = 200;

}  // namespace

UserReportCard::UserReportCard(std::shared_ptr<UserNotificationModel> notification,
                               std::shared_ptr<UserNotificationController> controller, QWidget* parent)
    : QWidget(parent), notification_(std::move(notification)), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("userReportCard"));
  setFixedHeight(kHeight);
  const AppLocalizations texts(QLocale().name());
  const UserNotificationModel& n = *notification_;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  column->addWidget(buildContent());

  auto* details = new QHBoxLayout;
  details->setContentsMargins(6, 4, 6, 0);
  auto* left = new QVBoxLayout;
  auto* name = reportCardText(n.notificationName, 0, true, leadingEdge(*this));
  name->setObjectName(QStringLiteral("reportName"));
  left->addWidget(name);
  left->addWidget(reportCardText(n.typeName, 0, false, leadingEdge(*this)));
  auto* right = new QVBoxLayout;
  right->addWidget(reportCardText(n.frequencyType, 12, false, trailingEdge(*this)));
  auto* age =
      reportCardText(DatetoTimeAgo::calculateTime(n.createdTime, int(gUserTimezone)), 12, false, trailingEdge(*this));
  age->setObjectName(QStringLiteral("reportAge"));
  right->addWidget(age);
  details->addLayout(left, 1);
  details->addLayout(right);
  column->addLayout(details);
  column->addSpacing(15);

  auto* links = new QHBoxLayout;
  delete_ = reportCardLink("reportDelete", kReportCardDeleteIcon, QLatin1Char(' ') + texts.delete_(), {});
  view_ = reportCardLink("reportView", kReportCardEyeIcon, QStringLiteral(" View"),
                         QStringLiteral("View this in full screen"));
  links->addStretch();
  links->addWidget(delete_);
  links->addStretch();
  links->addWidget(view_);
  links->addStretch();
  column->addLayout(links);
  column->addStretch();
  connect(delete_, &QToolButton::clicked, this, [this] { askDelete(false); });
  connect(view_, &QToolButton::clicked, this, &UserReportCard::openFullView);
}

QWidget* UserReportCard::buildContent() {
  const UserNotificationModel& n = *notification_;
  QWidget* content = nullptr;
  if (n.isChartData && !n.chartData.isEmpty()) {
    chart::TooltipBehavior tooltip;
    tooltip.enable = true;
    tooltip.header = QString();
    tooltip.canShowMarker = false;
    ChartPoints points;
    // Chart data can come without sample data. The points then stay empty, because first() must
    // not be called on an empty list.
    if (!n.chartSampleData.isEmpty()) points = n.chartSampleData.first();
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as a dark theme.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    content =
        buildChart(tooltip, n.chartData.first(), points, ChartContext::make(QLocale().name().left(2), dark), chartKey_);
  } else if (n.image.isEmpty()) {
    content = reportCardText(AppLocalizations(QLocale().name()).noImage(), 0, false, Qt::AlignCenter);
    content->setObjectName(QStringLiteral("reportNoImage"));
  } else {
    // Checked here from its header and decoded once on a worker: the card is built when it
    // scrolls into view.
    if (const QString refusal = ReportPicture::refusalOf(n.image); !refusal.isEmpty()) {
      content = reportCardFailedPicture(refusal);
      content->setObjectName(QStringLiteral("reportImageFailed"));
    } else {
      content = new ReportPicture(n.image, 0, ReportPicture::Scale::cover, 10);
    }
  }
  content->setFixedHeight(kReportCardAreaHeight);
  // Presses on the chart or picture fall through to the card, so a tap or swipe can start there as
  // well as on the bare card.
  content->setAttribute(Qt::WA_TransparentForMouseEvents);
  return content;
}

void UserReportCard::openFullView() {
  if (reactive::Navigator* navigator = appNavigator())
    navigator->push(makeLoadFullNotificationImageView(notification_->userNotificationId));
}

// The answer comes after this method has returned. The callback therefore holds its own controller
// and ids and only a guarded pointer to the card, so a confirmed deletion still runs when the card
// is gone.
QWidget* UserReportCard::askDelete(bool fromSwipe) {
  const AppLocalizations texts(QLocale().name());
  QPointer<UserReportCard> self(this);
  auto controller = controller_;
  const qint64 id = notification_->userNotificationId;
  const qint64 notificationId = notification_->notificationId;
  auto* dialog = reactive::MessageDialog::confirmDelete(
      window(), texts.delete_(), texts.areYouSure(), texts.delete_().toUpper(), texts.cancel().toUpper(),
      [self, controller, id, notificationId, fromSwipe](bool confirmed) {
        if (self) {
          // Either answer ends the swipe: the release handler leaves the distance set while the
          // question is open, which keeps the delete icon painted until now.
          self->drag_ = 0;
          self->update();
        }
        if (!confirmed) return;
        if (fromSwipe && self) self->hide();
        startDetached(controller->deleteUserNotification(id, notificationId));
      });
  dialog->setObjectName(QStringLiteral("reportDeleteDialog"));
  return dialog;
}

void UserReportCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (drag_ > 0) {
    // The delete icon behind the dragged card, 20 pixels from the leading edge.
    const QIcon icon = IconFont::themedIcon(kReportCardDeleteIcon);
    // Right to left, 44 is the 20 pixel margin plus the 24 pixel icon: at a width of 300 the icon
    // spans 256 to 280.
    const int x = isRightToLeft() ? width() - 44 : 20;
    icon.paint(&painter, QRect(x, kReportCardAreaHeight / 2 - 12, 24, 24));
  }
}

void UserReportCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  pressAt_ = event->position().toPoint();
  drag_ = 0;
}

void UserReportCard::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  // A drag that goes down first is the grid's pull, not a swipe.
  const QPoint moved = event->position().toPoint() - pressAt_;
  // The direction is tested only while the distance is zero. Once a swipe has begun it may drift
  // up or down without being dropped.
  if (drag_ == 0 && !ui::LazyItemGrid::isSideways(moved)) return;
  // The distance is measured away from the leading edge, so a leftward drag counts as positive
  // right to left, and a drag the other way stays at 0.
  drag_ = std::max(0, isRightToLeft() ? -moved.x() : moved.x());
  update();
}

void UserReportCard::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  // At a width of 300 the limit is 100: a distance of 100 springs back, 101 asks. The distance is
  // kept here for the dialog's callback to reset.
  if (drag_ > width() / 3) {
    askDelete(true);
    return;
  }
  // Less than 8 pixels sideways still counts as a tap. From 8 up to a third of the width, the card
  // only returns to rest.
  const bool tap = drag_ < 8;
  drag_ = 0;
  update();
  if (tap) openFullView();
}
