#include "app/data/model/location/user_buildings_list.h"

UserBuildingsListAdapter::UserBuildingsListAdapter()
    : RecordAdapter(kTypeId, "UserBuildingsList", {
          nullableField(0, "buildingId", &UserBuildingsList::buildingId),
          nullableField(1, "buildingName", &UserBuildingsList::buildingName),
      }) {}
