#include "app/ui/view/dashboard/user_notification_view.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/view/dashboard/user_notification_history_card.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_card_parts.h"
#include "app/ui/widget/report_grid_columns.h"
#include "app/ui/widget/user_notification_ui_loading_animation.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/lazy_item_grid.h"

UserNotificationView::UserNotificationView(const QString& title, qint64 notificationId, qint64 notificationUserId,
                                           QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<UserNotificationController>({{QStringLiteral("user_notification_id"), 0},
                                                                 {QStringLiteral("notification_id"), notificationId},
                                                                 {QStringLiteral("notification_user_id"), notificationUserId}})),
      appBar_(new AppBar(title, this, false)),
      sync_(new QToolButton),
      body_(new QStackedWidget),
      message_(new QLabel),
      grid_(new ui::LazyItemGrid) {
  setObjectName(QLatin1String(kRouteName));
  ownController<UserNotificationController>();
  setProperty("title", title);
  setProperty("notification_id", notificationId);
  setProperty("notification_user_id", notificationUserId);
  QToolButton* back = appBar_->backButton();
  disconnect(back, &QToolButton::clicked, appBar_, nullptr);
  connect(back, &QToolButton::clicked, this, [] {
    if (reactive::Navigator* navigator = appNavigator()) navigator->back(QStringLiteral("refresh"));
  });
  sync_->setObjectName(QStringLiteral("historySync"));
  sync_->setAutoRaise(true);
  sync_->setToolTip(QStringLiteral("Sync all history with server"));
  sync_->setIconSize(QSize(24, 24));
  appBar_->addAction(sync_);
  connect(sync_, &QToolButton::clicked, this, [this] { startDetached(controller_->getUserNotificationList(false)); });

  message_->setObjectName(QStringLiteral("historyMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  QFont font = message_->font();
  font.setPixelSize(14);
  message_->setFont(font);
  grid_->setObjectName(QStringLiteral("historyGrid"));
  grid_->setSpacing(4);
  grid_->setItemHeight(UserNotificationHistoryCard::kHeight);
  grid_->setColumnsForWidth(columnCountForWidth);
  // A card keeps its carousel's page and timer while it is scrolled away.
  grid_->setKeepMadeItems(true);
  connect(grid_, &ui::LazyItemGrid::pulledPastTop, this,
          [this] { startDetached(controller_->getUserNotificationList(false)); });
  auto* loadingBox = new QWidget;
  auto* loadingColumn = new QVBoxLayout(loadingBox);
  loadingColumn->setContentsMargins(0, 0, 0, 0);
  loadingColumn->addWidget(new UserNotificationUiLoadingAnimation, 0, Qt::AlignTop);
  body_->addWidget(loadingBox);
  body_->addWidget(message_);
  body_->addWidget(grid_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(body_, 1);
  controller_->status.subscribe(this, [this](const LoadStatus&) { refresh(); });
  controller_->userNotificationList.subscribe(this, [this](const auto&) { refresh(); });
  controller_->isSyncing.subscribe(this, [this](bool) { paintSyncIcon(); });
  paintSyncIcon();
  refresh();
}

QList<UserNotificationHistoryCard*> UserNotificationView::cards() const {
  QList<UserNotificationHistoryCard*> made;
  for (QWidget* card : grid_->items()) made.append(static_cast<UserNotificationHistoryCard*>(card));
  return made;
}

void UserNotificationView::changeEvent(QEvent* event) {
  reactive::Page::changeEvent(event);
  // Cards draw in the theme, language and direction they were made in: they are made again, once.
  const auto type = event->type();
  if (type != QEvent::PaletteChange && type != QEvent::LanguageChange && type != QEvent::LocaleChange &&
      type != QEvent::LayoutDirectionChange)
    return;
  if (std::exchange(remakePending_, true)) return;
  QMetaObject::invokeMethod(this, [this] {
    remakePending_ = false;
    paintSyncIcon();
    refresh();
  }, Qt::QueuedConnection);
}

void UserNotificationView::paintSyncIcon() {
  sync_->setIcon(reportSyncIcon(controller_->isSyncing(), palette().color(QPalette::Highlight)));
  sync_->setProperty("dot", controller_->isSyncing());
}

void UserNotificationView::refresh() {
  const LoadStatus status = controller_->status();
  using Kind = LoadStatus::Kind;
  if (status.kind == Kind::loading) {
    body_->setCurrentIndex(0);
    return;
  }
  if (status.kind != Kind::success) {
    message_->setText(status.kind == Kind::empty ? AppLocalizations(QLocale().name()).noHistory() : status.message);
    body_->setCurrentIndex(1);
    return;
  }
  body_->setCurrentIndex(2);
  const auto list = controller_->userNotificationList();
  grid_->setItems(int(list.size()), grid_->columns(), [this, list](int i) -> QWidget* {
    return new UserNotificationHistoryCard(i, list.at(i), controller_);
  });
}
