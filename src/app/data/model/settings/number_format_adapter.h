#pragma once

#include "app/data/model/settings/number_format.h"
#include "app/data/model/shared/record_adapter.h"

// Type id 40: the entries of a stored SettingsModel, which cannot be stored without one.
class NumberFormatAdapter : public RecordAdapter<NumberFormat> {
 public:
  static constexpr int kTypeId = 40;
  NumberFormatAdapter();
};
