/*
 * Answers the dashboard's requests from the boxes or from the server, and keeps the boxes in step
 * with what the server replied. A request goes out through the service inside handled(), and its
 * JSON is read into models before a box is changed. What a method needs after the reply is copied
 * into locals before the await, so the code that resumes does not read the repository's members.
 * The report, header and image boxes depend on each other: the count in a header decides whether
 * the cached reports are used, so a deletion has to change them together.
 */
#include "app/data/repository/dashboard/dashboard_repository.h"

#include <QPointer>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/data/boxes/load_full_notification_image_model_box.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"
#include "app/data/provider/dashboard/dashboard_service.h"
#include "reactive/container.h"

namespace {

using Header = DashboardRepository::Header;
using Report = DashboardRepository::Report;
using Json = nlohmann::ordered_json;

// Builds the query in the order of the entries, numbers written in decimal: {"type_id", 3},
// {"per_page", 1000} becomes type_id=3 and per_page=1000.
http::QueryParameters reportQuery(std::initializer_list<std::pair<const char*, qint64>> entries) {
  http::QueryParameters out;
  for (const auto& [key, value] : entries) out.append({QLatin1String(key), QString::number(value)});
  return out;
}

}  // namespace

// Both boxes are looked up once and kept as long as the repository; the methods use them without a
// null test, so they must be in the container before it is built.
DashboardRepository::DashboardRepository(std::shared_ptr<DashboardService> dashboardService)
    : dashboardService(std::move(dashboardService)),
      userNotificationModelBox(reactive::Container::instance().find<UserNotificationModelBox>()),
      loadFullNotificationImageModelBox(reactive::Container::instance().find<LoadFullNotificationImageModelBox>()) {}

QCoro::Task<QList<Header>> DashboardRepository::getOnDemandUserNotificationList(bool fromCache, int typeId) {
  if (fromCache && onDemandUserNotificationListModelBox->isNotEmpty(typeId))
    co_return onDemandUserNotificationListModelBox->getList(typeId);
  co_return co_await getOnDemandUserNotificationListFromServer(typeId);
}

QCoro::Task<QList<Header>> DashboardRepository::getOnDemandUserNotificationListFromServer(int typeId) {
  const auto service = dashboardService;
  const auto box = onDemandUserNotificationListModelBox;
  http::QueryParameters query = reportQuery({{"type_id", typeId}, {"per_page", 1000}});
  const http::Response response = co_await handled(service->getOnDemandUserNotificationListProvider(std::move(query)));
  const Json& body = response.data;
  // The list comes either bare or under "data". This is a reference into the response, not a copy,
  // so the response has to stay alive until the list has been read.
  const Json& list = body.is_object() && body.contains("data") ? body.at("data") : body;
  const QList<Header> headers =
      json_fields::readList<OnDemandUserNotificationListModel>(list, "OnDemandUserNotificationListModel");
  // Read whole before the cache of the type is replaced: a failed reload keeps it.
  box->replaceBoxData(typeId, headers);
  // Returned from the box rather than from the reply, so a reload gives the same order as a cached
  // answer.
  co_return box->getList(typeId);
}

// Asks only how the server stands against the last id the caller knows; no box is changed, so
// loading the headers is left to the caller.
QCoro::Task<OnDemandUserNotificationSyncModel> DashboardRepository::getOnDemandUserNotificationSync(
    int typeId, qint64 lastNotificationId) {
  const auto service = dashboardService;
  http::QueryParameters query = reportQuery({{"type_id", typeId}, {"sync_notification_id", lastNotificationId}});
  const http::Response response = co_await handled(service->getOnDemandUserNotificationSyncProvider(std::move(query)));
  co_return OnDemandUserNotificationSyncModel::fromJson(response.data);
}

// The cache is used only when it is complete. A header counting 12 reports with 12 in the box is
// answered from there; with 11, or with no cached header to compare against, the server is asked.
// A notificationId of 0 goes to the server too, whatever fromCache says.
QCoro::Task<QList<Report>> DashboardRepository::getUserNotificationList(bool fromCache, qint64 notificationId) {
  if (fromCache && notificationId != 0) {
    const auto header = onDemandUserNotificationListModelBox->getData(idKey(notificationId));
    if (header && userNotificationModelBox->getCounts(notificationId) == header->countUserNotifications)
      co_return userNotificationModelBox->getList(notificationId);
  }
  co_return co_await getUserNotificationListFromServer(notificationId);
}

QCoro::Task<QList<Report>> DashboardRepository::getUserNotificationListFromServer(qint64 notificationId) {
  const auto service = dashboardService;
  const auto box = userNotificationModelBox;
  http::QueryParameters query = reportQuery({{"user_notification_id", 0}, {"notification_id", notificationId}});
  const http::Response response = co_await handled(service->getUserNotificationListProvider(std::move(query)));
  // The whole list is read before the first report is stored, so a reply that fails to read leaves
  // the box as it was. The caller gets the reports of the reply, not the contents of the box.
  const QList<Report> reports = json_fields::readList<UserNotificationModel>(response.data, "UserNotificationModel");
  for (const Report& report : reports) box->putData(report);
  co_return reports;
}

// Like the header sync, this changes no box; it passes on the server's answer for the reports of
// one header.
QCoro::Task<UserNotificationSyncModel> DashboardRepository::getUserNotificationSync(qint64 notificationId,
                                                                                    qint64 lastUserNotificationId) {
  const auto service = dashboardService;
  http::QueryParameters query = reportQuery({{"user_notification_id", 0},
                                             {"notification_id", notificationId},
                                             {"sync_user_notification_id", lastUserNotificationId}});
  const http::Response response = co_await handled(service->getUserNotificationSyncProvider(std::move(query)));
  co_return UserNotificationSyncModel::fromJson(response.data);
}

QCoro::Task<Report> DashboardRepository::getUserNotification(qint64 userNotificationId) {
  const auto box = userNotificationModelBox;
  // A cached report is returned as the shared record itself, not a copy, so a change made through
  // it is seen by its other holders.
  if (const Report cached = box->getData(idKey(userNotificationId))) co_return cached;
  const auto service = dashboardService;
  const http::Response response = co_await handled(service->getUserNotificationProvider(userNotificationId));
  auto report = std::make_shared<UserNotificationModel>(UserNotificationModel::fromJson(response.data));
  // A refusal reads as report 0: it is no report of this id.
  if (report->userNotificationId != userNotificationId)
    throw FormatError(QStringLiteral("user-notification: the answer is not report %1").arg(userNotificationId));
  // Comes after the id test, so an answer for another report is never stored.
  box->putData(report);
  co_return report;
}

// The boxes are touched only once the server has confirmed with status true; a refused or failed
// deletion leaves them as they were, and the caller reads the refusal from the answer.
QCoro::Task<UserNotificationResponseModel> DashboardRepository::deleteUserNotification(qint64 userNotificationId,
                                                                                       qint64 notificationId) {
  const auto service = dashboardService;
  const auto reports = userNotificationModelBox;
  const auto headers = onDemandUserNotificationListModelBox;
  const auto images = loadFullNotificationImageModelBox;
  const http::Response response = co_await handled(service->deleteUserNotificationProvider(userNotificationId));
  UserNotificationResponseModel answer = UserNotificationResponseModel::fromJson(response.data);
  if (answer.status) {
    reports->deleteData(idKey(userNotificationId));
    // Keeps the header's count level with the reports left: 12 counted and 12 cached become 11 and
    // 11. Without it getUserNotificationList() would compare 11 with 12 and go to the server each
    // time.
    headers->decreaseHistoryCount(notificationId);
    // Images are stored under the id of their report, so the same key removes both.
    images->deleteData(idKey(userNotificationId));
  }
  co_return answer;
}

// A cached image is returned without looking at its status, since both places in this class that
// store one test the status first.
QCoro::Task<LoadFullNotificationImageModel> DashboardRepository::getLoadFullNotificationImage(
    qint64 userNotificationId) {
  const auto box = loadFullNotificationImageModelBox;
  // Copies: a task given the stored record itself would move it out of the box.
  if (const auto cached = box->getData(idKey(userNotificationId))) co_return std::as_const(*cached);
  const auto service = dashboardService;
  http::QueryParameters query = reportQuery({{"user_notification_id", userNotificationId}});
  const http::Response response = co_await handled(service->getLoadFullNotificationImageProvider(std::move(query)));
  auto image =
      std::make_shared<LoadFullNotificationImageModel>(LoadFullNotificationImageModel::fromJson(response.data));
  // A refusal is not kept: the next opening asks again.
  if (image->status) box->putData(image);
  // The box may now share this record, so it is copied out here as well.
  co_return std::as_const(*image);
}

// The same reply is read twice, as a full image for the box and as the dashboard model for the
// caller.
QCoro::Task<UserDashboardModel> DashboardRepository::getUserDashboard(qint64 notificationUserId) {
  const auto service = dashboardService;
  const auto box = loadFullNotificationImageModelBox;
  const http::Response response = co_await handled(service->getUserDashboardProvider(notificationUserId));
  auto image =
      std::make_shared<LoadFullNotificationImageModel>(LoadFullNotificationImageModel::fromJson(response.data));
  // Read before the image is stored, so a reply that cannot be read as a dashboard leaves the
  // image box unchanged.
  UserDashboardModel answer = UserDashboardModel::fromJson(response.data);
  if (image->status) box->putData(image);
  co_return answer;
}
