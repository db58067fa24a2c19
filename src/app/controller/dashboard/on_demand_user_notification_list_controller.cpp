/*
 * Holds a list of shared header records and refreshes the report behind each one. A list read from
 * the box is followed by a question to the server about newer entries, while a list read from the
 * server settles that question itself. Refreshing one header marks it, requests a report, records
 * the result in the boxes and puts the header back into the list. Refreshing all of them repeats
 * this one header at a time, with the count and name published as it goes.
 */
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "app/ui/widget/refresh_progress_dialog.h"
#include "reactive/container.h"

namespace {

// Fetches a report (box first) and stores it; needs nothing of the controller, which may go meanwhile.
QCoro::Task<> storeFreshReport(std::shared_ptr<DashboardRepository> reports,
                               std::shared_ptr<UserNotificationModelBox> box, qint64 userNotificationId) {
  // A failure is dropped: the header refresh that started this has not waited for it, and the
  // report is merely not stored.
  try {
    box->putData(co_await reports->getUserNotification(userNotificationId));
  } catch (const std::exception&) {
  }
}

}  // namespace

OnDemandUserNotificationListController::OnDemandUserNotificationListController(
    std::shared_ptr<DashboardRepository> repository)
    : repository(std::move(repository)),
      userNotificationModelBox(reactive::Container::instance().find<UserNotificationModelBox>()) {}

// A 401 deletes the controller mid-refresh: its dialog goes with it.
OnDemandUserNotificationListController::~OnDemandUserNotificationListController() {
  if (dialog_) dialog_->close();
}

QCoro::Task<> OnDemandUserNotificationListController::getOnDemandUserNotificationList(bool fromCache, int typeId) {
  QPointer<OnDemandUserNotificationListController> self(this);
  const auto reports = repository;
  status = LoadStatus::loading();
  QList<Header> answer;
  try {
    answer = co_await reports->getOnDemandUserNotificationList(fromCache, typeId);
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
    co_return;
  }
  if (!self) co_return;
  // A refresh cut short elsewhere may have left its mark on a shared header.
  for (const Header& header : answer) header->isRefreshing = false;
  // Read before the move below, after which the answer can no longer be asked.
  const bool empty = answer.isEmpty();
  // An empty answer replaces the list too, so the headers of an earlier load disappear; a failed
  // load has returned above and keeps them.
  onDemandNotificationList = std::move(answer);
  if (empty) {
    status = LoadStatus::empty();
    co_return;
  }
  status = LoadStatus::success();
  // The box may lag behind the server, so the server is asked; a list that has just come from the
  // server clears the mark directly.
  if (fromCache) co_await getOnDemandUserNotificationSync(typeId);
  else isSyncing = false;
}

QCoro::Task<> OnDemandUserNotificationListController::getOnDemandUserNotificationSync(int typeId) {
  QPointer<OnDemandUserNotificationListController> self(this);
  const auto reports = repository;
  try {
    const auto answer = co_await reports->getOnDemandUserNotificationSync(
        typeId, onDemandUserNotificationListModelBox->getLastNotificationId(typeId));
    if (self) isSyncing = answer.sync;
  } catch (const std::exception&) {
  }
}

// Goes through update() even when `header` is the very object already listed, because changing a
// field behind the pointer does not touch the list itself. The first match is replaced; without a
// match the list keeps its contents.
void OnDemandUserNotificationListController::replaceListed(const Header& header) {
  onDemandNotificationList.update([&](QList<Header>& list) {
    for (Header& listed : list)
      if (listed->notificationUserId == header->notificationUserId) {
        listed = header;
        return;
      }
  });
}

QCoro::Task<> OnDemandUserNotificationListController::loadImage(qint64 notificationUserId) {
  QPointer<OnDemandUserNotificationListController> self(this);
  const auto reports = repository;
  // Both boxes are held locally because the result is recorded after the request even when the
  // controller has gone by then.
  const auto headers = onDemandUserNotificationListModelBox;
  const auto reportBox = userNotificationModelBox;
  Header header;
  for (const Header& listed : onDemandNotificationList())
    if (listed->notificationUserId == notificationUserId) {
      header = listed;
      break;
    }
  // An id that is not listed ends here, before anything is marked or requested.
  if (!header) co_return;
  header->isRefreshing = true;
  replaceListed(header);
  std::optional<UserDashboardModel> fresh;
  try {
    UserDashboardModel reply = co_await reports->getUserDashboard(notificationUserId);
    // A refused reply leaves `fresh` empty and is then treated like a failure: only the refreshing
    // mark is cleared.
    if (reply.status) fresh = std::move(reply);
  } catch (const std::exception&) {
  }
  // The header may have been reloaded meanwhile: the box and the list are looked up again.
  header->isRefreshing = false;
  if (fresh) {
    // Detached, so the header is brought up to date without waiting for the second request.
    startDetached(storeFreshReport(reports, reportBox, fresh->userNotificationId));
    headers->updateLastData(*fresh);
    // The lookup must follow the update. If the box has no header under this id, the one found at
    // the start goes back into the list.
    if (const Header stored = headers->getData(idKey(fresh->notificationId))) header = stored;
  }
  // Reached after success, refusal and failure alike, so the list shows the mark gone in each
  // case.
  if (self) replaceListed(header);
}

RefreshProgressDialog* OnDemandUserNotificationListController::showLoadingDialog(QWidget* parent) {
  auto* dialog = new RefreshProgressDialog(this, parent);
  // The dialog deletes itself on closing, which sets the QPointer to null; the later close() calls
  // therefore test it first.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, unlike exec(), so the refreshing can run while the dialog is up.
  dialog->open();
  dialog_ = dialog;
  return dialog;
}

QCoro::Task<> OnDemandUserNotificationListController::loadAllImages(QWidget* parent) {
  QPointer<OnDemandUserNotificationListController> self(this);
  showLoadingDialog(parent);
  // A copy, because each loadImage writes into the list while this loop walks over it.
  const QList<Header> headers = onDemandNotificationList();
  refreshCount = int(headers.size());
  refreshName = QString();
  isRefreshCancel = false;
  isLoading = true;
  for (const Header& header : headers) {
    // A cancel does not interrupt the request in progress; it takes effect at the next header, and
    // the rest are passed over.
    if (isRefreshCancel()) continue;
    refreshName = header->notificationName;
    co_await loadImage(header->notificationUserId);
    if (!self) co_return;
    // Counts what is left: three headers show 3, 2 and 1 while they are refreshed, then 0.
    refreshCount = refreshCount() - 1;
  }
  refreshCount = 0;
  refreshName = QString();
  isRefreshCancel = false;
  isLoading = false;
  if (dialog_) dialog_->close();
}
