/*
 * Reads a filter option made of two nullable texts and describes both to the storage adapter.
 */
#include "app/data/model/location/company_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

CompanyListAdapter::CompanyListAdapter()
    : RecordAdapter(kTypeId, "CompanyList",
                    {
                        nullableField(0, "companyId", &CompanyList::companyId),
                        nullableField(1, "name", &CompanyList::name),
                    }) {}

CompanyList CompanyList::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "CompanyList";
  // Needed because find on a JSON list or number just reports no match: without this check such a
  // value would read as an option with both fields absent.
  json_fields::requireObject(map, kRecord);
  CompanyList r;
  r.companyId = location_json::nullableText(map, "company_id", kRecord);
  r.name = location_json::nullableText(map, "name", kRecord);
  return r;
}
