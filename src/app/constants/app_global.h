#pragma once

#include <QString>

#include "app/data/model/settings/number_format.h"
#include "app/data/model/settings/settings_model.h"

// Process-wide values loaded from the preferences at start-up and after server
// selection, and set again at sign-in. UI thread only.
extern QString gBaseUrl;
extern qint64 gUserTimezone;
extern bool gUserAddNew;
extern bool gUserEdit;
extern bool gUserAction;
extern bool gUserTicketGallery;
extern bool gUserAddTicketImage;
extern bool gUserCloseTicket;
extern bool gUserCancelTicket;
extern bool gUserHistoryView;
extern NumberFormat gUserNumberFormat;
extern const SettingsModel gSettingsModel;

// 2 gives the European format (2, "de_DE"); anything else the US format (1, "en_US").
void setUserNumberFormat(qint64 type);

// "https://" + host + "/api/mobile-app".
QString baseUrlForHost(const QString& host);
