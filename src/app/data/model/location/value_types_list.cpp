#include "app/data/model/location/value_types_list.h"

ValueTypesListAdapter::ValueTypesListAdapter()
    : RecordAdapter(kTypeId, "ValueTypesList", {
          nullableField(0, "id", &ValueTypesList::id),
          nullableField(1, "vltTitle", &ValueTypesList::vltTitle),
      }) {}
