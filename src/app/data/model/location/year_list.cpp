#include "app/data/model/location/year_list.h"

YearListAdapter::YearListAdapter()
    : RecordAdapter(kTypeId, "YearList", {
          nullableField(0, "id", &YearList::id),
      }) {}
