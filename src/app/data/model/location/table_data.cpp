#include "app/data/model/location/table_data.h"

TableDataAdapter::TableDataAdapter()
    : RecordAdapter(kTypeId, "TableData", {
          requiredField(0, "clientName", &TableData::clientName),
          requiredField(1, "startReading", &TableData::startReading),
          requiredField(2, "lastReading", &TableData::lastReading),
          requiredField(3, "totalReading", &TableData::totalReading),
          defaultField(4, "datapointCount", &TableData::datapointCount),
          requiredField(5, "meter", &TableData::meter),
      }) {}
