#pragma once

#include <memory>

#include <QList>

#include "app/data/model/settings/number_format.h"
#include "app/data/model/shared/record_adapter.h"

// The two choices when none are stored: (1, "US") and (2, "Europe").
QList<std::shared_ptr<NumberFormat>> defaultNumberFormats();

// The number formats the user can choose from.
class SettingsModel {
 public:
  QList<std::shared_ptr<NumberFormat>> numberFormats = defaultNumberFormats();
};

// Type id 39.
class SettingsModelAdapter : public RecordAdapter<SettingsModel> {
 public:
  static constexpr int kTypeId = 39;
  SettingsModelAdapter();
};
