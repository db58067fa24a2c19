/*
 * Gives controllers their stores, a check for empty fields and the whole sign-out. The path runs
 * from confirmLogout to makeLogout, which may tell the server, then clears the stored session,
 * deletes the controllers holding user state and shows the sign-in page. A failure at the server
 * does not stop this; its text travels along as serverFailure. The controller that began the
 * sign-out may itself be deleted on the way, so the steps after the wait work from the container
 * and check a guard pointer before they touch a member.
 */
#include "app/core/controller/base_controller.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/home_modules/home_modules_controller.h"
#include "app/controller/location/building_map_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/controller/drawer/drawer_controller.h"
#include "app/controller/logout/logout_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/controller/tickets/ticket_action_controller.h"
#include "app/controller/tickets/ticket_add_controller.h"
#include "app/controller/tickets/ticket_cancel_controller.h"
#include "app/controller/tickets/ticket_close_controller.h"
#include "app/controller/tickets/ticket_gallery_full_image_controller.h"
#include "app/controller/tickets/ticket_gallery_list_controller.h"
#include "app/controller/tickets/ticket_history_list_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/controller/tickets/ticket_update_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "navigation/routes.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {

// The session's keys; the saved sign-in name, the biometric password, the number format and
// the server keys stay.
const QStringList kSessionPreferences{
    QStringLiteral("login"),         QStringLiteral("module_id"),      QStringLiteral("user_id"),
    QStringLiteral("user_login_id"), QStringLiteral("name"),           QStringLiteral("profile_image"),
    QStringLiteral("title"),         QStringLiteral("company_detail"), QStringLiteral("token_expire_at"),
    QStringLiteral("user_timezone")};

// The controllers that hold a user's state, deleted at sign-out in this order:
// TicketListController, HomeModulesController, TicketStatusController, TicketAddNewController,
// TicketUpdateController, TicketActionController, TicketGalleryListController,
// TicketGalleryFullImageController, TicketCloseController, TicketCancelController,
// TicketHistoryListController, UserController, AnnualPowerUsageController,
// MonthlyPowerUsageController, NotificationController, OperatorReportController,
// DashboardController, MyDrawerController.
// Each feature adds its container.remove<T>() line here, in that order, as it lands.
void deleteSessionControllers(reactive::Container& container) {
  // The list goes before the status controller it holds a pointer to. A status change after this
  // line does not bring the list back, because that controller's subscription asks isBuilt before
  // it looks the list up.
  container.remove<TicketListController>();
  container.remove<HomeModulesController>();
  container.remove<TicketStatusController>();
  container.remove<TicketAddNewController>();
  container.remove<TicketUpdateController>();
  container.remove<TicketActionController>();
  container.remove<TicketGalleryListController>();
  container.remove<TicketGalleryFullImageController>();
  container.remove<TicketCloseController>();
  container.remove<TicketCancelController>();
  container.remove<TicketHistoryListController>();
  container.remove<UserController>();
  container.remove<AnnualPowerUsageController>();
  container.remove<MonthlyPowerUsageController>();
  container.remove<NotificationController>();
  container.remove<OperatorReportController>();
  container.remove<DashboardController>();
  container.remove<MyDrawerController>();
  // Removed too, after the controllers that the list above names.
  container.remove<BuildingMapController>();
}

}  // namespace

BaseController::BaseController() {
  // Constructing any controller looks up all these boxes and stores, whether or not it uses them,
  // so the container must be able to supply them before the first controller is built.
  auto& container = reactive::Container::instance();
  homeModulesListModelBox = container.find<HomeModulesListModelBox>();
  reservationViewTabContainerModelBox = container.find<ReservationViewTabContainerModelBox>();
  reservationViewTabGroupModelBox = container.find<ReservationViewTabGroupModelBox>();
  onDemandUserNotificationListModelBox = container.find<OnDemandUserNotificationListModelBox>();
  operatorReportModelBox = container.find<OperatorReportModelBox>();
  reportDrillDownModelBox = container.find<ReportDrillDownModelBox>();
  userAlertNotificationModelBox = container.find<UserAlertNotificationModelBox>();
  userModulePrivilegeModelBox = container.find<UserModulePrivilegeModelBox>();
  myPreferences = container.find<MyPreferences>();
  mySecureStorage = container.find<MySecureStorage>();
  appRemoteMessageModelBox = container.find<AppRemoteMessageModelBox>();
}

BaseController::~BaseController() = default;

std::optional<QString> BaseController::emptyValidate(const QString& text) {
  // Only a zero-length text fails: "" gives the kFieldRequired message, while a single space gives
  // no message, as nothing is trimmed.
  if (!text.isEmpty()) return std::nullopt;
  return QString::fromLatin1(kFieldRequired);
}

// Touches no member and gets what it needs from the container, because makeLogout calls it when
// its controller may already be deleted.
void BaseController::endSessionLocally() {
  auto& container = reactive::Container::instance();
  const auto preferences = container.find<MyPreferences>();
  for (const QString& key : kSessionPreferences) preferences->preferences->remove(key);
  // The access token lives in the secure storage, so the loop over the preferences does not reach
  // it.
  container.find<MySecureStorage>()->remove(QLatin1String(MySecureStorage::kAccessToken));
  // Comes after the stored values are gone, so a UserController built later does not read the old
  // profile.
  deleteSessionControllers(container);
}

QCoro::Task<> BaseController::makeLogout(bool isAuthorized) {
  QPointer<BaseController> self(this);
  isLoading = true;

  // Stays unset when the server call succeeds or is skipped, and then the sign-in page opens
  // without a message.
  std::optional<QString> serverFailure;
  if (isAuthorized) {
    // Held here, so a deletion meanwhile cannot pull it from under its own call.
    const auto logout = reactive::Container::instance().find<LogoutController>();
    try {
      co_await logout->makeLogoutFromServer();
    } catch (const UserMessage& message) {
      // The text of a UserMessage is passed on as it is; other standard exceptions are replaced by
      // a fixed text.
      serverFailure = message.message();
    } catch (const std::exception&) {
      serverFailure = QStringLiteral("Unexpected error occurred");
    }
  }

  // The user asked to leave: the session ends here even when the server did not hear it, or
  // when the controller that started it is gone by now.
  endSessionLocally();
  // Checked after endSessionLocally(), because that call may just have removed this controller.
  if (self) self->isLoading = false;

  showSignIn(serverFailure);
}

void BaseController::showSignIn(const std::optional<QString>& serverFailure) {
  if (reactive::Navigator* navigator = appNavigator()) {
    // Replaces the pages before the snackbar is shown, so the message is not raised on a page that
    // is about to go away.
    navigator->offAll(createLoginPage(true));
    // With "Unexpected error occurred" as the failure, the message ends in "the server could not
    // be reached (Unexpected error occurred)."
    if (serverFailure)
      showPageSnackbar(
          QLatin1String(kFailedTitle),
          QStringLiteral("Signed out on this device only; the server could not be reached (%1).").arg(*serverFailure));
  }
}

void BaseController::confirmLogout() {
  QPointer<BaseController> self(this);
  auto* dialog =
      reactive::MessageDialog::alert(pageWindow(), QStringLiteral("Logout!"),
                                     QStringLiteral("Are you sure you want to log out?"), QStringLiteral("Yes"));
  // With `this` as context, Qt drops the connection when the controller is destroyed, so a dialog
  // that outlives it starts no sign-out.
  QObject::connect(dialog->confirmButton(), &QPushButton::clicked, this, [self] {
    if (self) startDetached(self->makeLogout());
  });
}
