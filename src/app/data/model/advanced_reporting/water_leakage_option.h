#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The option entries of the water-leakage filter cascade: seven levels of one shape. They live in
// their own namespace: the power-usage filters have a CompanyList of another shape.
namespace water_leakage {

class Option {
 public:
  QString id;
  QString name = QStringLiteral("unknown");

  bool operator==(const Option&) const = default;

 protected:
  // "id" ("" when missing or null) and "name" ("unknown"); either of another JSON type fails.
  static Option read(const nlohmann::ordered_json& map, const char* record);
};

template <class Level>
class OptionOf : public Option {
 public:
  static Level fromJson(const nlohmann::ordered_json& map) {
    Level level;
    static_cast<Option&>(level) = read(map, Level::kRecord);
    return level;
  }
};

// clang-format off
class VltValueTypeList : public OptionOf<VltValueTypeList> { public: static constexpr const char* kRecord = "VltValueTypeList"; };
class CompanyList : public OptionOf<CompanyList> { public: static constexpr const char* kRecord = "CompanyList"; };
class BuildingList : public OptionOf<BuildingList> { public: static constexpr const char* kRecord = "BuildingList"; };
class BuildingTowerList : public OptionOf<BuildingTowerList> { public: static constexpr const char* kRecord = "BuildingTowerList"; };
class BuildingFloorList : public OptionOf<BuildingFloorList> { public: static constexpr const char* kRecord = "BuildingFloorList"; };
class BuildingOfficeList : public OptionOf<BuildingOfficeList> { public: static constexpr const char* kRecord = "BuildingOfficeList"; };
class DeviceList : public OptionOf<DeviceList> { public: static constexpr const char* kRecord = "DeviceList"; };
// clang-format on

}  // namespace water_leakage
