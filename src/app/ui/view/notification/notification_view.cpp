/*
 * Joins the notification controller to two tabs that share one selection, one source, one grouping
 * and one map of collapsed groups. Controller signals and observed values lead to three kinds of
 * refresh: regrouping the rows, recounting the tab badges, and pruning ids that are gone. Gestures
 * come back from the tabs as row numbers, which are turned into message ids before anything is
 * selected, read or deleted. listed_ holds the ids Select All may take and selected_ those chosen;
 * changes of the selection pass through selectionChanged so that rows and title bar agree. Server
 * calls run as detached tasks, which check that the view still exists before they touch it.
 */
#include "app/ui/view/notification/notification_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/view/notification/notification_alert_sheets.h"
#include "app/ui/view/notification/notification_delete_badge.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_sync_button.h"
#include "app/ui/view/notification/notification_tab.h"
#include "app/ui/view/notification/notification_title_row.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/badged_tab_icon.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {

constexpr char32_t kInboxAlertsIcon = 0xEBD1;   // browse_gallery
constexpr char32_t kInboxReportsIcon = 0xE26B;  // bar_chart
constexpr char32_t kInboxDeleteIcon = 0xE872;   // delete

AppLocalizations notificationTexts() { return AppLocalizations(QLocale().name()); }

// Keeps the order of the controller's list and shares the messages instead of copying them.
QList<std::shared_ptr<AppRemoteMessageModel>> messagesOfType(const QList<std::shared_ptr<AppRemoteMessageModel>>& all,
                                                             int type) {
  QList<std::shared_ptr<AppRemoteMessageModel>> out;
  for (const auto& message : all)
    if (NotificationController::messageType(*message) == type) out.append(message);
  return out;
}

}  // namespace

NotificationView::NotificationView(reactive::Page* page, int type, std::optional<bool> fromForegroundNotification,
                                   std::shared_ptr<NotificationController> controller, QWidget* parent)
    : QWidget(parent),
      page_(page),
      controller_(std::move(controller)),
      type_(type),
      fromForeground_(fromForegroundNotification),
      clock_(&GroupingClock::current),
      appBar_(new AppBar(QString(), page, false)),
      titleRow_(new NotificationTitleRow),
      sync_(new NotificationSyncButton),
      tabBar_(new QTabBar),
      pages_(new QStackedWidget) {
  setObjectName(QStringLiteral("notificationView"));

  // Back leaves by the route's flag, not by the bar's default.
  disconnect(appBar_->backButton(), &QToolButton::clicked, appBar_, nullptr);
  connect(appBar_->backButton(), &QToolButton::clicked, this, &NotificationView::back);
  appBar_->setTitleWidget(titleRow_);
  connect(selectAllBox(), &QCheckBox::clicked, this, &NotificationView::setSelectAll);
  connect(deleteBadge(), &QToolButton::clicked, this, &NotificationView::askDeleteSelected);
  appBar_->addAction(sync_);
  // Nothing is updated here: the icon starts and stops through the isSyncing subscription, so a
  // Sync started elsewhere turns it as well.
  connect(sync_, &QToolButton::clicked, this, [this] { startDetached(controller_->syncNotifications()); });

  tabBar_->setObjectName(QStringLiteral("notificationTabs"));
  tabBar_->setExpanding(true);
  tabBar_->setIconSize(kBadgedTabIconSize);
  tabBar_->addTab(QString());
  tabBar_->addTab(QString());
  // Both tabs get the address of the same set, so a change to selected_ is visible to their rows
  // without being handed over. The rows still have to be told to repaint, which selectionChanged
  // does.
  tabs_ = {new NotificationTab(1, &selected_), new NotificationTab(2, &selected_)};
  for (NotificationTab* t : tabs_) connectTab(t);
  // Set before currentChanged is connected, so the page and the shown mark for the first tab are
  // set by hand below. Type 1 opens the first tab and other types the second.
  tabBar_->setCurrentIndex(type == 1 ? 0 : 1);
  pages_->setCurrentIndex(tabBar_->currentIndex());
  tabs_[std::size_t(tabBar_->currentIndex())]->markShown();
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    pages_->setCurrentIndex(index);
    tabs_[std::size_t(index)]->markShown();
    // A tab's messages join listed_ on its first visit. Later visits insert the same ids again,
    // which a set ignores.
    listTab(tabs_[std::size_t(index)]->type());
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(tabBar_);
  layout->addWidget(pages_, 1);

  connectController();
  // These calls give the first picture: texts, status and badges, then the rows, then the title
  // bar, which hides its controls while nothing is selected.
  retranslate();
  regroupAll();
  updateSelectionBar();
}

NotificationView::~NotificationView() = default;

// Pages are added in the order of the tab bar, which lets one index serve both. The list signals
// carry only a row, so the tab's type is captured to tell the two lists apart.
void NotificationView::connectTab(NotificationTab* t) {
  pages_->addWidget(t);
  const int type = t->type();
  connect(t, &NotificationTab::userTypeChosen, this, &NotificationView::setUserType);
  connect(t, &NotificationTab::groupByChosen, this, &NotificationView::setGroupBy);
  connect(t->list(), &NotificationListView::tapped, this, [this, type](int row) { tapRow(type, row); });
  connect(t->list(), &NotificationListView::longPressed, this, [this, type](int row) { longPressRow(type, row); });
  connect(t->list(), &NotificationListView::swiped, this, [this, type](int row) { swipeRow(type, row); });
}

void NotificationView::connectController() {
  connect(controller_.get(), &NotificationController::notificationsReset, this, [this] {
    // Runs first, so that ids missing from the new list leave the selection before the rows are
    // built again.
    relist();
    regroupAll();
    updateTabs();
  });
  connect(controller_.get(), &NotificationController::messageChanged, this, [this](const QString& id) {
    // The signal gives an id without a type, so both models are told. The badges are recounted
    // because the change may be to the viewed state.
    for (NotificationTab* t : tabs_) t->model()->messagesChanged({id});
    updateTabs();
  });
  connect(controller_.get(), &NotificationController::messagesRemoved, this, [this](const QStringList& ids) {
    unlist(QSet<QString>(ids.begin(), ids.end()));
    regroupAll();
    updateTabs();
  });
  // A status change switches the page first and only then looks for a message to focus, so the
  // sheet opens over the current state of the list.
  controller_->status.subscribe(this, [this](const LoadStatus&) {
    showStatus();
    runLetFocus();
  });
  controller_->selectedAlertId.subscribe(this, [this](const qint64&) { loadDetail(1); });
  controller_->selectedReportId.subscribe(this, [this](const qint64&) { loadDetail(2); });
  controller_->isSyncing.subscribe(this, [this](const bool&) { updateSelectionBar(); });
}

// Type 1 is the first tab and any other value the second, so a wrong type does not go past the
// array.
NotificationTab* NotificationView::tab(int type) const { return tabs_[type == 1 ? 0 : 1]; }
NotificationListView* NotificationView::list(int type) const { return tab(type)->list(); }
NotificationListModel* NotificationView::model(int type) const { return tab(type)->model(); }
QLabel* NotificationView::totalLabel(int type) const { return tab(type)->total(); }
QLabel* NotificationView::statusText(int type) const { return tab(type)->message(); }
QComboBox* NotificationView::sourceChoice(int type) const { return tab(type)->source(); }
QComboBox* NotificationView::groupChoice(int type) const { return tab(type)->groupChoice(); }
QScrollArea* NotificationView::detailPane(int type) const { return tab(type)->detail(); }
UserAlertCard* NotificationView::detailCard(int type) const { return tab(type)->card(); }
QToolButton* NotificationView::syncButton() const { return sync_; }
QCheckBox* NotificationView::selectAllBox() const { return titleRow_->selectAllBox(); }
NotificationDeleteBadge* NotificationView::deleteBadge() const { return titleRow_->deleteBadge(); }
QLabel* NotificationView::selectAllLabel() const { return titleRow_->selectAllLabel(); }

// Groups depend on the clock, so the rows are built again at once. The function is called anew for
// each regrouping of a tab, which lets a test clock move on.
void NotificationView::setClock(std::function<GroupingClock()> clock) {
  clock_ = std::move(clock);
  regroupAll();
}

int NotificationView::unViewedCount(int type) const {
  int count = 0;
  for (const auto& message : controller_->notifications())
    if (!message->isViewed && NotificationController::messageType(*message) == type) ++count;
  return count;
}

// Counts appear only after a successful load. While loading or after an error the badge gets 0,
// even if the controller still holds unread messages.
int NotificationView::tabBadgeCount(int type) const {
  return controller_->status().kind == LoadStatus::Kind::success ? unViewedCount(type) : 0;
}

bool NotificationView::isSyncTurning() const { return sync_->isTurning(); }

void NotificationView::showStatus() {
  const LoadStatus status = controller_->status();
  const AppLocalizations texts = notificationTexts();
  for (NotificationTab* t : tabs_) t->showStatus(status, t->type() == 1 ? texts.noAlerts() : texts.noReports());
  // The status decides what counts as listed. While it is not success, listTab adds nothing, so
  // relist empties listed_ and the ids that were in it leave the selection too.
  relist();
  updateTabs();
}

void NotificationView::regroupAll() {
  regroup(1);
  regroup(2);
}

// The groups are set before the arrow, so the model looks for the arrow's message among the new
// rows.
void NotificationView::regroup(int type) {
  NotificationTab* t = tab(type);
  t->showGroups(messagesOfType(controller_->notifications(), type), userType_, groupBy_, collapsed_, clock_());
  t->model()->setArrowId(type == 1 ? controller_->selectedAlertId() : controller_->selectedReportId(), isWideScreen_);
}

void NotificationView::listTab(int type) {
  // A tab that was not opened stays out of listed_, so Select All does not pick messages the user
  // has not had on screen.
  if (!tab(type)->wasShown() || controller_->status().kind != LoadStatus::Kind::success) return;
  for (const auto& message : messagesOfType(controller_->notifications(), type)) listed_.insert(message->messageId);
}

void NotificationView::relist() {
  // Rebuilt, not added to: every Sync gives the messages new ids, and the ids of the old list
  // must neither count in Select All nor stay in memory.
  const QSet<QString> before = std::exchange(listed_, {});
  listTab(1);
  listTab(2);
  // Only ids that disappeared are dropped. With {a, b} before and {b, c} now, a leaves the
  // selection, b keeps its state and c starts unselected.
  unlist(before - listed_);
}

void NotificationView::unlist(const QSet<QString>& gone) {
  listed_ -= gone;
  QSet<QString> unselected;
  // remove tells whether the id was selected, so only rows whose look changes are repainted. If
  // none was selected, the title bar is left alone too.
  for (const QString& id : gone)
    if (selected_.remove(id)) unselected.insert(id);
  if (unselected.isEmpty()) return;
  // setChecked does not send clicked, so clearing the tick does not run setSelectAll.
  if (selected_.isEmpty()) selectAllBox()->setChecked(false);
  selectionChanged(unselected);
}

void NotificationView::updateTabs() {
  const AppLocalizations texts = notificationTexts();
  const QColor colour = palette().color(QPalette::WindowText);
  tabBar_->setTabText(0, texts.alerts());
  tabBar_->setTabText(1, texts.reports());
  tabBar_->setTabIcon(0, badgedTabIcon(kInboxAlertsIcon, tabBadgeCount(1), colour));
  tabBar_->setTabIcon(1, badgedTabIcon(kInboxReportsIcon, tabBadgeCount(2), colour));
}

void NotificationView::updateSelectionBar() {
  titleRow_->showSelection(int(selected_.size()));
  // The Sync button gives way to the selection's controls and comes back when the last message is
  // unselected.
  sync_->setVisible(selected_.isEmpty());
  // Turning, and not to be pressed again, while a Sync runs.
  sync_->setTurning(controller_->isSyncing());
  sync_->setEnabled(!controller_->isSyncing());
}

void NotificationView::selectionChanged(const QSet<QString>& changed) {
  for (NotificationTab* t : tabs_) t->model()->messagesChanged(changed);
  updateSelectionBar();
}

// The source is shared: choosing it in one tab regroups both, and showGroups moves the other tab's
// box along. setGroupBy works the same way.
void NotificationView::setUserType(NotificationUserType userType) {
  userType_ = userType;
  regroupAll();
}

void NotificationView::setGroupBy(NotificationGroupBy groupBy) {
  groupBy_ = groupBy;
  regroupAll();
}

void NotificationView::setSelectAll(bool checked) {
  // Taken before selected_ changes, as afterwards the difference would be lost. With a, b and c
  // listed and b selected, checking reports a and c; unchecking reports whatever was selected.
  QSet<QString> changed = checked ? listed_ - selected_ : selected_;
  if (checked) selected_ |= listed_;
  else selected_.clear();
  selectAllBox()->setChecked(checked);
  selectionChanged(changed);
}

// What a tap does depends on whether a selection exists. Without one it opens or closes a group,
// or reads a message; with one it toggles a message or adds a whole pile. A header opens or closes
// its group in either case.
void NotificationView::tapRow(int type, int row) {
  NotificationTab* t = tab(type);
  if (row < 0 || row >= t->model()->rowCount()) return;
  const auto kind = t->model()->kindAt(row);
  // A copy, because regroupAll below replaces the model's groups while the name may still be
  // needed.
  const QString group = t->model()->groupAt(row).name;
  if (kind == NotificationListModel::RowKind::header ||
      (kind == NotificationListModel::RowKind::pile && selected_.isEmpty())) {
    // A group without an entry counts as collapsed, so the first tap stores false and opens it.
    // The right side is evaluated before the left in an assignment, so value() still sees the
    // entry missing; otherwise operator[] would have inserted false first.
    collapsed_[group] = !collapsed_.value(group, true);
    regroupAll();
    return;
  }
  if (kind == NotificationListModel::RowKind::pile) {
    // While selecting, a pile is not opened: its messages are added to the selection. Tapping it
    // again does not take them out.
    longPressRow(type, row);
    return;
  }
  const QString id = t->model()->messageAt(row)->messageId;
  if (!selected_.isEmpty()) {
    // remove does the test and the unselecting in one step: true means the id was selected, false
    // means it has to be added.
    if (selected_.remove(id)) {
      if (selected_.isEmpty()) selectAllBox()->setChecked(false);
    } else {
      selected_.insert(id);
    }
    selectionChanged({id});
    return;
  }
  controller_->readNotification(id);
  // A wide screen needs no sheet, since its detail pane is filled by loadDetail when the selected
  // id changes.
  if (!isWideScreen_) NotificationAlertSheets::openAlertSheet(sheetHost(), controller_, type);
}

// Only adds to the selection. Headers and rows out of range are ignored, and a pile brings in all
// the messages of its group.
void NotificationView::longPressRow(int type, int row) {
  NotificationTab* t = tab(type);
  if (row < 0 || row >= t->model()->rowCount()) return;
  const auto kind = t->model()->kindAt(row);
  if (kind == NotificationListModel::RowKind::header) return;
  QSet<QString> changed;
  if (kind == NotificationListModel::RowKind::pile) {
    for (const auto& message : t->model()->groupMessagesAt(row)) changed.insert(message->messageId);
  } else {
    changed.insert(t->model()->messageAt(row)->messageId);
  }
  // Leaves only the newly selected ids. With a pile of a, b and c and b already selected, a and c
  // are added and repainted.
  changed -= selected_;
  selected_ |= changed;
  selectionChanged(changed);
}

void NotificationView::swipeRow(int type, int row) {
  NotificationTab* t = tab(type);
  if (row < 0 || row >= t->model()->rowCount() || t->model()->kindAt(row) == NotificationListModel::RowKind::header)
    return;
  const auto message = t->model()->messageAt(row);
  // Both ids are read before the dialog opens. The list may be regrouped while it waits, and the
  // row number could then belong to another message.
  const QString id = message->messageId;
  const qint64 notificationId = NotificationController::notificationId(*message);
  const AppLocalizations texts = notificationTexts();
  QPointer<NotificationView> self(this);
  auto* dialog = reactive::MessageDialog::confirmDelete(
      window(), QStringLiteral("Are you sure?"), QString(), texts.delete_().toUpper(), texts.cancel().toUpper(),
      [self, type, id, notificationId](bool confirmed) {
        // The answer comes later, when the view may already be gone; the QPointer is null in that
        // case.
        if (!self) return;
        // The row stays unless DELETE itself is chosen.
        if (!confirmed) {
          self->tab(type)->list()->resetSwipe();
          return;
        }
        // The message is removed by its message id first, and the call with the notification id
        // follows as a detached task, so the screen does not wait for it.
        self->controller_->deleteNotification(id);
        startDetached(self->controller_->deleteAlertNotification(notificationId));
        // Written through the observed value, so a change also reaches the subscription that moves
        // the arrow and reloads the pane of this tab.
        if (type == 1) self->controller_->selectedAlertId = 0;
        else self->controller_->selectedReportId = 0;
        self->updateSelectionBar();
      });
  dialog->setObjectName(QStringLiteral("swipeDeleteDialog"));
}

void NotificationView::askDeleteSelected() {
  const AppLocalizations texts = notificationTexts();
  QPointer<NotificationView> self(this);
  auto* dialog = reactive::MessageDialog::confirmDelete(
      window(), QString(), QStringLiteral("Do you want to proceed with the removal of all selected notifications?"),
      texts.delete_().toUpper(), texts.cancel().toUpper(), [self](bool confirmed) {
        if (self && confirmed) self->deleteSelected();
      });
  dialog->setObjectName(QStringLiteral("deleteSelectedDialog"));
  dialog->setIcon(IconFont::pixmap(kInboxDeleteIcon, 40, dialog->palette().color(QPalette::WindowText),
                                   dialog->devicePixelRatioF()),
                  20);
}

// The numeric ids have to be gathered while the controller still holds the messages, since they
// are read from them. The selection is copied because a messagesRemoved signal during the deletion
// runs unlist, which changes selected_.
void NotificationView::deleteSelected() {
  QList<qint64> ids;
  const QSet<QString> chosen = selected_;
  for (const auto& message : controller_->notifications())
    if (chosen.contains(message->messageId)) ids.append(NotificationController::notificationId(*message));
  controller_->deleteNotifications(chosen);
  startDetached(controller_->deleteAllAlertNotification(ids));
  selected_.clear();
  selectAllBox()->setChecked(false);
  updateSelectionBar();
}

void NotificationView::back() {
  reactive::Navigator* navigator = appNavigator();
  if (!navigator) return;
  // Only a flag that is present and false replaces this page with the modules page. Without a
  // flag, or with true, the navigator goes back.
  if (fromForeground_ && !*fromForeground_) navigator->replace(makeModulesPage());
  else navigator->back(true);
}

void NotificationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateWide();
}

void NotificationView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateWide();
  if (!shown_) {
    // Set before the call, because runLetFocus does nothing until the view has been shown. Later
    // show events skip this part.
    shown_ = true;
    runLetFocus();
  }
}

// Queued, so that retranslate reads the palette and locale after the current event has been
// handled, and the palette it sets on the checkbox is not changed in the middle of that.
void NotificationView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::PaletteChange)
    QMetaObject::invokeMethod(this, &NotificationView::retranslate, Qt::QueuedConnection);
}

void NotificationView::retranslate() {
  titleRow_->retranslate(palette());
  showStatus();
}

void NotificationView::updateWide() {
  // Once wide, the screen keeps its wide layout until it is opened again.
  if (isWideScreen_ || !window() || window()->width() < kWideWidth) return;
  // Must be set before the loop: loadDetail returns early on a screen that is not wide.
  isWideScreen_ = true;
  for (NotificationTab* t : tabs_) {
    t->detail()->show();
    t->model()->setArrowId(t->type() == 1 ? controller_->selectedAlertId() : controller_->selectedReportId(), true);
    loadDetail(t->type());
  }
}

// The arrow is updated at any width, but the alert is fetched only when the pane is in use.
// Several requests may be under way for one tab, so each gets a number.
void NotificationView::loadDetail(int type) {
  NotificationTab* t = tab(type);
  t->model()->setArrowId(type == 1 ? controller_->selectedAlertId() : controller_->selectedReportId(), isWideScreen_);
  if (!isWideScreen_) return;
  const int request = t->nextDetailRequest();
  QPointer<NotificationView> self(this);
  const auto controller = controller_;
  // The lambda captures nothing and takes its values as parameters, which a coroutine copies into
  // its own frame. Captures would live in the temporary lambda object, which is gone by the time
  // the coroutine resumes.
  startDetached([](QPointer<NotificationView> self, std::shared_ptr<NotificationController> controller, int type,
                   int request) -> QCoro::Task<> {
    QList<std::shared_ptr<UserAlertNotificationListModel>> alerts;
    try {
      alerts = co_await controller->getNotification(type);
    } catch (const std::exception&) {
      // The pane shows nothing for an alert that cannot be fetched.
    }
    // Checked after the wait, when the view may be gone or a newer request made. If request 5
    // starts before the answer to 4 arrives, 4 is dropped here and cannot overwrite the newer
    // card.
    if (!self || !self->tab(type)->isLatestDetailRequest(request)) co_return;
    // Only the first alert is shown. An empty answer and a failed fetch both lead to the empty
    // pane, so the old card does not stay beside another selection.
    self->tab(type)->showDetail(alerts.isEmpty() ? nullptr : new UserAlertCard(alerts.first(), true));
  }(self, controller, type, request));
}

QWidget* NotificationView::sheetHost() { return page_ ? static_cast<QWidget*>(page_) : window(); }

void NotificationView::runLetFocus() {
  // Narrow screens only, once when the screen opens and after each load; never on a repaint.
  if (isWideScreen_ || focusRunning_ || !shown_) return;
  // Set before the task starts, because a coroutine can run to its end within this call. Setting
  // it afterwards would then leave it true and block later runs.
  focusRunning_ = true;
  QPointer<NotificationView> self(this);
  startDetached(
      [](QPointer<NotificationView> self, std::shared_ptr<NotificationController> controller) -> QCoro::Task<> {
        QList<std::shared_ptr<UserAlertNotificationListModel>> alerts;
        try {
          alerts = co_await controller->letFocus();
        } catch (const std::exception&) {
        }
        if (!self) co_return;
        // Reached after a failure as well, since the exception is caught above, so a failed
        // attempt does not block the next one.
        self->focusRunning_ = false;
        // An empty or failed answer opens no sheet.
        if (!alerts.isEmpty()) NotificationAlertSheets::openFocusSheet(self->sheetHost(), alerts.first());
      }(self, controller_));
}
