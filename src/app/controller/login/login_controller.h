#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/login/login_model.h"
#include "reactive/value.h"

class AlertRepository;
class HomeModulesRepository;
class LoginRepository;
class NotificationRepository;
class UserLoginRepository;
class UserModulePrivilegeRepository;
class ViewTabRepository;

namespace platform {
class BiometricAuthenticator;
}

// The sign-in page: checks the account, signs in, keeps the session and runs the downloads
// that follow before the home router decides the first page.
class LoginController : public BaseController {
  Q_OBJECT
 public:
  enum class SupportState { unknown, supported, unsupported };

  static constexpr const char* kInvalidEmail = "Invalid email address.";
  static constexpr const char* kUnreadableAnswer = "The server's answer could not be read.";
  static constexpr const char* kNotStored = "The session could not be stored safely on this device.";
  static constexpr const char* kNotSaved =
      "The session could not be saved on this device: its storage refused the write. Free some disk space and "
      "sign in again.";
  static constexpr const char* kBiometricReason = "Scan your fingerprint or face to authenticate";

  LoginController(std::shared_ptr<AlertRepository> alertRepository,
                  std::shared_ptr<HomeModulesRepository> homeModulesRepository,
                  std::shared_ptr<LoginRepository> loginRepository,
                  std::shared_ptr<NotificationRepository> notificationRepository,
                  std::shared_ptr<UserLoginRepository> userLoginRepository,
                  std::shared_ptr<UserModulePrivilegeRepository> userModulePrivilegeRepository,
                  std::shared_ptr<ViewTabRepository> viewTabRepository);

  reactive::Value<QString> logoUrl{QString()};
  reactive::Value<std::optional<LoginModel>> answer;
  // The fields' texts.
  reactive::Value<QString> userName{QString()};
  reactive::Value<QString> password{QString()};
  SupportState supportState() const { return supportState_; }
  // The platform's fingerprint or face check (the desktop has none).
  std::shared_ptr<platform::BiometricAuthenticator> authenticator;
  // Filled by the downloads after sign-in; each starts as {0}, again at every sign-in.
  QList<qint64> privilegedModuleIds{0};
  QList<qint64> privilegedContainerIds{0};
  QList<qint64> privilegedGroupIds{0};
  std::shared_ptr<AlertRepository> alertRepository;
  std::shared_ptr<HomeModulesRepository> homeModulesRepository;
  std::shared_ptr<LoginRepository> loginRepository;
  std::shared_ptr<NotificationRepository> notificationRepository;
  std::shared_ptr<UserLoginRepository> userLoginRepository;
  std::shared_ptr<UserModulePrivilegeRepository> userModulePrivilegeRepository;
  std::shared_ptr<ViewTabRepository> viewTabRepository;

  // The whole trimmed user name against the sign-in's e-mail pattern.
  static bool isValidEmail(const QString& userName);
  // Whether every box of the chosen server is open: sign-in writes into them.
  static bool serverBoxesOpen();

  // The Login button, or (isDirect) the biometric sign-in as the stored account with the
  // password kept for it (phones only).
  QCoro::Task<> getStatus(bool isDirect = false);
  enum class Kept { stored, tokenRefused, preferencesRefused };
  // Stores the session of a successful answer: the token in the secure store, the rest in one
  // write of the preferences. Nothing is stored when either is refused.
  Kept keepLogin(const LoginModel& model);
  // Whether the user wants biometric sign-in next time; false at once without support.
  QCoro::Task<bool> showConfirmationPopup();
  // After sign-in: the downloads, then every page replaced with the home router. A failing
  // step is skipped.
  QCoro::Task<> commonCode();
  // Local users, module privileges, home modules and view tabs of the signed-in user.
  QCoro::Task<> getLocalUsers();

 protected:
  void onInit() override;

 private:
  // The steps of getLocalUsers.
  QCoro::Task<> storePrivileges(qint64 userId);
  QCoro::Task<> storeHomeModules();
  QCoro::Task<> storeGroups();
  QCoro::Task<> storeContainers();
  // The alert inbox from the server; joins with the notifications.
  QCoro::Task<> syncAlerts();
  // The push token (phones); joins with the notifications.
  QCoro::Task<> fcm();
  // The on-demand notification headers of one type; joins with the notifications.
  QCoro::Task<> syncOnDemandNotifications(int typeId);

  SupportState supportState_ = SupportState::unknown;
};
