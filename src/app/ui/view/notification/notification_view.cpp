#include "app/ui/view/notification/notification_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/view/notification/notification_delete_badge.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_row_delegate.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "app/ui/widget/app_bar.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"
#include "ui/bottom_sheet.h"

namespace {

constexpr char32_t kInboxSyncIcon = 0xE627;  // sync
constexpr char32_t kInboxAlertsIcon = 0xEBD1;  // browse_gallery
constexpr char32_t kInboxReportsIcon = 0xE26B;  // bar_chart
constexpr char32_t kInboxDeleteIcon = 0xE872;  // delete
// Both alert sheets take three quarters of the window's height, loading or loaded.
constexpr qreal kAlertSheetShare = 0.75;

AppLocalizations notificationTexts() { return AppLocalizations(QLocale().name()); }

QLabel* choiceLabel(const QString& text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPixelSize(9);
  label->setFont(font);
  return label;
}

QComboBox* choiceBox(const char* name, const QList<std::pair<QString, int>>& items) {
  auto* box = new QComboBox;
  box->setObjectName(QLatin1String(name));
  QFont font = box->font();
  font.setPixelSize(9);
  box->setFont(font);
  for (const auto& [text, value] : items) box->addItem(text, value);
  return box;
}

QWidget* centredBusy() {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  auto* bar = new QProgressBar;
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(120, 6);
  layout->addWidget(bar, 0, Qt::AlignCenter);
  return holder;
}

// The tab icon with its red unread counter.
QIcon badgedIcon(char32_t code, int count, const QColor& colour) {
  const qreal ratio = 2.0;
  QPixmap pixmap = IconFont::pixmap(code, 28, colour, ratio);
  if (count > 0) {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    const QString text = count > 999 ? QStringLiteral("999+") : QString::number(count);
    const int w = std::max(14, QFontMetrics(font).horizontalAdvance(text) + 5);
    const QRect circle(28 - w, 0, w, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawRoundedRect(circle, 7, 7);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, text);
  }
  return QIcon(pixmap);
}

QList<std::shared_ptr<AppRemoteMessageModel>> messagesOfType(const QList<std::shared_ptr<AppRemoteMessageModel>>& all,
                                                             int type) {
  QList<std::shared_ptr<AppRemoteMessageModel>> out;
  for (const auto& message : all)
    if (NotificationController::messageType(*message) == type) out.append(message);
  return out;
}

}  // namespace

struct NotificationView::TabPage {
  int type = 1;
  QWidget* page = nullptr;
  QStackedWidget* status = nullptr;
  QLabel* message = nullptr;
  QComboBox* source = nullptr;
  QWidget* grouping = nullptr;
  QComboBox* groupChoice = nullptr;
  QLabel* total = nullptr;
  NotificationListView* list = nullptr;
  NotificationListModel* model = nullptr;
  QScrollArea* detail = nullptr;
  UserAlertCard* card = nullptr;
  int detailRequest = 0;
  // Shown since the screen opened: only then do its messages join the listed ids.
  bool shown = false;
};

NotificationView::NotificationView(reactive::Page* page, int type, std::optional<bool> fromForegroundNotification,
                                   std::shared_ptr<NotificationController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), type_(type), fromForeground_(fromForegroundNotification),
      clock_(&GroupingClock::current), appBar_(new AppBar(QString(), page, false)), title_(new QLabel),
      selectAllLabel_(new QLabel(QStringLiteral("Select All"))), selectAllBox_(new QCheckBox),
      deleteBadge_(new NotificationDeleteBadge), sync_(new QToolButton), turning_(new QVariantAnimation(this)),
      tabBar_(new QTabBar), pages_(new QStackedWidget), tabs_(std::make_unique<std::array<TabPage, 2>>()) {
  setObjectName(QStringLiteral("notificationView"));

  // Back leaves by the route's flag, not by the bar's default.
  disconnect(appBar_->backButton(), &QToolButton::clicked, appBar_, nullptr);
  connect(appBar_->backButton(), &QToolButton::clicked, this, &NotificationView::back);
  auto* titleRow = new QWidget;
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  title_->setObjectName(QStringLiteral("notificationTitle"));
  QFont titleFont = title_->font();
  titleFont.setPixelSize(20);
  title_->setFont(titleFont);
  titleLayout->addWidget(title_);
  titleLayout->addStretch(1);
  selectAllLabel_->setObjectName(QStringLiteral("notificationSelectAllText"));
  QFont small = selectAllLabel_->font();
  small.setPixelSize(12);
  selectAllLabel_->setFont(small);
  selectAllBox_->setObjectName(QStringLiteral("notificationSelectAll"));
  titleLayout->addWidget(selectAllLabel_);
  titleLayout->addWidget(selectAllBox_);
  titleLayout->addWidget(deleteBadge_);
  appBar_->setTitleWidget(titleRow);
  connect(selectAllBox_, &QCheckBox::clicked, this, &NotificationView::setSelectAll);
  connect(deleteBadge_, &QToolButton::clicked, this, &NotificationView::askDeleteSelected);

  sync_->setObjectName(QStringLiteral("notificationSync"));
  sync_->setAutoRaise(true);
  sync_->setToolTip(QStringLiteral("Sync all notifications with server"));
  sync_->setIconSize(QSize(24, 24));
  sync_->setIcon(IconFont::themedIcon(kInboxSyncIcon));
  appBar_->addAction(sync_);
  connect(sync_, &QToolButton::clicked, this, [this] { startDetached(controller_->syncNotifications()); });
  turning_->setStartValue(0.0);
  turning_->setEndValue(360.0);
  turning_->setDuration(1000);
  turning_->setLoopCount(-1);
  connect(turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    QPixmap icon = IconFont::pixmap(kInboxSyncIcon, 24, palette().color(QPalette::WindowText), devicePixelRatioF());
    sync_->setIcon(QIcon(icon.transformed(QTransform().rotate(-angle.toDouble()), Qt::SmoothTransformation)));
  });

  tabBar_->setObjectName(QStringLiteral("notificationTabs"));
  tabBar_->setExpanding(true);
  tabBar_->setIconSize(QSize(28, 28));
  tabBar_->addTab(QString());
  tabBar_->addTab(QString());
  (*tabs_)[0].type = 1;
  (*tabs_)[1].type = 2;
  for (TabPage& t : *tabs_) buildTab(t);
  tabBar_->setCurrentIndex(type == 1 ? 0 : 1);
  pages_->setCurrentIndex(tabBar_->currentIndex());
  (*tabs_)[tabBar_->currentIndex()].shown = true;
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    pages_->setCurrentIndex(index);
    (*tabs_)[index].shown = true;
    listTab((*tabs_)[index].type);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addWidget(tabBar_);
  layout->addWidget(pages_, 1);

  connect(controller_.get(), &NotificationController::notificationsReset, this, [this] {
    regroupAll();
    updateTabs();
  });
  connect(controller_.get(), &NotificationController::messageChanged, this, [this](const QString& id) {
    for (TabPage& t : *tabs_) t.model->messagesChanged({id});
    updateTabs();
  });
  connect(controller_.get(), &NotificationController::messagesRemoved, this, [this] {
    regroupAll();
    updateTabs();
  });
  controller_->status.subscribe(this, [this](const LoadStatus&) {
    showStatus();
    runLetFocus();
  });
  controller_->selectedAlertId.subscribe(this, [this](const qint64&) { loadDetail(1); });
  controller_->selectedReportId.subscribe(this, [this](const qint64&) { loadDetail(2); });
  controller_->isSyncing.subscribe(this, [this](const bool&) { updateSelectionBar(); });

  retranslate();
  regroupAll();
  updateSelectionBar();
}

NotificationView::~NotificationView() = default;

void NotificationView::buildTab(TabPage& t) {
  t.page = new QWidget;
  t.page->setObjectName(QStringLiteral("notificationTab%1").arg(t.type));
  t.status = new QStackedWidget;
  t.message = new QLabel;
  t.message->setObjectName(QStringLiteral("notificationStatus%1").arg(t.type));
  t.message->setAlignment(Qt::AlignCenter);
  QFont messageFont = t.message->font();
  messageFont.setPixelSize(14);
  t.message->setFont(messageFont);
  t.message->setWordWrap(true);

  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(4, 4, 4, 4);
  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout;
  t.source = choiceBox("notificationSource", {{QStringLiteral("USER"), int(NotificationUserType::user)},
                                              {QStringLiteral("ADMIN"), int(NotificationUserType::admin)}});
  header->addWidget(t.source);
  t.grouping = new QWidget;
  auto* groupingLayout = new QHBoxLayout(t.grouping);
  groupingLayout->setContentsMargins(0, 0, 0, 0);
  groupingLayout->addWidget(choiceLabel(QStringLiteral("|")));
  groupingLayout->addWidget(choiceLabel(QStringLiteral("GROUP BY ")));
  QList<std::pair<QString, int>> groupings{{QStringLiteral("TIME"), int(NotificationGroupBy::time)},
                                           {QStringLiteral("ALERT TYPE"), int(NotificationGroupBy::alertType)}};
  if (t.type == 1) {
    groupings.append({QStringLiteral("INTERFACE"), int(NotificationGroupBy::interface)});
    groupings.append({QStringLiteral("DEVICE NAME"), int(NotificationGroupBy::deviceName)});
    groupings.append({QStringLiteral("DEVICE TYPE"), int(NotificationGroupBy::deviceType)});
  }
  t.groupChoice = choiceBox("notificationGroupBy", groupings);
  groupingLayout->addWidget(t.groupChoice);
  header->addWidget(t.grouping);
  header->addStretch(1);
  t.total = choiceLabel(QString());
  t.total->setObjectName(QStringLiteral("notificationTotal%1").arg(t.type));
  header->addWidget(t.total);
  leftLayout->addLayout(header);
  t.list = new NotificationListView;
  t.model = new NotificationListModel(t.list);
  t.model->setSelection(&selected_);
  t.list->setModel(t.model);
  t.list->setItemDelegate(new NotificationRowDelegate(t.list));
  leftLayout->addWidget(t.list, 1);
  columns->addWidget(left, 1);

  t.detail = new QScrollArea;
  t.detail->setObjectName(QStringLiteral("notificationDetail%1").arg(t.type));
  t.detail->setWidgetResizable(true);
  t.detail->setFrameShape(QFrame::StyledPanel);
  t.detail->hide();
  columns->addWidget(t.detail, 2);

  t.status->addWidget(centredBusy());
  t.status->addWidget(t.message);
  t.status->addWidget(content);
  auto* pageLayout = new QVBoxLayout(t.page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(t.status);
  pages_->addWidget(t.page);

  const int type = t.type;
  connect(t.source, &QComboBox::activated, this,
          [this, type](int i) { setUserType(NotificationUserType(tab(type).source->itemData(i).toInt())); });
  connect(t.groupChoice, &QComboBox::activated, this,
          [this, type](int i) { setGroupBy(NotificationGroupBy(tab(type).groupChoice->itemData(i).toInt())); });
  connect(t.list, &NotificationListView::tapped, this, [this, type](int row) { tapRow(type, row); });
  connect(t.list, &NotificationListView::longPressed, this, [this, type](int row) { longPressRow(type, row); });
  connect(t.list, &NotificationListView::swiped, this, [this, type](int row) { swipeRow(type, row); });
}

NotificationView::TabPage& NotificationView::tab(int type) const { return (*tabs_)[type == 1 ? 0 : 1]; }
NotificationListView* NotificationView::list(int type) const { return tab(type).list; }
NotificationListModel* NotificationView::model(int type) const { return tab(type).model; }
QLabel* NotificationView::totalLabel(int type) const { return tab(type).total; }
QLabel* NotificationView::statusText(int type) const { return tab(type).message; }
QComboBox* NotificationView::sourceChoice(int type) const { return tab(type).source; }
QComboBox* NotificationView::groupChoice(int type) const { return tab(type).groupChoice; }
QScrollArea* NotificationView::detailPane(int type) const { return tab(type).detail; }
UserAlertCard* NotificationView::detailCard(int type) const { return tab(type).card; }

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

bool NotificationView::isSyncTurning() const { return turning_->state() == QAbstractAnimation::Running; }

void NotificationView::showStatus() {
  const LoadStatus status = controller_->status();
  const AppLocalizations texts = notificationTexts();
  for (TabPage& t : *tabs_) {
    switch (status.kind) {
      case LoadStatus::Kind::loading: t.status->setCurrentIndex(0); break;
      case LoadStatus::Kind::empty:
        t.message->setText(t.type == 1 ? texts.noAlerts() : texts.noReports());
        t.status->setCurrentIndex(1);
        break;
      case LoadStatus::Kind::error:
        t.message->setText(status.message);
        t.status->setCurrentIndex(1);
        break;
      case LoadStatus::Kind::success:
        t.status->setCurrentIndex(2);
        listTab(t.type);
        break;
    }
  }
  updateTabs();
}

void NotificationView::regroupAll() {
  regroup(1);
  regroup(2);
}

void NotificationView::regroup(int type) {
  TabPage& t = tab(type);
  const auto messages = messagesOfType(controller_->notifications(), type);
  const QString source = userType_ == NotificationUserType::admin ? QStringLiteral("8") : QStringLiteral("2");
  int total = 0;
  for (const auto& message : messages) {
    if (AppRemoteMessageModelBox::dataTextOf(*message, QLatin1String("alert_source_id")) == source) ++total;
  }
  t.total->setText(QStringLiteral("TOTAL : %1").arg(total));
  listTab(type);
  t.model->setGroups(categorizeTimeNotifications(messages, userType_, groupBy_, collapsed_, clock_()), collapsed_);
  t.list->resetSwipe();
  t.source->setCurrentIndex(t.source->findData(int(userType_)));
  t.grouping->setVisible(userType_ == NotificationUserType::user);
  // The Reports tab has no device groupings: it shows TIME while keeping the chosen grouping.
  const int shown = t.groupChoice->findData(int(groupBy_));
  t.groupChoice->setCurrentIndex(shown >= 0 ? shown : 0);
  t.model->setArrowId(type == 1 ? controller_->selectedAlertId() : controller_->selectedReportId(), isWideScreen_);
}

void NotificationView::listTab(int type) {
  const TabPage& t = tab(type);
  if (!t.shown || controller_->status().kind != LoadStatus::Kind::success) return;
  for (const auto& message : messagesOfType(controller_->notifications(), type)) listed_.insert(message->messageId);
}

void NotificationView::updateTabs() {
  const AppLocalizations texts = notificationTexts();
  const QColor colour = palette().color(QPalette::WindowText);
  tabBar_->setTabText(0, texts.alerts());
  tabBar_->setTabText(1, texts.reports());
  tabBar_->setTabIcon(0, badgedIcon(kInboxAlertsIcon, unViewedCount(1), colour));
  tabBar_->setTabIcon(1, badgedIcon(kInboxReportsIcon, unViewedCount(2), colour));
}

void NotificationView::updateSelectionBar() {
  const bool selecting = !selected_.isEmpty();
  selectAllLabel_->setVisible(selecting);
  selectAllBox_->setVisible(selecting);
  deleteBadge_->setVisible(selecting);
  deleteBadge_->setCount(int(selected_.size()));
  sync_->setVisible(!selecting);
  if (controller_->isSyncing()) {
    if (turning_->state() != QAbstractAnimation::Running) turning_->start();
  } else if (turning_->state() == QAbstractAnimation::Running) {
    turning_->stop();
    sync_->setIcon(IconFont::themedIcon(kInboxSyncIcon));
  }
}

void NotificationView::selectionChanged(const QSet<QString>& changed) {
  for (TabPage& t : *tabs_) t.model->messagesChanged(changed);
  updateSelectionBar();
}

void NotificationView::setUserType(NotificationUserType userType) {
  userType_ = userType;
  regroupAll();
}

void NotificationView::setGroupBy(NotificationGroupBy groupBy) {
  groupBy_ = groupBy;
  regroupAll();
}

void NotificationView::setSelectAll(bool checked) {
  QSet<QString> changed = checked ? listed_ - selected_ : selected_;
  if (checked)
    selected_ |= listed_;
  else
    selected_.clear();
  selectAllBox_->setChecked(checked);
  selectionChanged(changed);
}

void NotificationView::tapRow(int type, int row) {
  TabPage& t = tab(type);
  if (row < 0 || row >= t.model->rowCount()) return;
  const auto kind = t.model->kindAt(row);
  const QString group = t.model->groupAt(row).name;
  if (kind == NotificationListModel::RowKind::header ||
      (kind == NotificationListModel::RowKind::pile && selected_.isEmpty())) {
    collapsed_[group] = !collapsed_.value(group, true);
    regroupAll();
    return;
  }
  if (kind == NotificationListModel::RowKind::pile) {
    longPressRow(type, row);
    return;
  }
  const QString id = t.model->messageAt(row)->messageId;
  if (!selected_.isEmpty()) {
    if (selected_.remove(id)) {
      if (selected_.isEmpty()) selectAllBox_->setChecked(false);
    } else {
      selected_.insert(id);
    }
    selectionChanged({id});
    return;
  }
  controller_->readNotification(id);
  if (!isWideScreen_) openSheet(type);
}

void NotificationView::longPressRow(int type, int row) {
  TabPage& t = tab(type);
  if (row < 0 || row >= t.model->rowCount()) return;
  const auto kind = t.model->kindAt(row);
  if (kind == NotificationListModel::RowKind::header) return;
  QSet<QString> changed;
  if (kind == NotificationListModel::RowKind::pile) {
    for (const auto& message : t.model->groupMessagesAt(row)) changed.insert(message->messageId);
  } else {
    changed.insert(t.model->messageAt(row)->messageId);
  }
  changed -= selected_;
  selected_ |= changed;
  selectionChanged(changed);
}

void NotificationView::swipeRow(int type, int row) {
  TabPage& t = tab(type);
  if (row < 0 || row >= t.model->rowCount() || t.model->kindAt(row) == NotificationListModel::RowKind::header) return;
  const auto message = t.model->messageAt(row);
  const QString id = message->messageId;
  const qint64 notificationId = NotificationController::notificationId(*message);
  const AppLocalizations texts = notificationTexts();
  QPointer<NotificationView> self(this);
  auto* dialog = reactive::MessageDialog::confirm(
      window(), QStringLiteral("Are you sure?"), QString(), texts.delete_().toUpper(), texts.cancel().toUpper(),
      [self, type, id, notificationId](bool confirmed) {
        if (!self) return;
        if (!confirmed) {
          self->tab(type).list->resetSwipe();
          return;
        }
        self->selected_.remove(id);
        self->listed_.remove(id);
        self->controller_->deleteNotification(id);
        startDetached(self->controller_->deleteAlertNotification(notificationId));
        if (type == 1)
          self->controller_->selectedAlertId = 0;
        else
          self->controller_->selectedReportId = 0;
        self->updateSelectionBar();
      });
  dialog->setObjectName(QStringLiteral("swipeDeleteDialog"));
}

void NotificationView::askDeleteSelected() {
  const AppLocalizations texts = notificationTexts();
  QPointer<NotificationView> self(this);
  auto* dialog = reactive::MessageDialog::confirm(
      window(), QString(), QStringLiteral("Do you want to proceed with the removal of all selected notifications?"),
      texts.delete_().toUpper(), texts.cancel().toUpper(), [self](bool confirmed) {
        if (self && confirmed) self->deleteSelected();
      });
  dialog->setObjectName(QStringLiteral("deleteSelectedDialog"));
  dialog->setIcon(IconFont::pixmap(kInboxDeleteIcon, 40, dialog->palette().color(QPalette::WindowText),
                                   dialog->devicePixelRatioF()),
                  20);
}

void NotificationView::deleteSelected() {
  QList<qint64> ids;
  const QSet<QString> chosen = selected_;
  for (const auto& message : controller_->notifications())
    if (chosen.contains(message->messageId)) ids.append(NotificationController::notificationId(*message));
  controller_->deleteNotifications(chosen);
  startDetached(controller_->deleteAllAlertNotification(ids));
  listed_ -= chosen;
  selected_.clear();
  selectAllBox_->setChecked(false);
  updateSelectionBar();
}

void NotificationView::back() {
  reactive::Navigator* navigator = appNavigator();
  if (!navigator) return;
  if (fromForeground_ && !*fromForeground_)
    navigator->replace(makeModulesPage());
  else
    navigator->back(true);
}

void NotificationView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateWide();
}

void NotificationView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateWide();
  if (!shown_) {
    shown_ = true;
    runLetFocus();
  }
}

void NotificationView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange ||
      event->type() == QEvent::PaletteChange)
    QMetaObject::invokeMethod(this, &NotificationView::retranslate, Qt::QueuedConnection);
}

void NotificationView::retranslate() {
  title_->setText(notificationTexts().notifications());
  // The style draws a box's frame from the window colour, which vanishes on a dark bar: frame it
  // in the text colour instead, after every change of theme.
  QPalette box = selectAllBox_->palette();
  const QPalette& page = palette();
  box.setColor(QPalette::Window, page.color(QPalette::WindowText));
  box.setColor(QPalette::Base, page.color(QPalette::Window));
  box.setColor(QPalette::Text, page.color(QPalette::WindowText));
  selectAllBox_->setPalette(box);
  showStatus();
}

void NotificationView::updateWide() {
  // Once wide, the screen keeps its wide layout until it is opened again.
  if (isWideScreen_ || !window() || window()->width() < kWideWidth) return;
  isWideScreen_ = true;
  for (TabPage& t : *tabs_) {
    t.detail->show();
    t.model->setArrowId(t.type == 1 ? controller_->selectedAlertId() : controller_->selectedReportId(), true);
    loadDetail(t.type);
  }
}

void NotificationView::loadDetail(int type) {
  TabPage& t = tab(type);
  t.model->setArrowId(type == 1 ? controller_->selectedAlertId() : controller_->selectedReportId(), isWideScreen_);
  if (!isWideScreen_) return;
  const int request = ++t.detailRequest;
  QPointer<NotificationView> self(this);
  const auto controller = controller_;
  startDetached([](QPointer<NotificationView> self, std::shared_ptr<NotificationController> controller, int type,
                   int request) -> QCoro::Task<> {
    QList<std::shared_ptr<UserAlertNotificationListModel>> alerts;
    try {
      alerts = co_await controller->getNotification(type);
    } catch (const std::exception&) {
      // The pane shows nothing for an alert that cannot be fetched.
    }
    if (!self || self->tab(type).detailRequest != request) co_return;
    TabPage& page = self->tab(type);
    page.card = alerts.isEmpty() ? nullptr : new UserAlertCard(alerts.first(), true);
    QWidget* shown = page.card;
    if (!shown) {
      shown = new QWidget;
      shown->setObjectName(QStringLiteral("emptyAlertCard"));
    }
    page.detail->setWidget(shown);
  }(self, controller, type, request));
}

void NotificationView::openSheet(int type) {
  // The sheet shows the tapped message's alert (its tab's selection): the desktop focuses nothing.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("alertSheet"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(centredBusy());
  ui::BottomSheet* sheet = ui::BottomSheet::open(window(), content, kAlertSheetShare);
  QPointer<QWidget> holder(content);
  QPointer<ui::BottomSheet> sheetGuard(sheet);
  startDetached([](QPointer<QWidget> holder, QPointer<ui::BottomSheet> sheet,
                   std::shared_ptr<NotificationController> controller, int type) -> QCoro::Task<> {
    QList<std::shared_ptr<UserAlertNotificationListModel>> alerts;
    try {
      alerts = co_await controller->getNotification(type);
    } catch (const std::exception&) {
    }
    if (!holder) co_return;
    QLayoutItem* busy = holder->layout()->takeAt(0);
    if (busy) {
      delete busy->widget();
      delete busy;
    }
    if (alerts.isEmpty()) co_return;
    auto* card = new UserAlertCard(alerts.first(), false);
    QObject::connect(card, &UserAlertCard::closeRequested, holder, [sheet] {
      if (sheet) sheet->close();
    });
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(card);
    holder->layout()->addWidget(scroll);
  }(holder, sheetGuard, controller_, type));
}

void NotificationView::runLetFocus() {
  // Narrow screens only, once when the screen opens and after each load; never on a repaint.
  if (isWideScreen_ || focusRunning_ || !shown_) return;
  focusRunning_ = true;
  QPointer<NotificationView> self(this);
  startDetached([](QPointer<NotificationView> self, std::shared_ptr<NotificationController> controller) -> QCoro::Task<> {
    QList<std::shared_ptr<UserAlertNotificationListModel>> alerts;
    try {
      alerts = co_await controller->letFocus();
    } catch (const std::exception&) {
    }
    if (!self) co_return;
    self->focusRunning_ = false;
    if (!alerts.isEmpty()) self->openFocusSheet(alerts.first());
  }(self, controller_));
}

void NotificationView::openFocusSheet(std::shared_ptr<UserAlertNotificationListModel> alert) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("focusSheet"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new UserAlertCard(std::move(alert), false);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(card);
  layout->addWidget(scroll);
  ui::BottomSheet* sheet = ui::BottomSheet::open(window(), content, kAlertSheetShare);
  connect(card, &UserAlertCard::closeRequested, sheet, &QWidget::close);
}
