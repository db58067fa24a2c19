#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A company option of a filter.
class CompanyList {
 public:
  std::optional<QString> companyId;
  std::optional<QString> name;

  // Each field stays absent when its key is missing or null; a value that is not a text fails.
  static CompanyList fromJson(const nlohmann::ordered_json& map);
};

// Type id 25.
class CompanyListAdapter : public RecordAdapter<CompanyList> {
 public:
  static constexpr int kTypeId = 25;
  CompanyListAdapter();
};
