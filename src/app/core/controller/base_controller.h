#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "reactive/controller.h"
#include "reactive/value.h"

class AppRemoteMessageModelBox;
class HomeModulesListModelBox;
class MyPreferences;
class MySecureStorage;
class OnDemandUserNotificationListModelBox;
class OperatorReportModelBox;
class ReportDrillDownModelBox;
class ReservationViewTabContainerModelBox;
class ReservationViewTabGroupModelBox;
class UserAlertNotificationModelBox;
class UserModulePrivilegeModelBox;

// Base of every screen controller and repository: the shared stores, the loading flags, the
// form validators and the sign-out. Needs the store wrappers and box wrappers registered.
class BaseController : public reactive::Controller {
  Q_OBJECT
 public:
  static constexpr const char* kFieldRequired = "Please this field must be filled";

  BaseController();
  ~BaseController() override;

  // Ends the session on this device and shows the sign-in page. `isAuthorized`: tell the
  // server first. A server that cannot be reached does not keep the user signed in: the local
  // sign-out goes on and the user is told. Without the server step nothing waits.
  QCoro::Task<> makeLogout(bool isAuthorized = true);

  static std::optional<QString> emptyValidate(const QString& text);
  template <class T>
  static std::optional<QString> emptyValidateObject(const std::optional<T>& value) {
    if (value.has_value()) return std::nullopt;
    return QString::fromLatin1(kFieldRequired);
  }

  reactive::Value<bool> isLoading{false};
  reactive::Value<bool> isSyncing{false};
  std::shared_ptr<HomeModulesListModelBox> homeModulesListModelBox;
  std::shared_ptr<ReservationViewTabContainerModelBox> reservationViewTabContainerModelBox;
  std::shared_ptr<ReservationViewTabGroupModelBox> reservationViewTabGroupModelBox;
  std::shared_ptr<OnDemandUserNotificationListModelBox> onDemandUserNotificationListModelBox;
  std::shared_ptr<OperatorReportModelBox> operatorReportModelBox;
  std::shared_ptr<ReportDrillDownModelBox> reportDrillDownModelBox;
  std::shared_ptr<UserAlertNotificationModelBox> userAlertNotificationModelBox;
  std::shared_ptr<UserModulePrivilegeModelBox> userModulePrivilegeModelBox;
  std::shared_ptr<MyPreferences> myPreferences;
  std::shared_ptr<MySecureStorage> mySecureStorage;
  std::shared_ptr<AppRemoteMessageModelBox> appRemoteMessageModelBox;

 protected:
  // The session's local end: stored session removed, the session's controllers deleted.
  // Touches no member, so it is safe whoever started it.
  static void endSessionLocally();
  // Replaces the page stack by the sign-in page; a failed server sign-out is told to the user.
  static void showSignIn(const std::optional<QString>& serverFailure);
  // Asks "Are you sure you want to log out?"; only its "Yes" runs makeLogout(), dismissing the
  // dialog does nothing.
  void confirmLogout();
};
