#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/constants/frequency_special_type.h"
#include "app/data/model/tickets/ticket_add_arguments.h"

namespace reactive {
class Page;
}

// One factory per page that the home router opens.
reactive::Page* makeServerPage();
reactive::Page* makeLoginPage(bool biometricOnTap);
reactive::Page* makeWelcomePage();
reactive::Page* makeModulesPage();
reactive::Page* makeOnDemandUserNotificationListPage(const QString& title, int typeId);
reactive::Page* makeUserReportNotificationView(const QString& title, int mode, int moduleId,
                                               FrequencySpecialType frequencySpecialType);
reactive::Page* makeDashboardPage();
reactive::Page* makeTicketListPage();
// The new-ticket form: typed from the list, or filled from an alert's arguments.
reactive::Page* makeTicketAddPage(std::optional<TicketAddArguments> arguments = std::nullopt);
reactive::Page* makeTicketActionPage(qint64 ticketId);
reactive::Page* makeTicketUpdatePage(qint64 ticketId);
reactive::Page* makeTicketClosePage(qint64 ticketId);
reactive::Page* makeTicketCancelPage(qint64 ticketId);
reactive::Page* makeTicketHistoryListPage(qint64 ticketId);
reactive::Page* makeTicketGalleryListPage(qint64 ticketId);
reactive::Page* makeTicketGalleryFullImagePage(const QString& assetGalleryId);
reactive::Page* makeAnnualPowerUsagePage();
reactive::Page* makeMonthlyPowerUsagePage();
// The monthly page of an alert's comparison (route argument "notificationAlertId"). The caller
// deletes a registered MonthlyPowerUsageController first, so the page starts afresh.
reactive::Page* makeMonthlyPowerUsageAlertPage(qint64 notificationAlertId);
reactive::Page* makeBuildingMapPage();
reactive::Page* makeOperatorReportPage();
reactive::Page* makeAdvancedReportPage();
reactive::Page* makeFeaturesPage();
reactive::Page* makeSettingPage();
reactive::Page* makeSetPasswordPage(int userId);
reactive::Page* makeNotificationPage();
// tab 1 alerts, 2 reports; fromForegroundNotification is the route argument
// "from_forground_notification".
reactive::Page* makeNotificationView(int tab, bool fromForegroundNotification);
reactive::Page* makeUnderDevelopment(const QString& title);
// The full-screen chart of an alert ("notification_alert_id").
reactive::Page* makeLoadFullNotificationAlertView(qint64 notificationAlertId);
// A report over the whole window ("user_notification_id").
reactive::Page* makeLoadFullNotificationImageView(qint64 userNotificationId);
// One attachment of an alert ("attachment_id").
reactive::Page* makeAlertAttachmentView(qint64 attachmentId);

reactive::Page* makeUserNotificationView(const QString& title, qint64 notificationId, qint64 notificationUserId);
