/*
 * Shows the controller's reports for one module and frequency type and follows later changes. A
 * new load status or list leads to refresh, which filters the records and gives the grid a
 * function that builds a card by index. Each status other than loading also runs focusReport,
 * which asks the controller for reports to bring forward and passes the first to showFocused.
 */
#include "app/ui/view/reports/user_report_notification_view.h"

#include <QDialog>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/core/controller/detached_task.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/ui/view/reports/user_report_card.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/report_grid_body.h"
#include "app/ui/widget/user_report_notification_ui_loading_animation.h"
#include "ui/lazy_item_grid.h"

UserReportNotificationView::UserReportNotificationView(const QString& title, int mode, int moduleId,
                                                       FrequencySpecialType frequencySpecialType, QWidget* parent)
    : reactive::Page(parent),
      controller_(findWithArguments<UserNotificationController>({})),
      moduleId_(moduleId),
      frequencySpecialType_(frequencySpecialType),
      appBar_(new AppBar(title, this, mode == 2)),
      body_(new ReportGridBody(new UserReportNotificationUiLoadingAnimation, QStringLiteral("reportsMessage"),
                               QStringLiteral("reportGrid"), UserReportCard::kHeight)) {
  setObjectName(QLatin1String(kRouteName));
  ownController<UserNotificationController>();
  // The route arguments stay readable, as on every page opened with arguments.
  setProperty("title", title);
  setProperty("mode", mode);
  setProperty("moduleId", moduleId);
  setProperty("frequencySpecialType", enumText(frequencySpecialType));
  if (mode != 2) ReportGridBody::backAnswersRefresh(appBar_);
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
  // Fills the page from the controller's present state, without waiting for a later change.
  refresh();
  focusReport();
}

QStackedWidget* UserReportNotificationView::body() const { return body_; }
QLabel* UserReportNotificationView::messageLabel() const { return body_->messageLabel(); }
ui::LazyItemGrid* UserReportNotificationView::grid() const { return body_->grid(); }

QList<UserReportCard*> UserReportNotificationView::cards() const {
  QList<UserReportCard*> built;
  // The cast holds because the function given to the grid in refresh creates nothing but
  // UserReportCard.
  for (QWidget* card : grid()->items()) built.append(static_cast<UserReportCard*>(card));
  return built;
}

int UserReportNotificationView::columns() const { return grid()->columns(); }

void UserReportNotificationView::changeEvent(QEvent* event) {
  reactive::Page::changeEvent(event);
  body_->remakeAfter(event, [this] { refresh(); });
}

void UserReportNotificationView::refresh() {
  // When showStatus returns false, the records and the grid's items stay as they were.
  if (!body_->showStatus(controller_->status(), AppLocalizations::Key::noReports)) return;
  reports_.clear();
  for (const auto& record : controller_->userNotificationList())
    if (record->moduleId == moduleId_ && record->frequencySpecialType == frequencySpecialType_) reports_.append(record);
  // Cards are built later from reports_ by index, so the count must be renewed together with the
  // list. If 2 of 5 records match, the grid gets 2 items and asks for index 0 or 1.
  grid()->setItems(int(reports_.size()), grid()->columns(),
                   [this](int i) -> QWidget* { return new UserReportCard(reports_.at(i), controller_); });
}

void UserReportNotificationView::focusReport() {
  // One question at a time: two would both find the message before either clears its focus.
  if (focusing_) return;
  focusing_ = true;
  QPointer<UserReportNotificationView> self(this);
  // The view and controller are parameters because a coroutine copies those into its own frame.
  // Captures would belong to this temporary lambda, which is gone once the statement ends, while
  // the fetch may still be waiting.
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
    // The dialog opens from the event loop, after the coroutine has finished. With the view as
    // context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, view, [view, report] {
      if (view) view->showFocused(report);
    });
  }(self, controller_));
}

void UserReportNotificationView::showFocused(std::shared_ptr<UserNotificationModel> report) {
  // The dialog belongs to the window rather than this page, and frees itself on closing. Its card
  // shares ownership of the report and controller, so both outlast the page if needed.
  auto* dialog = new QDialog(window());
  dialog->setObjectName(QStringLiteral("focusedReportDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(new UserReportCard(std::move(report), controller_));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll);
  // A window 390 wide gives a dialog of 380, and one 150 wide gives the minimum of 200.
  dialog->resize(std::max(200, window()->width() - 10), 400);
  dialog->open();
}
