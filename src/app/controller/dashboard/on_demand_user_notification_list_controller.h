#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/controller/shared/load_status.h"
#include "app/core/controller/base_controller.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "reactive/value.h"

class DashboardRepository;
class QWidget;
class RefreshProgressDialog;
class UserNotificationModelBox;

// The on-demand headers of one type: loading from the box or the server, the sync question, the
// refresh of one header's latest report, and the refresh of all behind a cancellable dialog.
class OnDemandUserNotificationListController : public BaseController {
  Q_OBJECT
 public:
  using Header = std::shared_ptr<OnDemandUserNotificationListModel>;

  explicit OnDemandUserNotificationListController(std::shared_ptr<DashboardRepository> repository);
  ~OnDemandUserNotificationListController() override;

  QCoro::Task<> getOnDemandUserNotificationList(bool fromCache, int typeId);
  // isSyncing takes the server's answer; a failure leaves it.
  QCoro::Task<> getOnDemandUserNotificationSync(int typeId);
  // Asks for a fresh report of the header and records it; a refusal or failure leaves the header as it was.
  QCoro::Task<> loadImage(qint64 notificationUserId);
  // Refreshes the listed headers one after another behind the progress dialog over `parent`.
  QCoro::Task<> loadAllImages(QWidget* parent);
  // The modal progress dialog; it closes with this controller.
  RefreshProgressDialog* showLoadingDialog(QWidget* parent);

  std::shared_ptr<DashboardRepository> repository;
  std::shared_ptr<UserNotificationModelBox> userNotificationModelBox;
  reactive::Value<LoadStatus> status;
  reactive::Value<QList<Header>> onDemandNotificationList;
  reactive::Value<int> refreshCount{0};
  reactive::Value<QString> refreshName;
  reactive::Value<bool> isRefreshCancel{false};

 private:
  // Writes `header` into the list in place of the one with its notificationUserId, if listed.
  void replaceListed(const Header& header);

  QPointer<RefreshProgressDialog> dialog_;
};
