/*
 * Shows the notifications of one type in a grid below an app bar, with a stack that switches
 * between a loading page, a message and the grid. The controller drives it: changes of status or
 * list call refresh(), while changes of loading, count or syncing call paintActions(). refresh()
 * describes each header as a string and compares it with the strings in madeFrom_, to remake
 * single cards when the row count is unchanged or to set up the whole grid otherwise. A change of
 * theme, language or direction empties madeFrom_, which forces the whole grid.
 */
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <utility>

#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/dashboard/on_demand_notification_card.h"
#include "app/ui/view/dashboard/shimmer/on_demand_ui_shimmar_widget.h"
#include "app/ui/view/dashboard/shimmer/on_demand_user_notification_list_shimmar.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_card_parts.h"
#include "app/ui/widget/report_grid_columns.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/page.h"
#include "ui/lazy_item_grid.h"

namespace {

constexpr char32_t kOnDemandRefreshAllIcon = 0xE5D5;

// What a card shows of its header: a card is made again when this changes.
QString onDemandCardSource(const OnDemandUserNotificationListModel& h) {
  // The separators keep neighbouring values apart: 1 and 23 differ from 12 and 3. isRefreshing is
  // part of it so that a row changes between placeholder and card when the flag flips. The picture
  // goes in as a hash to keep the string short.
  return QStringLiteral("%1|%2|%3|%4|%5|%6")
      .arg(h.notificationUserId)
      .arg(h.isRefreshing)
      .arg(h.lastUserNotificationId)
      .arg(h.countUserNotifications)
      .arg(h.lastNotificationTime)
      .arg(qHash(h.lastImage));
}

}  // namespace

// The item word is "dashboard" for type 1 and "frame" for any other number. Widgets are made
// first, then the subscriptions, then the first load, so that a callback finds everything it
// paints in place.
OnDemandUserNotificationListView::OnDemandUserNotificationListView(const QString& title, int typeId,
                                                                   reactive::Page* page)
    : QWidget(page),
      listController_(page->useController<OnDemandUserNotificationListController>()),
      typeId_(typeId),
      itemWord_(typeId == 1 ? QStringLiteral("dashboard") : QStringLiteral("frame")),
      appBar_(new AppBar(title, page, true)),
      refreshAll_(new QToolButton),
      sync_(new QToolButton),
      turning_(new QVariantAnimation(this)),
      body_(new QStackedWidget),
      message_(new QLabel),
      grid_(new ui::LazyItemGrid) {
  setObjectName(QStringLiteral("OnDemandUserNotificationListView"));
  QFont titleFont = appBar_->font();
  titleFont.setPixelSize(16);
  if (auto* titleLabel = appBar_->findChild<QLabel*>(QStringLiteral("appBarTitle"))) titleLabel->setFont(titleFont);

  // Needs itemWord_ for the tooltips and appBar_ to hold the buttons.
  buildActions();

  message_->setObjectName(QStringLiteral("onDemandMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  grid_->setObjectName(QStringLiteral("onDemandGrid"));
  grid_->setSpacing(4);
  // The card fixes itself to the same constant, so rows and cards agree in height.
  grid_->setItemHeight(OnDemandNotificationCard::kHeight);
  grid_->setColumnsForWidth(columnCountForWidth);
  // A card keeps its carousel's page while it is scrolled away.
  grid_->setKeepMadeItems(true);
  // Pulling down sends the same request as the sync button, with false as its first argument; the
  // opening load and the return from a history pass true.
  connect(grid_, &ui::LazyItemGrid::pulledPastTop, this,
          [this] { startDetached(listController_->getOnDemandUserNotificationList(false, typeId_)); });
  auto* loadingBox = new QWidget;
  auto* loadingColumn = new QVBoxLayout(loadingBox);
  loadingColumn->setContentsMargins(0, 0, 0, 0);
  loadingColumn->addWidget(new OnDemandUiLoadingAnimation, 0, Qt::AlignTop);
  loadingColumn->addStretch();
  // The order of these three calls sets the indexes that refresh() uses: 0 loading, 1 message, 2
  // grid.
  body_->addWidget(loadingBox);
  body_->addWidget(message_);
  body_->addWidget(grid_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(body_, 1);

  listController_->status.subscribe(this, [this](const auto&) { refresh(); });
  listController_->onDemandNotificationList.subscribe(this, [this](const auto&) { refresh(); });
  listController_->isLoading.subscribe(this, [this](bool) { paintActions(); });
  listController_->refreshCount.subscribe(this, [this](int) { paintActions(); });
  listController_->isSyncing.subscribe(this, [this](bool) { paintActions(); });
  // Both draw the state that the controller holds now, before the load below changes it.
  paintActions();
  refresh();
  startDetached(listController_->getOnDemandUserNotificationList(true, typeId_));
}

// Refresh all and sync all in the app bar; the refresh icon turns while a refresh of all runs.
void OnDemandUserNotificationListView::buildActions() {
  refreshAll_->setObjectName(QStringLiteral("onDemandRefreshAll"));
  refreshAll_->setAutoRaise(true);
  refreshAll_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  refreshAll_->setIconSize(QSize(24, 24));
  refreshAll_->setToolTip(QStringLiteral("Refresh all ") + itemWord_ + QStringLiteral(" from server"));
  sync_->setObjectName(QStringLiteral("onDemandSyncAll"));
  sync_->setAutoRaise(true);
  sync_->setIconSize(QSize(24, 24));
  sync_->setToolTip(QStringLiteral("Sync all ") + itemWord_ + QStringLiteral(" with server"));
  appBar_->addAction(refreshAll_);
  appBar_->addAction(sync_);
  // Once a second.
  turning_->setStartValue(0.0);
  // 0 and 360 degrees look the same, so the endless loop shows no jump between turns.
  turning_->setEndValue(360.0);
  turning_->setDuration(1000);
  turning_->setLoopCount(-1);
  connect(turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    const QPixmap icon = IconFont::themedIcon(kOnDemandRefreshAllIcon).pixmap(24, 24);
    // The size is in device pixels, 48x48 at a ratio of 2. Copying the ratio lets the painter
    // below work in the same 24x24 units on any screen.
    QPixmap turned(icon.size());
    turned.setDevicePixelRatio(icon.devicePixelRatio());
    // A new pixmap has undefined content, which would show around the turned icon.
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the origin to the centre of the icon, so it turns in place; drawing at -12, -12 then
    // puts it back around that point.
    painter.translate(12, 12);
    painter.rotate(angle.toDouble());
    painter.drawPixmap(-12, -12, icon);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    refreshAll_->setIcon(QIcon(turned));
  });
  connect(refreshAll_, &QToolButton::clicked, this, [this] {
    // A click while a load is running is ignored; the sync button below keeps to the same rule.
    if (!listController_->isLoading()) startDetached(listController_->loadAllImages(window()));
  });
  connect(sync_, &QToolButton::clicked, this, [this] {
    if (!listController_->isLoading()) startDetached(listController_->getOnDemandUserNotificationList(false, typeId_));
  });
}

QList<OnDemandNotificationCard*> OnDemandUserNotificationListView::cards() const {
  QList<OnDemandNotificationCard*> made;
  // Rows that are refreshing hold a placeholder, which the cast leaves out. The result can
  // therefore be shorter than the list, and an index in it is not a row number.
  for (QWidget* item : grid_->items())
    if (auto* card = qobject_cast<OnDemandNotificationCard*>(item)) made.append(card);
  return made;
}

void OnDemandUserNotificationListView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Cards draw in the theme, language and direction they were made in: they are made again, once.
  const auto type = event->type();
  if (type != QEvent::PaletteChange && type != QEvent::LanguageChange && type != QEvent::LocaleChange &&
      type != QEvent::LayoutDirectionChange)
    return;
  // Only the first of several changes in a row queues the work; the others find the flag set and
  // return. Queuing also keeps the rebuild out of the event being delivered, and the call is
  // dropped if the view is destroyed first.
  if (std::exchange(remakePending_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Reset before the work, so that a change arriving during the rebuild queues another one.
        remakePending_ = false;
        // With nothing to compare, the row counts differ and refresh() sets up the whole grid,
        // although no header has changed.
        madeFrom_.clear();
        paintActions();
        refresh();
      },
      Qt::QueuedConnection);
}

void OnDemandUserNotificationListView::paintActions() {
  const bool loading = listController_->isLoading();
  if (loading) {
    refreshAll_->setText(QString::number(listController_->refreshCount()));
    QFont bold = refreshAll_->font();
    bold.setBold(true);
    refreshAll_->setFont(bold);
    const QColor primary = palette().color(QPalette::Highlight);
    refreshAll_->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(primary.name()));
    // This runs again at each new count, and a turn under way simply goes on.
    if (turning_->state() != QAbstractAnimation::Running) turning_->start();
  } else {
    turning_->stop();
    refreshAll_->setText(QString());
    refreshAll_->setStyleSheet(QString());
    // Set after the stop, since the last frame of the animation would otherwise stay as a tilted
    // icon.
    refreshAll_->setIcon(IconFont::themedIcon(kOnDemandRefreshAllIcon));
  }
  refreshAll_->setToolButtonStyle(loading ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  sync_->setIcon(reportSyncIcon(listController_->isSyncing(), palette().color(QPalette::Highlight)));
  sync_->setProperty("dot", listController_->isSyncing());
}

void OnDemandUserNotificationListView::refresh() {
  const LoadStatus status = listController_->status();
  using Kind = LoadStatus::Kind;
  // Loading and message states leave shown_, madeFrom_ and the grid alone, so the next success is
  // compared with the cards that still exist.
  if (status.kind == Kind::loading) {
    body_->setCurrentIndex(0);
    return;
  }
  if (status.kind != Kind::success) {
    message_->setText(status.kind == Kind::empty ? AppLocalizations(QLocale().name()).none() : status.message);
    body_->setCurrentIndex(1);
    return;
  }
  body_->setCurrentIndex(2);
  const auto list = listController_->onDemandNotificationList();
  QList<QString> sources;
  sources.reserve(list.size());
  for (const auto& header : list) sources.append(onDemandCardSource(*header));
  // With 5 rows before and now, and only row 2 different, just that card is remade; going from 5
  // to 6 sets up the grid again. The grid's own count is checked too, because remakeItem() needs
  // the row to exist there.
  const bool sameRows = sources.size() == madeFrom_.size() && grid_->count() == sources.size();
  const QList<QString> before = std::exchange(madeFrom_, sources);
  // Must be replaced before the grid makes any card, because the function given to setItems()
  // reads its header from here, also for cards made later while scrolling.
  shown_ = list;
  if (sameRows) {
    // One header's refresh: only its card is made again.
    for (int i = 0; i < sources.size(); ++i)
      if (sources[i] != before[i]) grid_->remakeItem(i);
    return;
  }
  grid_->setItems(int(shown_.size()), grid_->columns(), [this](int i) -> QWidget* {
    const auto& header = shown_.at(i);
    if (header->isRefreshing) return new OnDemandUiShimmarWidget;
    // The viewport is passed as parent because the card asks its parent's window for the
    // orientation when it decides whether to shorten the names.
    auto* card = new OnDemandNotificationCard(i, header, itemWord_, listController_, grid_->viewport());
    connect(card, &OnDemandNotificationCard::historyRequested, this,
            &OnDemandUserNotificationListView::navigateAndRefresh);
    return card;
  });
}

void OnDemandUserNotificationListView::navigateAndRefresh(int position) {
  const auto list = listController_->onDemandNotificationList();
  // The position dates from when the card was made, and the list may have become shorter since.
  if (position < 0 || position >= list.size()) return;
  const auto& header = list.at(position);
  reactive::Navigator* navigator = appNavigator();
  if (!navigator) return;
  reactive::Page* history =
      makeUserNotificationView(header->typeName, header->notificationId, header->notificationUserId);
  QPointer<OnDemandUserNotificationListView> self(this);
  // Connected before the push, so that no answer is missed. Going back without an answer gives an
  // invalid result and reloads nothing, while any valid value reloads the list. The guarded
  // pointer and the connection's context both keep the callback from using a destroyed view.
  connect(history, &reactive::Page::popped, this, [self](const QVariant& result) {
    // The history answers "refresh": its deletions changed the counts.
    if (self && result.isValid())
      startDetached(self->listController_->getOnDemandUserNotificationList(true, self->typeId_));
  });
  navigator->push(history);
}
