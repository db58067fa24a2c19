/*
 * Gives the process-wide session values their starting state, with all the bool flags off, and
 * holds the two number formats that setUserNumberFormat copies from.
 */
#include "app/constants/app_global.h"

namespace {
NumberFormat format(qint64 id, const char* value) {
  NumberFormat f;
  f.id = id;
  f.value = QString::fromLatin1(value);
  return f;
}
SettingsModel settingsWithFormats() {
  SettingsModel model;
  // The order matters: setUserNumberFormat reads index 0 as en_US and index 1 as de_DE, and at()
  // never gets another index.
  model.numberFormats = {std::make_shared<NumberFormat>(format(1, "en_US")),
                         std::make_shared<NumberFormat>(format(2, "de_DE"))};
  return model;
}
}  // namespace

QString gBaseUrl = baseUrlForHost(QString());
qint64 gUserTimezone = 240;
bool gUserAddNew = false;
bool gUserEdit = false;
bool gUserAction = false;
bool gUserTicketGallery = false;
bool gUserAddTicketImage = false;
bool gUserCloseTicket = false;
bool gUserCancelTicket = false;
bool gUserHistoryView = false;
NumberFormat gUserNumberFormat = format(1, "en_US");
const SettingsModel gSettingsModel = settingsWithFormats();

void setUserNumberFormat(qint64 type) { gUserNumberFormat = *gSettingsModel.numberFormats.at(type == 2 ? 1 : 0); }

QString baseUrlForHost(const QString& host) {
  return QStringLiteral("https://") + host + QStringLiteral("/api/mobile-app");
}
