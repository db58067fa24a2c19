/*
 * Constructs the pages behind the navigation layer, so that code which opens a page needs only a
 * factory and the forward-declared reactive::Page, and not the page's own header. Each factory
 * passes its arguments on unchecked and returns a newly allocated page as a raw pointer. No parent
 * is given here, so the receiver of the pointer takes charge of the page, as NotificationNavState
 * does when it hands one to the navigator. No page is cached: two calls give two independent
 * objects.
 */
#include "navigation/page_factories.h"

#include <utility>

#include "app/controller/userauth/user_controller.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/pages/dashboard/dashboard_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/advanced_reporting/advanced_report_page.h"
#include "app/ui/pages/features/features_page.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/location/building_map_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/login/login_page.h"
#include "app/ui/pages/operator/operator_report_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/set_password/set_password_page.h"
#include "app/ui/pages/settings/setting_page.h"
#include "app/ui/pages/tickets/ticket_action_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/pages/tickets/ticket_cancel_page.h"
#include "app/ui/pages/tickets/ticket_close_page.h"
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/pages/tickets/ticket_history_list_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/tickets/ticket_update_page.h"
#include "app/ui/pages/under_development/under_development.h"
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"
#include "app/ui/view/welcome/welcome_view.h"
#include "reactive/container.h"

reactive::Page* makeServerPage() { return new ServerPage(); }

reactive::Page* makeLoginPage(bool biometricOnTap) { return new LoginPage(biometricOnTap); }

// This factory reads the dependency container when it is called, so its result depends on what is
// registered by then.
reactive::Page* makeWelcomePage() {
  auto& container = reactive::Container::instance();
  // Both lookups are constructor arguments, whose evaluation order C++ leaves open, so neither may
  // rely on the other having run first.
  return new WelcomePage(container.find<UserController>(), container.find<MyPreferences>());
}

reactive::Page* makeModulesPage() { return new ModulesPage(); }

reactive::Page* makeOnDemandUserNotificationListPage(const QString& title, int typeId) {
  return new OnDemandUserNotificationListPage(title, typeId);
}

// mode and moduleId are both int and stand side by side: swapped arguments still compile and reach
// the page under the wrong meaning.
reactive::Page* makeUserReportNotificationView(const QString& title, int mode, int moduleId,
                                               FrequencySpecialType frequencySpecialType) {
  return new UserReportNotificationView(title, mode, moduleId, frequencySpecialType);
}

reactive::Page* makeDashboardPage() { return new DashboardPage(); }
reactive::Page* makeTicketListPage() { return new TicketListPage(); }
// The optional is taken by value and moved on, so filled arguments are not copied a second time.
// With no argument the page receives std::nullopt, which keeps "no arguments" distinct from
// arguments with empty fields.
reactive::Page* makeTicketAddPage(std::optional<TicketAddArguments> arguments) {
  return new TicketAddPage(std::move(arguments));
}
reactive::Page* makeTicketActionPage(qint64 ticketId) { return new TicketActionPage(ticketId); }
reactive::Page* makeTicketUpdatePage(qint64 ticketId) { return new TicketUpdatePage(ticketId); }
reactive::Page* makeTicketClosePage(qint64 ticketId) { return new TicketClosePage(ticketId); }
reactive::Page* makeTicketCancelPage(qint64 ticketId) { return new TicketCancelPage(ticketId); }
reactive::Page* makeTicketHistoryListPage(qint64 ticketId) { return new TicketHistoryListPage(ticketId); }
reactive::Page* makeTicketGalleryListPage(qint64 ticketId) { return new TicketGalleryListPage(ticketId); }
// The id is text here, unlike the qint64 ticket ids above.
reactive::Page* makeTicketGalleryFullImagePage(const QString& assetGalleryId) {
  return new TicketGalleryFullImageView(assetGalleryId);
}
reactive::Page* makeAnnualPowerUsagePage() { return new AnnualPowerUsagePage(); }
reactive::Page* makeMonthlyPowerUsagePage() { return new MonthlyPowerUsagePage(); }
// Opens the same class as makeMonthlyPowerUsagePage, but with arguments.
reactive::Page* makeMonthlyPowerUsageAlertPage(qint64 notificationAlertId) {
  // The inner braces form one name and value pair, the outer ones the set of arguments. Id 42
  // arrives as the single entry notificationAlertId = 42. The name is plain text, so the compiler
  // cannot notice a misspelling.
  return new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), notificationAlertId}});
}
reactive::Page* makeBuildingMapPage() { return new BuildingMapPage(); }
reactive::Page* makeOperatorReportPage() { return new OperatorReportPage(); }
reactive::Page* makeAdvancedReportPage() { return new AdvancedReportPage(); }

reactive::Page* makeFeaturesPage() { return new FeaturesPage(); }

reactive::Page* makeSettingPage() { return new SettingPage(); }

// userId is an int, while the ticket and notification ids are qint64; passing a wider id would
// narrow it at the call.
reactive::Page* makeSetPasswordPage(int userId) { return new SetPasswordPage(userId); }

reactive::Page* makeNotificationPage() { return new NotificationPage(); }

// The tab is not range-checked here. The push path lets only 1 and 2 through before it calls this.
reactive::Page* makeNotificationView(int tab, bool fromForegroundNotification) {
  // The push entry opens the view itself, with its arguments.
  auto* page = new NotificationPage(tab, fromForegroundNotification);
  // Set after construction, so this name replaces one the constructor may have given. It tells
  // this page from the one of makeNotificationPage, which has the same class.
  page->setObjectName(QStringLiteral("NotificationView"));
  return page;
}

// Takes the id of the alert, whereas makeLoadFullNotificationImageView takes that of the user
// notification. Both are qint64, so the compiler does not catch a mix-up.
reactive::Page* makeLoadFullNotificationAlertView(qint64 notificationAlertId) {
  return new LoadFullNotificationAlertView(notificationAlertId);
}

reactive::Page* makeLoadFullNotificationImageView(qint64 userNotificationId) {
  return new LoadFullNotificationImageView(userNotificationId);
}

reactive::Page* makeAlertAttachmentView(qint64 attachmentId) { return new AlertAttachmentView(attachmentId); }

reactive::Page* makeUnderDevelopment(const QString& title) { return new UnderDevelopment(title); }

// The two ids share one type, so their order matters: the notification first, then its user entry.
reactive::Page* makeUserNotificationView(const QString& title, qint64 notificationId, qint64 notificationUserId) {
  return new UserNotificationView(title, notificationId, notificationUserId);
}
