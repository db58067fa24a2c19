#include "app/data/model/location/month_list.h"

MonthListAdapter::MonthListAdapter()
    : RecordAdapter(kTypeId, "MonthList", {
          nullableField(0, "id", &MonthList::id),
      }) {}
