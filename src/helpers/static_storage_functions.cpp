/*
 * Copies the stored user flags, time zone and host into the program's globals. One overload
 * fetches MyPreferences from the container and passes it to the other, which does the reading.
 * Nothing here watches the preferences, so a later change needs another call.
 */
#include "helpers/static_storage_functions.h"

#include "app/constants/app_global.h"
#include "app/data/shared/my_preferences.h"
#include "reactive/container.h"

// MyPreferences must be in the container first, since the result is dereferenced at once.
void staticStorage() { staticStorage(*reactive::Container::instance().find<MyPreferences>()); }

void staticStorage(const MyPreferences& preferences) {
  gUserAddNew = preferences.getBool(QStringLiteral("userAddNew"));
  gUserEdit = preferences.getBool(QStringLiteral("userEdit"));
  gUserAction = preferences.getBool(QStringLiteral("userAction"));
  gUserTicketGallery = preferences.getBool(QStringLiteral("userTicketGallery"));
  gUserAddTicketImage = preferences.getBool(QStringLiteral("userAddTicketImage"));
  gUserCloseTicket = preferences.getBool(QStringLiteral("userCloseTicket"));
  gUserCancelTicket = preferences.getBool(QStringLiteral("userCancelTicket"));
  gUserHistoryView = preferences.getBool(QStringLiteral("userHistoryView"));
  gUserTimezone = preferences.getInt(QStringLiteral("user_timezone"), 240);
  gBaseUrl = baseUrlForHost(preferences.getString(QStringLiteral("host_name")));
}
