/*
 * Shows the reports a controller holds for one notification as a grid of cards under an app bar.
 * Changes of status or list both end in refresh(), changes of the sync flag in paintSyncIcon().
 * The sync button and a pull past the top start the same load and leave the grid alone: its result
 * arrives through the controller's subscribed values.
 */
#include "app/ui/view/dashboard/user_notification_view.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/dashboard/user_notification_history_card.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_card_parts.h"
#include "app/ui/widget/report_grid_body.h"
#include "app/ui/widget/user_notification_ui_loading_animation.h"
#include "ui/lazy_item_grid.h"

UserNotificationView::UserNotificationView(const QString& title, qint64 notificationId, qint64 notificationUserId,
                                           QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<UserNotificationController>(
          {{QStringLiteral("user_notification_id"), 0},
           {QStringLiteral("notification_id"), notificationId},
           {QStringLiteral("notification_user_id"), notificationUserId}})),
      appBar_(new AppBar(title, this, false)),
      sync_(new QToolButton),
      body_(new ReportGridBody(new UserNotificationUiLoadingAnimation, QStringLiteral("historyMessage"),
                               QStringLiteral("historyGrid"), UserNotificationHistoryCard::kHeight)) {
  setObjectName(QLatin1String(kRouteName));
  // Ties the controller's life to this page.
  ownController<UserNotificationController>();
  setProperty("title", title);
  setProperty("notification_id", notificationId);
  setProperty("notification_user_id", notificationUserId);
  ReportGridBody::backAnswersRefresh(appBar_);
  sync_->setObjectName(QStringLiteral("historySync"));
  sync_->setAutoRaise(true);
  sync_->setToolTip(QStringLiteral("Sync all history with server"));
  sync_->setIconSize(QSize(24, 24));
  appBar_->addAction(sync_);
  connect(sync_, &QToolButton::clicked, this, [this] { startDetached(controller_->getUserNotificationList(false)); });

  // A card keeps its carousel's page and timer while it is scrolled away.
  grid()->setKeepMadeItems(true);
  connect(grid(), &ui::LazyItemGrid::pulledPastTop, this,
          [this] { startDetached(controller_->getUserNotificationList(false)); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(body_, 1);
  controller_->status.subscribe(this, [this](const LoadStatus&) { refresh(); });
  controller_->userNotificationList.subscribe(this, [this](const auto&) { refresh(); });
  controller_->isSyncing.subscribe(this, [this](bool) { paintSyncIcon(); });
  // The subscriptions serve later changes; these two calls show the values the controller already
  // holds.
  paintSyncIcon();
  refresh();
}

QStackedWidget* UserNotificationView::body() const { return body_; }
QLabel* UserNotificationView::messageLabel() const { return body_->messageLabel(); }
ui::LazyItemGrid* UserNotificationView::grid() const { return body_->grid(); }

QList<UserNotificationHistoryCard*> UserNotificationView::cards() const {
  QList<UserNotificationHistoryCard*> made;
  // The cast holds because refresh() gives the grid only this type of card. Another type there
  // would need a change here too.
  for (QWidget* card : grid()->items()) made.append(static_cast<UserNotificationHistoryCard*>(card));
  return made;
}

void UserNotificationView::changeEvent(QEvent* event) {
  reactive::Page::changeEvent(event);
  // The icon is drawn in a palette colour, and cards take their texts and chart colours when
  // built, so both must be made again.
  body_->remakeAfter(event, [this] {
    paintSyncIcon();
    refresh();
  });
}

void UserNotificationView::paintSyncIcon() {
  sync_->setIcon(reportSyncIcon(controller_->isSyncing(), palette().color(QPalette::Highlight)));
  sync_->setProperty("dot", controller_->isSyncing());
}

void UserNotificationView::refresh() {
  // On false there is no grid to fill, and the cards are left as they were.
  if (!body_->showStatus(controller_->status(), AppLocalizations::Key::noHistory)) return;
  const auto list = controller_->userNotificationList();
  // The list is captured by value: cards are built later, as they scroll into view, and index i
  // must still mean the report it meant when the size was given. Reading the controller's list
  // then could miss or mix up reports after a deletion.
  grid()->setItems(int(list.size()), grid()->columns(), [this, list](int i) -> QWidget* {
    return new UserNotificationHistoryCard(i, list.at(i), controller_);
  });
}
