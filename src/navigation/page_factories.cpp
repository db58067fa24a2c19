#include "navigation/page_factories.h"

#include <QVariant>

#include <initializer_list>
#include <utility>

#include "app/controller/userauth/user_controller.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/pages/features/features_page.h"
#include "app/ui/view/alert/alert_attachment_view.h"
#include "app/ui/view/alert/load_full_notification_alert_view.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/login/login_page.h"
#include "app/ui/pages/notification/notification_page.h"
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
  return new UserReportNotificationView(title, mode, moduleId, frequencySpecialType);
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
reactive::Page* makeAnnualPowerUsagePage() { return placeholder("AnnualPowerUsagePage", {}); }
reactive::Page* makeMonthlyPowerUsagePage() { return placeholder("MonthlyPowerUsagePage", {}); }
reactive::Page* makeBuildingMapPage() { return placeholder("BuildingMapPage", {}); }
reactive::Page* makeOperatorReportPage() { return placeholder("OperatorReportPage", {}); }
reactive::Page* makeAdvancedReportPage() { return placeholder("AdvancedReportPage", {}); }

reactive::Page* makeFeaturesPage() { return new FeaturesPage(); }

reactive::Page* makeSettingPage() { return new SettingPage(); }

reactive::Page* makeSetPasswordPage(int userId) { return new SetPasswordPage(userId); }

reactive::Page* makeNotificationPage() { return new NotificationPage(); }

reactive::Page* makeNotificationView(int tab, bool fromForegroundNotification) {
  // The push entry opens the view itself, with its arguments.
  auto* page = new NotificationPage(tab, fromForegroundNotification);
  page->setObjectName(QStringLiteral("NotificationView"));
  return page;
}

reactive::Page* makeMonthlyPowerUsageAlertPage(qint64 notificationAlertId) {
  return placeholder("MonthlyPowerUsagePage", {}, {{"notificationAlertId", notificationAlertId}});
}

reactive::Page* makeTicketAddPageFromAlert(qint64 datapointId, qint64 datapointTypeId, const QString& subject,
                                           const QString& description, const QByteArray& image) {
  reactive::Page* page = placeholder("TicketAddPage", {},
                                     {{"datapoint_id", datapointId},
                                      {"datapoint_type_id", datapointTypeId},
                                      {"subject", subject},
                                      {"description", description}});
  if (!image.isEmpty()) page->setProperty("image", image);
  return page;
}

reactive::Page* makeLoadFullNotificationAlertView(qint64 notificationAlertId) {
  return new LoadFullNotificationAlertView(notificationAlertId);
}

reactive::Page* makeLoadFullNotificationImageView(qint64 userNotificationId) {
  return new LoadFullNotificationImageView(userNotificationId);
}

reactive::Page* makeAlertAttachmentView(qint64 attachmentId) { return new AlertAttachmentView(attachmentId); }

reactive::Page* makeUnderDevelopment(const QString& title) { return new UnderDevelopment(title); }

reactive::Page* makeUserNotificationView(const QString& title, qint64 notificationId, qint64 notificationUserId) {
  return new UserNotificationView(title, notificationId, notificationUserId);
}
