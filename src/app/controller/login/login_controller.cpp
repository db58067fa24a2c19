#include "app/controller/login/login_controller.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <exception>
#include <coroutine>

#include "app/constants/app_global.h"
#include "app/controller/login/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/data/model/login/login_post_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/repository/login/login_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "navigation/routes.h"
#include "platform/biometric_authenticator.h"
#include "platform/desktop_biometric_authenticator.h"
#include "platform/platform.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"

namespace {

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

QWidget* dialogParent() {
  if (reactive::Navigator* navigator = appNavigator(); navigator && navigator->stack())
    return navigator->stack()->window();
  return QApplication::activeWindow();
}

}  // namespace

LoginController::LoginController(std::shared_ptr<LoginRepository> loginRepository)
    : loginRepository(std::move(loginRepository)) {
  auto& container = reactive::Container::instance();
  if (container.isRegistered<platform::BiometricAuthenticator>())
    authenticator = container.find<platform::BiometricAuthenticator>();
  else
    authenticator = std::make_shared<platform::DesktopBiometricAuthenticator>();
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
      QStringLiteral(R"re(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))\z)re"),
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
    } else if (!keepLogin(*result)) {
      showPageSnackbar(QLatin1String(kFailedTitle), QLatin1String(kNotStored));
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
        else
          mySecureStorage->remove(QLatin1String(MySecureStorage::kLoginPass));
      }
      co_await commonCode();
      if (!self) co_return;
    }
  }
  isLoading = false;
}

bool LoginController::keepLogin(const LoginModel& model) {
  // The token first: a session whose token could not be kept safely is no session.
  if (!mySecureStorage->write(QLatin1String(MySecureStorage::kAccessToken), model.accessToken)) return false;

  auto& store = *myPreferences->preferences;
  store.setBool(QStringLiteral("login"), true);
  store.setString(QStringLiteral("login_name"), userName().trimmed().toLower());
  store.setInt(QStringLiteral("user_id"), model.userId);
  store.setInt(QStringLiteral("user_login_id"), model.userLoginID);
  store.setString(QStringLiteral("name"), model.name);
  store.setString(QStringLiteral("profile_image"), model.profileImage);
  store.setInt(QStringLiteral("number_format"), model.numberFormat);
  setUserNumberFormat(model.numberFormat);
  store.setString(QStringLiteral("title"), model.title);
  store.setString(QStringLiteral("company_detail"), model.companyDetail);
  store.setString(QStringLiteral("token_expire_at"), model.tokenExpireAt);
  store.setInt(QStringLiteral("user_timezone"), model.userTimezone);
  store.setString(QStringLiteral("create_time"), model.createTime);
  store.setString(QStringLiteral("update_time"), model.updateTime);
  gUserTimezone = model.userTimezone;

  for (const UserPrivileges& privilege : model.userPrivileges) {
    if (!privilege.isTickets()) continue;
    const MainScreen& screen = privilege.mainScreen;
    store.setBool(QStringLiteral("userAddNew"), screen.addNew);
    store.setBool(QStringLiteral("userEdit"), screen.edit);
    store.setBool(QStringLiteral("userAction"), screen.action);
    store.setBool(QStringLiteral("userView"), screen.view);
    store.setBool(QStringLiteral("userLocation"), screen.location);
    store.setBool(QStringLiteral("userTicketGallery"), screen.ticketGallery);
    store.setBool(QStringLiteral("userAddTicketImage"), screen.addTicketImage);
    store.setBool(QStringLiteral("userCloseTicket"), screen.closeTicket);
    store.setBool(QStringLiteral("userCancelTicket"), screen.cancelTicket);
    store.setBool(QStringLiteral("userHistoryView"), screen.historyView);
    gUserAddNew = screen.addNew;
    gUserTicketGallery = screen.ticketGallery;
    gUserAddTicketImage = screen.addTicketImage;
    gUserHistoryView = screen.historyView;
  }
  return true;
}

QCoro::Task<bool> LoginController::showConfirmationPopup() {
  if (supportState_ != SupportState::supported) co_return false;
  co_return co_await BiometricOffer(dialogParent());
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

QCoro::Task<> LoginController::getLocalUsers() { co_return; }

// Fills the inbox from the server's alerts once the notifications land.
QCoro::Task<> LoginController::syncAlerts() { co_return; }

// Registers the device's push token once the notifications land (phones only).
QCoro::Task<> LoginController::fcm() { co_return; }

// Refreshes the on-demand headers of typeId once the notifications land.
QCoro::Task<> LoginController::syncOnDemandNotifications(int typeId) {
  (void)typeId;
  co_return;
}
