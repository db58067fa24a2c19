/*
 * Lists the two stored fields of a NumberFormat, with 1 as the default id, the same as the class's
 * own initial value.
 */
#include "app/data/model/settings/number_format_adapter.h"

NumberFormatAdapter::NumberFormatAdapter()
    : RecordAdapter(kTypeId, "NumberFormat",
                    {
                        defaultField(0, "id", &NumberFormat::id, qint64(1)),
                        defaultField(1, "value", &NumberFormat::value),
                    }) {}
