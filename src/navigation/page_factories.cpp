#include "navigation/page_factories.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

#include "app/constants/enum_text.h"
#include "app/controller/userauth/user_controller.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/pages/features/features_page.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/location/annual_power_usage_page.h"
#include "app/ui/pages/location/monthly_power_usage_page.h"
#include "app/ui/pages/login/login_page.h"
#include "app/ui/pages/server/server_page.h"
#include "app/ui/pages/set_password/set_password_page.h"
#include "app/ui/pages/settings/setting_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/under_development/under_development.h"
#include "app/ui/view/welcome/welcome_view.h"
#include "reactive/container.h"

namespace {

using Arguments = std::initializer_list<std::pair<const char*, QVariant>>;

// Stands in for a page that is not built yet: titled with the page's name (or the title it
// is given) and named after it, its arguments kept as properties.
reactive::Page* placeholder(const char* routeName, const QString& title, Arguments arguments = {}) {
  auto* page = new UnderDevelopment(title.isEmpty() ? QString::fromLatin1(routeName) : title);
  page->setObjectName(QLatin1String(routeName));
  for (const auto& [name, value] : arguments) page->setProperty(name, value);
  return page;
}

}  // namespace

reactive::Page* makeServerPage() { return new ServerPage(); }

reactive::Page* makeLoginPage(bool biometricOnTap) { return new LoginPage(biometricOnTap); }

reactive::Page* makeWelcomePage() {
  auto& container = reactive::Container::instance();
  return new WelcomePage(container.find<UserController>(), container.find<MyPreferences>());
}

reactive::Page* makeModulesPage() { return new ModulesPage(); }

reactive::Page* makeOnDemandUserNotificationListPage(const QString& title, int typeId) {
  return placeholder("OnDemandUserNotificationListPage", title, {{"title", title}, {"typeId", typeId}});
}

reactive::Page* makeUserReportNotificationView(const QString& title, int mode, int moduleId,
                                               FrequencySpecialType frequencySpecialType) {
  return placeholder("UserReportNotificationView", title,
                     {{"title", title},
                      {"mode", mode},
                      {"moduleId", moduleId},
                      {"frequencySpecialType", enumText(frequencySpecialType)}});
}

reactive::Page* makeDashboardPage() { return placeholder("DashboardPage", {}); }
reactive::Page* makeTicketListPage() { return new TicketListPage(); }
reactive::Page* makeTicketAddPage() { return placeholder("TicketAddPage", {}); }
reactive::Page* makeTicketActionPage(qint64 ticketId) {
  return placeholder("TicketActionPage", {}, {{"ticket_id", ticketId}});
}
reactive::Page* makeTicketUpdatePage(qint64 ticketId) {
  return placeholder("TicketUpdatePage", {}, {{"ticket_id", ticketId}});
}
reactive::Page* makeTicketClosePage(qint64 ticketId) {
  return placeholder("TicketClosePage", {}, {{"ticket_id", ticketId}});
}
reactive::Page* makeTicketCancelPage(qint64 ticketId) {
  return placeholder("TicketCancelPage", {}, {{"ticket_id", ticketId}});
}
reactive::Page* makeTicketHistoryListPage(qint64 ticketId) {
  return placeholder("TicketHistoryListPage", {}, {{"ticket_id", ticketId}});
}
reactive::Page* makeTicketGalleryListPage(qint64 ticketId) {
  return placeholder("TicketGalleryListPage", {}, {{"ticket_id", ticketId}});
}
reactive::Page* makeAnnualPowerUsagePage() { return new AnnualPowerUsagePage(); }
reactive::Page* makeMonthlyPowerUsagePage() { return new MonthlyPowerUsagePage(); }
reactive::Page* makeMonthlyPowerUsageAlertPage(qint64 notificationAlertId) {
  return new MonthlyPowerUsagePage({{QStringLiteral("notificationAlertId"), notificationAlertId}});
}
reactive::Page* makeBuildingMapPage() { return placeholder("BuildingMapPage", {}); }
reactive::Page* makeOperatorReportPage() { return placeholder("OperatorReportPage", {}); }
reactive::Page* makeAdvancedReportPage() { return placeholder("AdvancedReportPage", {}); }

reactive::Page* makeFeaturesPage() { return new FeaturesPage(); }

reactive::Page* makeSettingPage() { return new SettingPage(); }

reactive::Page* makeSetPasswordPage(int userId) { return new SetPasswordPage(userId); }

reactive::Page* makeNotificationPage() { return placeholder("NotificationPage", {}); }

reactive::Page* makeNotificationView(int tab, bool fromForegroundNotification) {
  return placeholder("NotificationView", {},
                     {{"tab", tab}, {"from_forground_notification", fromForegroundNotification}});
}

reactive::Page* makeUnderDevelopment(const QString& title) { return new UnderDevelopment(title); }
