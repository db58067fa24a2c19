#pragma once

namespace standin {

class RouteContext;

// One registration function per endpoint family.
void registerAccessRoutes(RouteContext& context);      // ping
void registerTestRoutes(RouteContext& context);        // echo for the client's own tests
void registerLogoutRoutes(RouteContext& context);      // sign-out
void registerLoginRoutes(RouteContext& context);       // sign-in
void registerModuleRoutes(RouteContext& context);      // user logins, module privileges, home modules, view tabs
void registerAlertRoutes(RouteContext& context);       // alert notifications
void registerReportRoutes(RouteContext& context);      // on-demand headers, report notifications, full images
void registerTabRoutes(RouteContext& context);         // view-tab selection and favourites
void registerPasswordRoutes(RouteContext& context);    // password change, push token and notification settings
void registerStorageRoutes(RouteContext& context);     // the organisation's logos and background
void registerLocationRoutes(RouteContext& context);    // countries, cities, buildings, spaces and devices
void registerPowerUsageRoutes(RouteContext& context);  // annual and monthly power usage
void registerTicketRoutes(RouteContext& context);      // maintenance tickets, their history and pictures
void registerDashboardRoutes(RouteContext& context);   // the dashboard's years, purposes and reports
void registerOperatorRoutes(RouteContext& context);    // operator reports and drill-downs, water-leakage reports

}  // namespace standin
