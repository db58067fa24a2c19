#include "app/controller/login/login_controller.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <coroutine>
#include <exception>
#include <nlohmann/json.hpp>

#include "app/constants/app_global.h"
#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/core/controller/detached_task.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/data/model/login/login_post_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/local/view_tab_repository.h"
#include "app/data/repository/login/login_repository.h"
#include "app/data/repository/notification/notification_repository.h"
#include "app/data/repository/user_login/user_login_repository.h"
#include "app/data/repository/user_module_privilege/user_module_privilege_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "boxstore/box_error.h"
#include "helpers/locator_functions.h"
#include "navigation/routes.h"
#include "platform/biometric_authenticator.h"
#include "platform/platform.h"
#include "platform/push_client.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {
Q_LOGGING_CATEGORY(lcLogin, "veltrane.login")

// A step of the after-sign-in chain whose failure must not stop the chain.
QCoro::Task<> ignoringFailure(QCoro::Task<> step) {
  try {
    co_await std::move(step);
  } catch (const std::exception&) {
  }
}

// The biometric offer as an awaitable: resumes with the user's answer, or false when the dialog
// goes without one.
class BiometricOffer {
 public:
  explicit BiometricOffer(QWidget* parent) : parent_(parent) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    auto resumed = std::make_shared<bool>(false);
    const auto resume = [this, handle, resumed](bool answer) {
      if (*resumed) return;
      *resumed = true;
      result_ = answer;
      handle.resume();
    };
    auto* dialog = reactive::MessageDialog::confirm(
        parent_, QStringLiteral("Enable Biometric Login"),
        QStringLiteral("Do you wants to enable biometric authentication for your next login?\n\n"
                       "* You can also do later from settings > enable biometric login"),
        QStringLiteral("Enable"), QStringLiteral("Not Now"), resume);
    dialog->setObjectName(QStringLiteral("biometricOffer"));
    QObject::connect(dialog, &QObject::destroyed, [resume] { resume(false); });
  }
  bool await_resume() const noexcept { return result_; }

 private:
  QWidget* parent_;
  bool result_ = false;
};

// Appends the decimal group ids of a privilege's "app_privileges" list; throws FormatError at
// the first element that is not one, so the step ends where the bad element is.
void appendGroupIds(const QString& appPrivileges, QList<qint64>& ids) {
  const auto list = nlohmann::json::parse(appPrivileges.toStdString(), nullptr, false);
  if (!list.is_array()) throw FormatError(QStringLiteral("app_privileges is not a list"));
  for (const auto& element : list) {
    if (!element.is_string()) throw FormatError(QStringLiteral("app_privileges holds a non-text"));
    bool ok = false;
    const qint64 id = QString::fromStdString(element.get<std::string>()).toLongLong(&ok);
    if (!ok) throw FormatError(QStringLiteral("app_privileges holds a non-number"));
    ids.append(id);
  }
}

// Sends the push token; parameters by value so nothing outlives its owner.
QCoro::Task<> sendToken(std::shared_ptr<NotificationRepository> repository, QString token) {
  co_await repository->sendToken(std::move(token));
}

}  // namespace

LoginController::LoginController(std::shared_ptr<AlertRepository> alertRepository,
                                 std::shared_ptr<HomeModulesRepository> homeModulesRepository,
                                 std::shared_ptr<LoginRepository> loginRepository,
                                 std::shared_ptr<NotificationRepository> notificationRepository,
                                 std::shared_ptr<UserLoginRepository> userLoginRepository,
                                 std::shared_ptr<UserModulePrivilegeRepository> userModulePrivilegeRepository,
                                 std::shared_ptr<ViewTabRepository> viewTabRepository)
    : alertRepository(std::move(alertRepository)),
      homeModulesRepository(std::move(homeModulesRepository)),
      loginRepository(std::move(loginRepository)),
      notificationRepository(std::move(notificationRepository)),
      userLoginRepository(std::move(userLoginRepository)),
      userModulePrivilegeRepository(std::move(userModulePrivilegeRepository)),
      viewTabRepository(std::move(viewTabRepository)) {
  authenticator = biometricAuthenticator();
}

void LoginController::onInit() {
  BaseController::onInit();
  if (platform::isPhone())
    supportState_ = authenticator->canAuthenticate() ? SupportState::supported : SupportState::unsupported;
  logoUrl = myPreferences->getString(QStringLiteral("logo_url"));
  userName = myPreferences->getString(QStringLiteral("login_name"));
  password = QString();
}

bool LoginController::isValidEmail(const QString& userName) {
  static const QRegularExpression pattern(
      QStringLiteral(
          R"re(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))\z)re"),
      QRegularExpression::UseUnicodePropertiesOption);
  return pattern.match(userName).hasMatch();
}

bool LoginController::serverBoxesOpen() {
  auto& container = reactive::Container::instance();
  bool open = true;
  forEachBoxWrapperType([&](auto tag) {
    using W = typename decltype(tag)::type;
    if (!container.isRegistered<W>()) {
      open = false;
      return;
    }
    const auto wrapper = container.find<W>();
    // Open, and under the name of the server chosen now.
    open = open && wrapper->isOpen() && wrapper->box()->name() == wrapper->boxName().toLower();
  });
  return open;
}

QCoro::Task<> LoginController::getStatus(bool isDirect) {
  if (isLoading()) co_return;
  const bool firstSignIn = myPreferences->getString(QStringLiteral("login_name")).isEmpty();
  if (isDirect) {
    if (!platform::isPhone()) co_return;
    // The stored account signs in, whatever the name field holds now.
    userName = myPreferences->getString(QStringLiteral("login_name"));
    password = mySecureStorage->read(QLatin1String(MySecureStorage::kLoginPass)).value_or(QString());
  }
  const QString name = userName().trimmed();
  if (name.isEmpty() || password().isEmpty()) co_return;
  if (!isValidEmail(name)) {
    showPageSnackbar(QLatin1String(kFailedTitle), QLatin1String(kInvalidEmail));
    co_return;
  }
  // Nothing of a session may land in another server's boxes.
  if (!serverBoxesOpen()) co_return;

  isLoading = true;
  auto post = std::make_shared<LoginPostModel>();
  post->username = name;
  post->password = password();
  reactive::Container::instance().put<LoginPostModel>(post);

  QPointer<LoginController> self(this);
  const auto repository = loginRepository;
  std::optional<LoginModel> result;
  QString failure;
  try {
    result = co_await repository->postLogin();
  } catch (const UserMessage& message) {
    failure = message.message();
  } catch (const FormatError&) {
    failure = QLatin1String(kUnreadableAnswer);
  }
  if (!self) co_return;

  if (!result) {
    showPageSnackbar(QLatin1String(kFailedTitle), failure);
  } else {
    answer = result;
    if (!result->status) {
      showPageSnackbar(QLatin1String(kFailedTitle), result->message);
    } else if (const Kept kept = keepLogin(*result); kept != Kept::stored) {
      qCWarning(lcLogin) << "The session of the sign-in could not be stored";
      showPageSnackbar(QLatin1String(kFailedTitle), QLatin1String(kept == Kept::tokenRefused ? kNotStored : kNotSaved));
    } else {
      if (platform::isPhone()) {
        if (firstSignIn) {
          const bool enable = co_await showConfirmationPopup();
          if (!self) co_return;
          myPreferences->preferences->setBool(QStringLiteral("isBiomatricEnabled"), enable);
        }
        // The password is kept only for biometric sign-in, and only while that is on.
        if (myPreferences->getBool(QStringLiteral("isBiomatricEnabled")))
          mySecureStorage->write(QLatin1String(MySecureStorage::kLoginPass), password());
        else mySecureStorage->remove(QLatin1String(MySecureStorage::kLoginPass));
      }
      co_await commonCode();
      if (!self) co_return;
    }
  }
  isLoading = false;
}

LoginController::Kept LoginController::keepLogin(const LoginModel& model) {
  // The token first: a session whose token could not be kept safely is no session.
  if (!mySecureStorage->write(QLatin1String(MySecureStorage::kAccessToken), model.accessToken))
    return Kept::tokenRefused;

  // The last "Tickets" privilege wins; without one every right is written false, so no
  // earlier user's rights outlive their session.
  MainScreen screen;
  for (const UserPrivileges& privilege : model.userPrivileges)
    if (privilege.isTickets()) screen = privilege.mainScreen;
  // One write: a kill or a full disk leaves all of the session or none of it.
  using Value = platform::PreferencesStore::Value;
  const bool stored = myPreferences->preferences->setValues({
      {QStringLiteral("login"), Value(true)},
      {QStringLiteral("login_name"), Value(userName().trimmed().toLower())},
      {QStringLiteral("user_id"), Value(model.userId)},
      {QStringLiteral("user_login_id"), Value(model.userLoginID)},
      {QStringLiteral("name"), Value(model.name)},
      {QStringLiteral("profile_image"), Value(model.profileImage)},
      {QStringLiteral("number_format"), Value(model.numberFormat)},
      {QStringLiteral("title"), Value(model.title)},
      {QStringLiteral("company_detail"), Value(model.companyDetail)},
      {QStringLiteral("token_expire_at"), Value(model.tokenExpireAt)},
      {QStringLiteral("user_timezone"), Value(model.userTimezone)},
      {QStringLiteral("create_time"), Value(model.createTime)},
      {QStringLiteral("update_time"), Value(model.updateTime)},
      {QStringLiteral("userAddNew"), Value(screen.addNew)},
      {QStringLiteral("userEdit"), Value(screen.edit)},
      {QStringLiteral("userAction"), Value(screen.action)},
      {QStringLiteral("userView"), Value(screen.view)},
      {QStringLiteral("userLocation"), Value(screen.location)},
      {QStringLiteral("userTicketGallery"), Value(screen.ticketGallery)},
      {QStringLiteral("userAddTicketImage"), Value(screen.addTicketImage)},
      {QStringLiteral("userCloseTicket"), Value(screen.closeTicket)},
      {QStringLiteral("userCancelTicket"), Value(screen.cancelTicket)},
      {QStringLiteral("userHistoryView"), Value(screen.historyView)},
  });
  if (!stored) {
    // No token is left behind for a session the device does not know of.
    mySecureStorage->remove(QLatin1String(MySecureStorage::kAccessToken));
    return Kept::preferencesRefused;
  }

  setUserNumberFormat(model.numberFormat);
  gUserTimezone = model.userTimezone;
  gUserAddNew = screen.addNew;
  gUserEdit = screen.edit;
  gUserAction = screen.action;
  gUserTicketGallery = screen.ticketGallery;
  gUserAddTicketImage = screen.addTicketImage;
  gUserCloseTicket = screen.closeTicket;
  gUserCancelTicket = screen.cancelTicket;
  gUserHistoryView = screen.historyView;
  return Kept::stored;
}

QCoro::Task<bool> LoginController::showConfirmationPopup() {
  if (supportState_ != SupportState::supported) co_return false;
  co_return co_await BiometricOffer(pageWindow());
}

QCoro::Task<> LoginController::commonCode() {
  QPointer<LoginController> self(this);
  co_await ignoringFailure(getLocalUsers());
  if (!self) co_return;
  co_await ignoringFailure(syncAlerts());
  if (!self) co_return;
  co_await ignoringFailure(fcm());
  if (!self) co_return;
  co_await ignoringFailure(syncOnDemandNotifications(1));
  if (!self) co_return;
  co_await ignoringFailure(syncOnDemandNotifications(2));
  if (!self) co_return;
  // Replacing the pages deletes this controller with the sign-in page.
  if (reactive::Navigator* navigator = appNavigator()) navigator->offAll(createHomeRouterPage());
}

QCoro::Task<> LoginController::getLocalUsers() {
  // A new sign-in never inherits the previous user's ids.
  privilegedModuleIds = {0};
  privilegedContainerIds = {0};
  privilegedGroupIds = {0};
  // The controller can go while a download runs (sign-out, page closed): every step checks
  // `self` after its wait and holds what it awaits on by value.
  QPointer<LoginController> self(this);
  const QString typedName = userName().trimmed().toLower();

  const auto repository = userLoginRepository;
  const auto users = co_await repository->getUserLoginList();
  if (!self || users.isEmpty()) co_return;
  const auto user = std::find_if(users.begin(), users.end(),
                                 [&](const auto& candidate) { return candidate->email.toLower() == typedName; });
  if (user == users.end()) co_return;
  const qint64 userId = (*user)->userId;

  // Each step ends at its own failure; what it stored stays and the next one runs.
  co_await ignoringFailure(storePrivileges(userId));
  if (!self) co_return;
  co_await ignoringFailure(storeHomeModules());
  if (!self) co_return;
  co_await ignoringFailure(storeGroups());
  if (!self) co_return;
  co_await ignoringFailure(storeContainers());
}

QCoro::Task<> LoginController::storePrivileges(qint64 userId) {
  QPointer<LoginController> self(this);
  const auto repository = userModulePrivilegeRepository;
  const auto privileges = co_await repository->getUserModulePrivilegeList();
  if (!self) co_return;
  for (const auto& privilege : privileges) {
    if (privilege->userId != userId) continue;
    privilegedModuleIds.append(privilege->moduleId);
    appendGroupIds(privilege->appPrivileges, privilegedGroupIds);
    userModulePrivilegeModelBox->putData(privilege);
  }
}

QCoro::Task<> LoginController::storeHomeModules() {
  QPointer<LoginController> self(this);
  const auto repository = homeModulesRepository;
  auto modules = co_await repository->getHomeModulesList();
  if (!self) co_return;
  modules.removeIf([this](const auto& module) { return !privilegedModuleIds.contains(module->id); });
  // By sort order, then by status keeping that order among equals.
  std::stable_sort(modules.begin(), modules.end(),
                   [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
  std::stable_sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) { return a->status < b->status; });
  for (const auto& module : modules) homeModulesListModelBox->putData(module);
}

QCoro::Task<> LoginController::storeGroups() {
  QPointer<LoginController> self(this);
  const auto repository = viewTabRepository;
  auto groups = co_await repository->getReservationViewTabGroupList();
  if (!self) co_return;
  groups.removeIf(
      [this](const auto& group) { return group->show != 1 || !privilegedGroupIds.contains(group->groupId); });
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  for (const auto& group : groups) {
    privilegedContainerIds.append(group->containerId);
    reservationViewTabGroupModelBox->putData(group);
  }
}

QCoro::Task<> LoginController::storeContainers() {
  QPointer<LoginController> self(this);
  const auto repository = viewTabRepository;
  auto containers = co_await repository->getReservationViewTabContainerList();
  if (!self) co_return;
  containers.removeIf([](const auto& container) { return container->show != 1; });
  std::stable_sort(containers.begin(), containers.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
  for (const auto& container : containers)
    if (privilegedContainerIds.contains(container->containerId))
      reservationViewTabContainerModelBox->putData(container);
}

QCoro::Task<> LoginController::syncAlerts() {
  const auto repository = alertRepository;
  try {
    co_await repository->getNotificationFromServer();
  } catch (const boxstore::BoxError& error) {
    // The disk refused a write: the user is told, and the sign-in goes on with what is stored.
    // The snackbar belongs to the window, so it shows whatever page comes next.
    qCWarning(lcLogin) << "The alert synchronisation of the sign-in failed:" << error.what();
    showPageSnackbar(QLatin1String(kFailedTitle), error.message());
  }
}

QCoro::Task<> LoginController::fcm() {
  if (!platform::isPhone()) co_return;
  const auto client = reactive::Container::instance().findIfRegistered<platform::PushClient>();
  if (!client) co_return;
  client->requestPermission();
  const QString token = client->token().value_or(QString());
  // Not waited for: the chain goes on whatever the server answers.
  startDetached(sendToken(notificationRepository, token));
  myPreferences->preferences->setString(QStringLiteral("fcm_token"), token);
}

// Reloads the user's on-demand headers of typeId when the server holds newer ones.
QCoro::Task<> LoginController::syncOnDemandNotifications(int typeId) {
  // Held by value: the controller may go while a request runs.
  const auto repository = reactive::Container::instance().find<DashboardRepository>();
  const qint64 last = onDemandUserNotificationListModelBox->getLastNotificationId(typeId);
  const OnDemandUserNotificationSyncModel answer = co_await repository->getOnDemandUserNotificationSync(typeId, last);
  if (answer.sync) co_await repository->getOnDemandUserNotificationList(false, typeId);
}
