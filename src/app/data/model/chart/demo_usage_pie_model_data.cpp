/*
 * Lists the two stored fields of a pie slice, with defaults that repeat the member initialisers of
 * the class.
 */
#include "app/data/model/chart/demo_usage_pie_model_data.h"

DemoUsagePieModelDataAdapter::DemoUsagePieModelDataAdapter()
    : RecordAdapter(kTypeId, "DemoUsagePieModelData",
                    {
                        defaultField(0, "name", &DemoUsagePieModelData::name, boxstore::Value("")),
                        defaultField(1, "value", &DemoUsagePieModelData::value, boxstore::Value(0.0)),
                    }) {}
