/*
 * Lists the two stored fields of a chart point, both declared with defaultField and numbered 0 and
 * 1.
 */
#include "app/data/model/chart/chart_dynamic_sample_data.h"

ChartDynamicSampleDataAdapter::ChartDynamicSampleDataAdapter()
    : RecordAdapter(kTypeId, "ChartDynamicSampleData",
                    {
                        defaultField(0, "x", &ChartDynamicSampleData::x),
                        defaultField(1, "y0", &ChartDynamicSampleData::y0),
                    }) {}
