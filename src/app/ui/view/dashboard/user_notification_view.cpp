#include "app/ui/view/dashboard/user_notification_view.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/dashboard/user_notification_history_card.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/lazy_card_grid.h"
#include "app/ui/widget/user_notification_ui_loading_animation.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"

namespace {
constexpr char32_t kHistorySyncIcon = 0xE627;
}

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
      grid_(new LazyCardGrid) {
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
  for (QWidget* card : grid_->cards()) made.append(static_cast<UserNotificationHistoryCard*>(card));
  return made;
}

void UserNotificationView::paintSyncIcon() {
  QPixmap icon = IconFont::themedIcon(kHistorySyncIcon).pixmap(24, 24);
  if (controller_->isSyncing()) {
    // The server holds newer history: a dot at the icon's right edge.
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawEllipse(QPointF(icon.width() / icon.devicePixelRatio() - 5, 5), 5, 5);
  }
  sync_->setIcon(QIcon(icon));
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
  grid_->setCards(int(list.size()), UserNotificationHistoryCard::kHeight, [this, list](int i) -> QWidget* {
    return new UserNotificationHistoryCard(i, list.at(i), controller_);
  });
}
