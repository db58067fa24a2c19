/*
 * Wires the application together: it builds the services and repositories and registers with the
 * shared container the factories that make controllers and platform services. dependencies() is
 * the entry; it creates one ApiClient, fetches the preferences, and hands both to a helper for
 * each area. Within an area a service goes into a repository, and the repository is captured by
 * the controllers' factories. The helper for notifications must run before the one for sign-in,
 * which needs the alert repository it returns. Registrations are keyed by type and the first one
 * stays, so anything meant to replace an entry has to be registered earlier.
 */
#include "app/binding/base_binding.h"

#include <QDir>
#include <QLocale>

#include "app/controller/advanced_reporting/advanced_reporting_controller.h"
#include "app/controller/alert/alert_attachment_controller.h"
#include "app/controller/alert/load_full_notification_alert_controller.h"
#include "app/controller/alert/user_alert_notification_list_controller.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/controller/dashboard/load_full_notification_image_controller.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/dashboard/user_dashboard_controller.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/drawer/drawer_controller.h"
#include "app/controller/shared/route_arguments.h"
#include "app/controller/home_modules/home_modules_controller.h"
#include "app/controller/location/annual_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage/daily_power_usage_controller.h"
#include "app/controller/location/monthly_power_usage/monthly_power_usage_controller.h"
#include "app/controller/login/login_controller.h"
#include "app/controller/logout/logout_controller.h"
#include "app/controller/operator/operator_report_controller.h"
#include "app/controller/server/server_controller.h"
#include "app/controller/set_password/forgot_password_controller.h"
#include "app/controller/set_password/set_password_controller.h"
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
#include "app/core/controller/page_snackbar.h"
#include "app/core/network/api_client.h"
#include "app/data/provider/advanced_reporting/advanced_report_service.h"
#include "app/data/provider/alert/alert_service.h"
#include "app/data/provider/dashboard/dashboard_service.h"
#include "app/data/provider/home_modules/home_module_service.h"
#include "app/data/provider/location/annual_power_usage_service.h"
#include "app/data/provider/location/building_map_service.h"
#include "app/data/provider/local/view_tab_service.h"
#include "app/data/provider/login/login_service.h"
#include "app/data/provider/logout/logout_service.h"
#include "app/data/provider/notification/notification_service.h"
#include "app/data/provider/operator/operator_report_service.h"
#include "app/data/provider/server/server_service.h"
#include "app/data/provider/set_password/set_password_service.h"
#include "app/data/provider/tab/tab_service.h"
#include "app/data/provider/tickets/ticket_service.h"
#include "app/data/provider/user_login/user_login_service.h"
#include "app/data/provider/user_module_privilege/user_module_privilege_service.h"
#include "app/data/repository/advanced_reporting/advanced_report_repository.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "app/data/repository/home_modules/home_modules_repository.h"
#include "app/data/repository/location/annual_power_usage_repository.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/controller/location/building_map_controller.h"
#include "app/data/repository/local/view_tab_repository.h"
#include "app/data/repository/login/login_repository.h"
#include "app/data/repository/logout/logout_repository.h"
#include "app/data/repository/notification/notification_repository.h"
#include "app/data/repository/operator/operator_report_repository.h"
#include "app/data/repository/server/server_repository.h"
#include "app/data/repository/set_password/set_password_repository.h"
#include "app/data/repository/tab/tab_repository.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "app/data/repository/user_login/user_login_repository.h"
#include "app/data/repository/user_module_privilege/user_module_privilege_repository.h"
#include "app/data/shared/my_preferences.h"
#include "platform/biometric_authenticator.h"
#include "platform/desktop_biometric_authenticator.h"
#include "platform/desktop_file_opener.h"
#include "platform/desktop_geocoder.h"
#include "l10n/app_localizations.h"
#include "platform/desktop_share_sheet.h"
#include "platform/desktop_url_launcher.h"
#include "platform/push_message.h"
#include "reactive/container.h"

namespace {

using Preferences = std::shared_ptr<MyPreferences>;

// A controller that reads its page's arguments takes them from its RouteArguments (see
// findWithArguments).
template <class T, class Repository>
void putWithArguments(reactive::Container& container, std::shared_ptr<Repository> repository) {
  // One RouteArguments object is both registered in the container and captured by the factory
  // below, so whatever is stored in the registered one is what the controller receives. Its type
  // includes T, which gives each controller type a slot of its own and keeps the arguments of two
  // pages apart.
  const auto pending = container.put(std::make_shared<RouteArguments<T>>(), true);
  // take() is called when the factory runs, not at registration, so the arguments have to be in
  // place before the controller is first looked up. T needs a constructor that accepts the
  // repository and then the arguments.
  container.lazyPut<T>([repository, pending] { return std::make_shared<T>(repository, pending->take()); });
}

// The alerts and the report notifications; the alert repository is the sign-in's too.
std::shared_ptr<AlertRepository> notificationDependencies(reactive::Container& container,
                                                          const std::shared_ptr<ApiClient>& apiClient,
                                                          const Preferences& myPreferences) {
  // The alerts: one service; the eager repository for the controllers, and a second one over the
  // same service for the push entry screen.
  // Both go through one gate over the inbox and the alert box, made here with the program, so no
  // two flows write them at once and every screen sees one under way.
  const auto alertService = std::make_shared<AlertService>(apiClient, myPreferences);
  // Made outside the factory below, because a progress object created inside it would belong to
  // that one repository and the two would no longer see each other's work.
  const auto alertSyncProgress = std::make_shared<AlertSyncProgress>();
  // This instance goes to the alert controllers here and, through the return value, to the sign-in
  // and the drawer.
  const auto alertRepository = std::make_shared<AlertRepository>(alertService, alertSyncProgress);
  // This factory builds a new repository, so a lookup by type does not give the instance the
  // controllers hold. Only the service and the progress object are common to both; state added to
  // AlertRepository itself would not be shared.
  container.lazyPut<AlertRepository>(
      [alertService, alertSyncProgress] { return std::make_shared<AlertRepository>(alertService, alertSyncProgress); });

  // The report notifications: one repository for the controllers and the sign-in.
  const auto dashboardService = std::make_shared<DashboardService>(apiClient, myPreferences);
  // Built now rather than in a factory, so that every capture below refers to the same object.
  const auto dashboardRepository = std::make_shared<DashboardRepository>(dashboardService);
  // Unlike the alert registration above, this returns the captured instance, so a lookup by type
  // and the controllers share one repository.
  container.lazyPut<DashboardRepository>([dashboardRepository] { return dashboardRepository; });

  // The alert and report controllers.
  container.lazyPut<UserAlertNotificationListController>(
      [alertRepository] { return std::make_shared<UserAlertNotificationListController>(alertRepository); });
  // The shared pointer is captured by value: the factory outlives this function, and its copy
  // keeps the repository alive until then.
  container.lazyPut<NotificationController>(
      [alertRepository] { return std::make_shared<NotificationController>(alertRepository); });
  // The next five controllers open with arguments from their page, so each gets a RouteArguments
  // slot besides its factory. A controller that starts to need arguments moves to this form, and
  // its constructor gains a second parameter.
  putWithArguments<AlertAttachmentController>(container, alertRepository);
  putWithArguments<LoadFullNotificationAlertController>(container, alertRepository);
  putWithArguments<UserNotificationController>(container, dashboardRepository);
  putWithArguments<LoadFullNotificationImageController>(container, dashboardRepository);
  putWithArguments<UserDashboardController>(container, dashboardRepository);
  // Takes the repository alone, so it can be looked up without storing arguments first.
  container.lazyPut<OnDemandUserNotificationListController>(
      [dashboardRepository] { return std::make_shared<OnDemandUserNotificationListController>(dashboardRepository); });
  // Handed back because looking up AlertRepository in the container would give the other instance.
  return alertRepository;
}

// Server selection, sign-in and what it downloads, sign-out, the drawer and the passwords.
void signInDependencies(reactive::Container& container, const std::shared_ptr<ApiClient>& apiClient,
                        const Preferences& myPreferences, const std::shared_ptr<AlertRepository>& alertRepository) {
  // Server selection and sign-in; neither sends the bearer header.
  const auto serverService = std::make_shared<ServerService>();
  // ServerService is the one service here built without the shared ApiClient, so changes to that
  // client do not reach server selection.
  const auto serverRepository = std::make_shared<ServerRepository>(serverService);
  container.lazyPut<ServerController>(
      [serverRepository] { return std::make_shared<ServerController>(serverRepository); });
  // Gets the client but no preferences, unlike the download services that follow.
  const auto loginService = std::make_shared<LoginService>(apiClient);
  const auto loginRepository = std::make_shared<LoginRepository>(loginService);

  // The sign-in downloads' services and repositories; LoginController takes the repositories.
  const auto homeModuleService = std::make_shared<HomeModuleService>(apiClient, myPreferences);
  // Goes to LoginController alone; HomeModulesController below is made without it.
  const auto homeModulesRepository = std::make_shared<HomeModulesRepository>(homeModuleService);
  const auto userLoginService = std::make_shared<UserLoginService>(apiClient, myPreferences);
  const auto userModulePrivilegeService = std::make_shared<UserModulePrivilegeService>(apiClient, myPreferences);
  // This and the next repository are local to the sign-in: they are not registered by type, so
  // other code cannot look them up through this binding.
  const auto userLoginRepository = std::make_shared<UserLoginRepository>(userLoginService);
  const auto userModulePrivilegeRepository =
      std::make_shared<UserModulePrivilegeRepository>(userModulePrivilegeService);
  const auto viewTabService = std::make_shared<ViewTabService>(apiClient, myPreferences);
  // Separate from the TabRepository further down: this one serves the sign-in, that one the
  // drawer, and each has its own service.
  const auto viewTabRepository = std::make_shared<ViewTabRepository>(viewTabService);
  // The notification settings and the push token: one repository, also for lookups.
  const auto notificationService = std::make_shared<NotificationService>(apiClient, myPreferences);
  const auto notificationRepository = std::make_shared<NotificationRepository>(notificationService);
  // Returns the instance that LoginController also receives, so both ways of reaching it share one
  // state.
  container.lazyPut<NotificationRepository>([notificationRepository] { return notificationRepository; });
  // Captures by copy just the seven repositories named in the body. Capturing by reference would
  // leave the factory with dangling references once this function returns, since they are locals
  // and a parameter.
  container.lazyPut<LoginController>([=] {
    return std::make_shared<LoginController>(alertRepository, homeModulesRepository, loginRepository,
                                             notificationRepository, userLoginRepository, userModulePrivilegeRepository,
                                             viewTabRepository);
  });
  // Built without a repository, so what it shows has to reach it some other way than through its
  // constructor.
  container.lazyPut<HomeModulesController>([] { return std::make_shared<HomeModulesController>(); });

  const auto logoutService = std::make_shared<LogoutService>(apiClient, myPreferences);
  const auto logoutRepository = std::make_shared<LogoutRepository>(logoutService);
  // The sign-out has its own service and repository, with the client and preferences in common
  // with the rest.
  container.lazyPut<LogoutController>(
      [logoutRepository] { return std::make_shared<LogoutController>(logoutRepository); });
  // Needs nothing from this function, so its place among the registrations does not matter.
  container.lazyPut<UserController>([] { return std::make_shared<UserController>(); });

  // The view-tab updates that the drawer sends.
  const auto tabService = std::make_shared<TabService>(apiClient, myPreferences);
  const auto tabRepository = std::make_shared<TabRepository>(tabService);
  // The drawer takes two repositories: the tab one made just above and the alert one passed in,
  // which is the same object that the alert screens and the sign-in use.
  container.lazyPut<MyDrawerController>([tabRepository, alertRepository] {
    return std::make_shared<MyDrawerController>(tabRepository, alertRepository);
  });

  // Takes no repository, unlike SetPasswordController below.
  container.lazyPut<ForgotPasswordController>([] { return std::make_shared<ForgotPasswordController>(); });

  // The password change; its service sends no bearer header.
  const auto setPasswordService = std::make_shared<SetPasswordService>(apiClient);
  // Used by SetPasswordController alone and kept alive by the copy in its factory.
  const auto setPasswordRepository = std::make_shared<SetPasswordRepository>(setPasswordService);
  container.lazyPut<SetPasswordController>(
      [setPasswordRepository] { return std::make_shared<SetPasswordController>(setPasswordRepository); });
}

// Registers both repositories by type as well as capturing them, so code outside the controllers
// can look up the same instances. It takes only the client and the preferences and does not depend
// on the other helpers having run.
void buildingDependencies(reactive::Container& container, const std::shared_ptr<ApiClient>& apiClient,
                          const Preferences& myPreferences) {
  // The building hierarchy and the power usage: one repository each, shared by the map, the
  // dashboard and the power-usage screens. Country lookups use the platform's geocoder (none on
  // the desktop) unless one is registered already (platformServices).
  const auto buildingMapService = std::make_shared<BuildingMapService>(apiClient, myPreferences);
  const auto buildingMapRepository = std::make_shared<BuildingMapRepository>(buildingMapService);
  // Returns the captured object; building a new one here would give lookups a repository separate
  // from the one that the dashboard and the map use.
  container.lazyPut<BuildingMapRepository>([buildingMapRepository] { return buildingMapRepository; });
  // DashboardController works on the building hierarchy, not on DashboardRepository, which belongs
  // to the report notifications.
  container.lazyPut<DashboardController>(
      [buildingMapRepository] { return std::make_shared<DashboardController>(buildingMapRepository); });
  const auto annualPowerUsageService = std::make_shared<AnnualPowerUsageService>(apiClient, myPreferences);
  const auto annualPowerUsageRepository = std::make_shared<AnnualPowerUsageRepository>(annualPowerUsageService);
  // Gives lookups the same instance that the annual, monthly and daily screens hold.
  container.lazyPut<AnnualPowerUsageRepository>([annualPowerUsageRepository] { return annualPowerUsageRepository; });
  // Shares its repository with DashboardController, so the two screens work on the same object.
  container.lazyPut<BuildingMapController>(
      [buildingMapRepository] { return std::make_shared<BuildingMapController>(buildingMapRepository); });
  // The power-usage screens over the one repository; the monthly one reads its page's arguments.
  container.lazyPut<AnnualPowerUsageController>([annualPowerUsageRepository] {
    return std::make_shared<AnnualPowerUsageController>(annualPowerUsageRepository);
  });
  // The one controller in this function with a RouteArguments slot: its arguments have to be
  // stored before it is looked up.
  putWithArguments<MonthlyPowerUsageController>(container, annualPowerUsageRepository);
  // Made from the repository alone, so anything else it needs, such as the chosen month, cannot
  // come through this factory.
  container.lazyPut<DailyPowerUsageController>(
      [annualPowerUsageRepository] { return std::make_shared<DailyPowerUsageController>(annualPowerUsageRepository); });
}

// The repositories made here are not registered by type; they are reached through the controllers
// that hold them. A screen that needs one without such a controller would first need a
// registration like those in buildingDependencies().
void ticketAndReportDependencies(reactive::Container& container, const std::shared_ptr<ApiClient>& apiClient,
                                 const Preferences& myPreferences) {
  // The maintenance tickets: one service and one repository for every ticket controller.
  const auto ticketService = std::make_shared<TicketService>(apiClient, myPreferences);
  // Has to come before all ticket registrations, including those after the reports, since each
  // factory copies this pointer when it is created.
  const auto ticketRepository = std::make_shared<TicketRepository>(ticketService);
  container.lazyPut<TicketListController>(
      [ticketRepository] { return std::make_shared<TicketListController>(ticketRepository); });
  container.lazyPut<TicketStatusController>(
      [ticketRepository] { return std::make_shared<TicketStatusController>(ticketRepository); });

  // The operator and water-leakage reports: their controllers come with each opening of their page.
  const auto operatorReportService = std::make_shared<OperatorReportService>(apiClient, myPreferences);
  // Each report has its own service and repository, and neither shares anything with the tickets
  // beyond the client and the preferences.
  const auto operatorReportRepository = std::make_shared<OperatorReportRepository>(operatorReportService);
  container.lazyPut<OperatorReportController>(
      [operatorReportRepository] { return std::make_shared<OperatorReportController>(operatorReportRepository); });
  const auto advancedReportService = std::make_shared<AdvancedReportService>(apiClient, myPreferences);
  const auto advancedReportRepository = std::make_shared<AdvancedReportRepository>(advancedReportService);
  container.lazyPut<AdvancedReportingController>(
      [advancedReportRepository] { return std::make_shared<AdvancedReportingController>(advancedReportRepository); });
  // The remaining ticket controllers, again over the single ticketRepository from the top of the
  // function. None has a RouteArguments slot, so the ticket to work on does not come through the
  // factory.
  container.lazyPut<TicketAddNewController>(
      [ticketRepository] { return std::make_shared<TicketAddNewController>(ticketRepository); });
  container.lazyPut<TicketUpdateController>(
      [ticketRepository] { return std::make_shared<TicketUpdateController>(ticketRepository); });
  container.lazyPut<TicketActionController>(
      [ticketRepository] { return std::make_shared<TicketActionController>(ticketRepository); });
  // Cancelling, closing and updating are separate controller types, so each has its own entry in
  // the container even though the constructor arguments are the same.
  container.lazyPut<TicketCancelController>(
      [ticketRepository] { return std::make_shared<TicketCancelController>(ticketRepository); });
  container.lazyPut<TicketCloseController>(
      [ticketRepository] { return std::make_shared<TicketCloseController>(ticketRepository); });
  container.lazyPut<TicketGalleryListController>(
      [ticketRepository] { return std::make_shared<TicketGalleryListController>(ticketRepository); });
  container.lazyPut<TicketGalleryFullImageController>(
      [ticketRepository] { return std::make_shared<TicketGalleryFullImageController>(ticketRepository); });
  container.lazyPut<TicketHistoryListController>(
      [ticketRepository] { return std::make_shared<TicketHistoryListController>(ticketRepository); });
}

// Where a shared file went, in the program's language.
void tellShared(platform::DesktopShareSheet::Told what, const QString& path) {
  using Told = platform::DesktopShareSheet::Told;
  // Made anew for each message, so it follows the default locale at that moment rather than the
  // one at start-up.
  const AppLocalizations texts(QLocale().name());
  // Without a file the path has no use, so this case returns before the path is formatted.
  if (what == Told::noFile) {
    showPageSnackbar(texts.failed(), texts.noFileToShare());
    return;
  }
  // The path keeps its own left-to-right order inside a right-to-left sentence.
  const QString where = QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
  // The two characters around the path open and close a left-to-right isolate; without the closing
  // one the rest of the sentence would be isolated too. Of the values that get this far, only
  // savedFolderOpen has a text of its own; any other one uses savedAs. The path replaces the
  // placeholder in the translated text.
  showPageSnackbar(texts.saved(),
                   (what == Told::savedFolderOpen ? texts.savedAsFolderOpen() : texts.savedAs()).arg(where));
}

}  // namespace

// A registration made before (a test's fake) stays: lazyPut keeps the first.
void BaseBinding::platformServices() {
  // The same container that dependencies() uses, so this function can also be called by itself to
  // register the platform services alone.
  auto& container = reactive::Container::instance();
  // Registered under the interface type, as are the four below: callers look up the interface, and
  // only this function names the desktop classes.
  container.lazyPut<platform::BiometricAuthenticator>(
      [] { return std::make_shared<platform::DesktopBiometricAuthenticator>(); });
  container.lazyPut<platform::UrlLauncher>([] { return std::make_shared<platform::DesktopUrlLauncher>(); });
  // tellShared is a plain function without state, so the share sheet can keep the pointer for as
  // long as it lives.
  container.lazyPut<platform::ShareSheet>([] { return std::make_shared<platform::DesktopShareSheet>(&tellShared); });
  container.lazyPut<platform::Geocoder>([] { return std::make_shared<platform::DesktopGeocoder>(); });
  container.lazyPut<platform::FileOpener>([] { return std::make_shared<platform::DesktopFileOpener>(); });
}

// MyPreferences has to be in the container before this runs, because nothing here registers it.
// The services and repositories are built during this call, while the controllers wait for their
// factories, so work placed in a service's constructor would delay the start.
void BaseBinding::dependencies() {
  auto& container = reactive::Container::instance();
  // One client for all the services that take one, so a setting changed on it applies to all of
  // them.
  const auto apiClient = std::make_shared<ApiClient>();
  // Sets the binding's own member to the same client that the services receive.
  apiClient_ = apiClient;
  const auto myPreferences = container.find<MyPreferences>();

  container.lazyPut<platform::PushMessage>([] { return std::make_shared<platform::PushMessage>(); });
  // The platform's services, among them the biometric check (none on the desktop) unless one is
  // registered already.
  platformServices();
  // The result feeds the next call, which fixes the order of these two. The last two helpers take
  // only the client and the preferences and could run in either order.
  const auto alertRepository = notificationDependencies(container, apiClient, myPreferences);
  signInDependencies(container, apiClient, myPreferences, alertRepository);
  buildingDependencies(container, apiClient, myPreferences);
  ticketAndReportDependencies(container, apiClient, myPreferences);
}
