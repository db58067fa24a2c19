#pragma once

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/repository/base_repository.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"
#include "app/data/model/dashboard/on_demand_user_notification_sync_model.h"
#include "app/data/model/dashboard/user_dashboard_model.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/model/dashboard/user_notification_response_model.h"
#include "app/data/model/dashboard/user_notification_sync_model.h"

class DashboardService;
class LoadFullNotificationImageModelBox;
class UserNotificationModelBox;

// The report notifications of the signed-in user: on-demand headers by type, the reports of a
// header, single reports and full images, each answered from its box or the server.
class DashboardRepository : public BaseRepository {
  Q_OBJECT
 public:
  using Header = std::shared_ptr<OnDemandUserNotificationListModel>;
  using Report = std::shared_ptr<UserNotificationModel>;

  explicit DashboardRepository(std::shared_ptr<DashboardService> dashboardService);

  // The cached headers of the type when fromCache and the user has some, else the server's.
  QCoro::Task<QList<Header>> getOnDemandUserNotificationList(bool fromCache, int typeId);
  // Replaces the user's cached headers of the type by the server's once the reply has been read;
  // a failed reload keeps the cache. Highest notificationId first.
  QCoro::Task<QList<Header>> getOnDemandUserNotificationListFromServer(int typeId);
  QCoro::Task<OnDemandUserNotificationSyncModel> getOnDemandUserNotificationSync(int typeId, qint64 lastNotificationId);
  // The cached reports of the header when the cache holds as many as the header counts; else the server's.
  QCoro::Task<QList<Report>> getUserNotificationList(bool fromCache, qint64 notificationId);
  QCoro::Task<QList<Report>> getUserNotificationListFromServer(qint64 notificationId);
  QCoro::Task<UserNotificationSyncModel> getUserNotificationSync(qint64 notificationId, qint64 lastUserNotificationId);
  // The user's cached report, else the server's (stored). A reply for another report fails.
  QCoro::Task<Report> getUserNotification(qint64 userNotificationId);
  // On success the report, its full image and one count of its header leave the boxes.
  QCoro::Task<UserNotificationResponseModel> deleteUserNotification(qint64 userNotificationId, qint64 notificationId);
  // The cached full image, else the server's; only a record with status true is stored.
  QCoro::Task<LoadFullNotificationImageModel> getLoadFullNotificationImage(qint64 userNotificationId);
  // Always asks the server for a fresh report; with status true it is also stored as a full image.
  QCoro::Task<UserDashboardModel> getUserDashboard(qint64 notificationUserId);

  std::shared_ptr<DashboardService> dashboardService;
  std::shared_ptr<UserNotificationModelBox> userNotificationModelBox;
  std::shared_ptr<LoadFullNotificationImageModelBox> loadFullNotificationImageModelBox;
};
