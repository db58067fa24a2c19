/*
 * Lists the stored fields of a chart point for its record adapter, pairing each field number and
 * name with a member of ChartSampleData.
 */
#include "app/data/model/chart/chart_sample_data.h"

// The two boxstore::Value members, x and xValue, use defaultField, while the std::optional members
// use nullableField, so an unset number, colour or text can stay unset instead of becoming 0 or
// "". A new member needs the entry that fits its type. Names that look alike are separate fields:
// y1Value is number 14 and y1 is number 17.
ChartSampleDataAdapter::ChartSampleDataAdapter()
    : RecordAdapter(kTypeId, "ChartSampleData",
                    {
                        defaultField(0, "x", &ChartSampleData::x),
                        nullableField(1, "y", &ChartSampleData::y),
                        defaultField(2, "xValue", &ChartSampleData::xValue),
                        nullableField(3, "yValue", &ChartSampleData::yValue),
                        nullableField(4, "secondSeriesYValue", &ChartSampleData::secondSeriesYValue),
                        nullableField(5, "thirdSeriesYValue", &ChartSampleData::thirdSeriesYValue),
                        nullableField(6, "pointColor", &ChartSampleData::pointColor),
                        nullableField(7, "size", &ChartSampleData::size),
                        nullableField(8, "text", &ChartSampleData::text),
                        nullableField(9, "open", &ChartSampleData::open),
                        nullableField(10, "close", &ChartSampleData::close),
                        nullableField(11, "low", &ChartSampleData::low),
                        nullableField(12, "high", &ChartSampleData::high),
                        nullableField(13, "volume", &ChartSampleData::volume),
                        nullableField(14, "y1Value", &ChartSampleData::y1Value),
                        nullableField(15, "name1", &ChartSampleData::name1),
                        nullableField(16, "name2", &ChartSampleData::name2),
                        nullableField(17, "y1", &ChartSampleData::y1),
                        nullableField(18, "y2", &ChartSampleData::y2),
                    }) {}
