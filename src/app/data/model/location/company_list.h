#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "app/data/model/shared/record_adapter.h"

// A company option of a filter.
class CompanyList {
 public:
  std::optional<QString> companyId;
  std::optional<QString> name;
};

// Type id 25.
class CompanyListAdapter : public RecordAdapter<CompanyList> {
 public:
  static constexpr int kTypeId = 25;
  CompanyListAdapter();
};
