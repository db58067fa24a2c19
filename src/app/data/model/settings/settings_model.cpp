/*
 * Supplies the two standard number formats, both to a new SettingsModel and as the default of its
 * stored field.
 */
#include "app/data/model/settings/settings_model.h"

QList<std::shared_ptr<NumberFormat>> defaultNumberFormats() {
  // Each call makes new objects, so changing an entry of one list leaves other lists alone.
  return {std::make_shared<NumberFormat>(NumberFormat{1, QStringLiteral("US")}),
          std::make_shared<NumberFormat>(NumberFormat{2, QStringLiteral("Europe")})};
}

SettingsModelAdapter::SettingsModelAdapter()
    : RecordAdapter(
          kTypeId, "SettingsModel",
          {
              defaultField(0, "numberFormats", &SettingsModel::numberFormats, [] { return defaultNumberFormats(); }),
          }) {}
