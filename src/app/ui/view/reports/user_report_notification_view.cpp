#include "app/ui/view/reports/user_report_notification_view.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/ui/view/reports/user_report_card.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_grid_columns.h"
#include "app/ui/widget/user_report_notification_ui_loading_animation.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "ui/lazy_item_grid.h"

namespace {

QLabel* reportGridMessage() {
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("reportsMessage"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(14);
  label->setFont(font);
  return label;
}

}  // namespace

UserReportNotificationView::UserReportNotificationView(const QString& title, int mode, int moduleId,
                                                       FrequencySpecialType frequencySpecialType, QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<UserNotificationController>({})),
      moduleId_(moduleId),
      frequencySpecialType_(frequencySpecialType),
      appBar_(new AppBar(title, this, mode == 2)),
      body_(new QStackedWidget),
      loading_(new UserReportNotificationUiLoadingAnimation),
      message_(reportGridMessage()),
      grid_(new ui::LazyItemGrid) {
  setObjectName(QLatin1String(kRouteName));
  ownController<UserNotificationController>();
  // The route arguments stay readable, as on every page opened with arguments.
  setProperty("title", title);
  setProperty("mode", mode);
  setProperty("moduleId", moduleId);
  setProperty("frequencySpecialType", enumText(frequencySpecialType));
  if (mode != 2) {
    // Back answers "refresh", so the opener reloads what a deletion changed.
    QToolButton* back = appBar_->backButton();
    disconnect(back, &QToolButton::clicked, appBar_, nullptr);
    connect(back, &QToolButton::clicked, this, [] {
      if (reactive::Navigator* navigator = appNavigator()) navigator->back(QStringLiteral("refresh"));
    });
  }
  grid_->setObjectName(QStringLiteral("reportGrid"));
  grid_->setSpacing(4);
  grid_->setItemHeight(UserReportCard::kHeight);
  grid_->setColumnsForWidth(columnCountForWidth);
  auto* loadingBox = new QWidget;
  auto* loadingColumn = new QVBoxLayout(loadingBox);
  loadingColumn->setContentsMargins(0, 0, 0, 0);
  loadingColumn->addWidget(loading_, 0, Qt::AlignTop);
  body_->addWidget(loadingBox);
  body_->addWidget(message_);
  body_->addWidget(grid_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(body_, 1);
  controller_->status.subscribe(this, [this](const LoadStatus& status) {
    refresh();
    if (status.kind != LoadStatus::Kind::loading) focusReport();
  });
  controller_->userNotificationList.subscribe(this, [this](const auto&) { refresh(); });
  refresh();
  focusReport();
}

QList<UserReportCard*> UserReportNotificationView::cards() const {
  QList<UserReportCard*> built;
  for (QWidget* card : grid_->items()) built.append(static_cast<UserReportCard*>(card));
  return built;
}

int UserReportNotificationView::columns() const { return grid_->columns(); }

void UserReportNotificationView::changeEvent(QEvent* event) {
  reactive::Page::changeEvent(event);
  // Cards draw in the theme, language and direction they were made in: they are made again, once.
  const auto type = event->type();
  if (type != QEvent::PaletteChange && type != QEvent::LanguageChange && type != QEvent::LocaleChange &&
      type != QEvent::LayoutDirectionChange)
    return;
  if (std::exchange(remakePending_, true)) return;
  QMetaObject::invokeMethod(this, [this] {
    remakePending_ = false;
    refresh();
  }, Qt::QueuedConnection);
}

void UserReportNotificationView::refresh() {
  const LoadStatus status = controller_->status();
  using Kind = LoadStatus::Kind;
  if (status.kind == Kind::loading) {
    body_->setCurrentIndex(0);
    return;
  }
  if (status.kind != Kind::success) {
    message_->setText(status.kind == Kind::empty ? AppLocalizations(QLocale().name()).noReports() : status.message);
    body_->setCurrentIndex(1);
    return;
  }
  reports_.clear();
  for (const auto& record : controller_->userNotificationList())
    if (record->moduleId == moduleId_ && record->frequencySpecialType == frequencySpecialType_) reports_.append(record);
  body_->setCurrentIndex(2);
  grid_->setItems(int(reports_.size()), grid_->columns(),
                  [this](int i) -> QWidget* { return new UserReportCard(reports_.at(i), controller_); });
}

void UserReportNotificationView::focusReport() {
  // One question at a time: two would both find the message before either clears its focus.
  if (focusing_) return;
  focusing_ = true;
  QPointer<UserReportNotificationView> self(this);
  startDetached([](QPointer<UserReportNotificationView> view,
                   std::shared_ptr<UserNotificationController> controller) -> QCoro::Task<> {
    QList<std::shared_ptr<UserNotificationModel>> focused;
    try {
      focused = co_await controller->letFocus();
    } catch (const std::exception&) {
      // A failed fetch keeps the message focused for the next load.
    }
    // The view may have closed during the fetch; the controller is kept alive by the capture.
    if (view) view->focusing_ = false;
    if (!view || focused.isEmpty()) co_return;
    const auto report = focused.first();
    QTimer::singleShot(0, view, [view, report] {
      if (view) view->showFocused(report);
    });
  }(self, controller_));
}

void UserReportNotificationView::showFocused(std::shared_ptr<UserNotificationModel> report) {
  auto* dialog = new QDialog(window());
  dialog->setObjectName(QStringLiteral("focusedReportDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(new UserReportCard(std::move(report), controller_));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll);
  dialog->resize(std::max(200, window()->width() - 10), 400);
  dialog->open();
}
