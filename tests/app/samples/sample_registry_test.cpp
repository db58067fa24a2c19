/*
 * Checks the table that getSampleWidget() returns against a fixed list of 192 rows, then puts the
 * entries to work. One test pins order, key and class and builds each view without showing it; one
 * watches the calls with ObjectsMade to see that getting the table makes no QObject; the last
 * sends each entry through showSample(), which builds, shows, grabs and destroys the view. A
 * sample added, removed or moved in the registry needs the same change in the rows and in the
 * numbers after it. ObjectsMade allows one instance at a time and showSample() makes its own, so
 * no test may hold one around that call.
 */
#include <set>

#include <QApplication>
#include <gtest/gtest.h>

#include "../helpers/print_qstring.h"
#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"

namespace {

// One expected entry of the registry. The two texts are string literals compared through
// QLatin1String, so they have to stay within Latin-1.
struct RegistryRow {
  // Counts from 1, while the registry is indexed from 0: row 150 is checked against map[149]. A
  // position of 0 would wrap to a huge index in the conversion to size_t.
  int position;
  const char* key;
  // Compared with what the built view reports through sampleClassName(), so a class renamed there
  // has to be renamed here too.
  const char* className;
};

// The gallery's samples by position, key and class.
const RegistryRow kRegistryRows[] = {
    {1, "default_line_chart", "LineDefault"},
    {2, "line_with_dashes", "LineDashed"},
    {3, "multi_colored_line", "LineMultiColor"},
    {4, "customized_line_chart", "CustomizedLine"},
    {5, "animation_line_chart", "AnimationLineDefault"},
    {6, "line_shader", "LineZone"},
    {7, "area_shader", "AreaZone"},
    {8, "gradient_comparison", "GradientComparison"},
    {9, "histogram_chart", "HistogramDefault"},
    {10, "spline_range_area", "SplineRangeArea"},
    {11, "default_column_chart", "ColumnDefault"},
    {12, "point_color_mapper", "PointColorMapper"},
    {13, "column_with_rounded_corners", "ColumnRounded"},
    {14, "back_to_back_column", "ColumnBack"},
    {15, "column_with_track", "ColumnTracker"},
    {16, "column_width_and_spacing", "ColumnSpacing"},
    {17, "customized_column_chart", "ColumnVertical"},
    {18, "column_axis_crossing", "ColumnAxisCrossingBaseValue"},
    {19, "animation_column_chart", "AnimationColumnDefault"},
    {20, "default_spline_chart", "SplineDefault"},
    {21, "spline_with_dashes", "SplineDashed"},
    {22, "spline_types", "SplineTypes"},
    {23, "vertical_spline_chart", "SplineVertical"},
    {24, "customized_spline_chart", "SplineCustomization"},
    {25, "animation_spline_chart", "AnimationSplineDefault"},
    {26, "default_area_chart", "AreaDefault"},
    {27, "area_with_emptypoints", "AreaEmpty"},
    {28, "vertical_area_chart", "AreaVertical"},
    {29, "area_axis_crossing", "AreaAxisCrossingBaseValue"},
    {30, "animation_area_chart", "AnimationAreaDefault"},
    {31, "range_area", "RangeArea"},
    {32, "step_area", "StepArea"},
    {33, "spline_area", "SplineArea"},
    {34, "default_bar_chart", "BarDefault"},
    {35, "bar_with_rounded_corners", "BarRounded"},
    {36, "bar_width_and_spacing", "BarSpacing"},
    {37, "bar_with_track", "BarTracker"},
    {38, "customized_bar_chart", "BarCustomization"},
    {39, "animation_bar_chart", "AnimationBarDefault"},
    {40, "default_bubble_chart", "BubbleDefault"},
    {41, "bubble_with_various_colors", "BubblePointColor"},
    {42, "bubble_filled_with_gradient", "BubbleGradient"},
    {43, "bubble_with_multiple_series", "BubbleMultiSeries"},
    {44, "animation_bubble_chart", "AnimationBubbleDefault"},
    {45, "default_scatter_chart", "ScatterDefault"},
    {46, "scatter_with_various_shapes", "ScatterShapes"},
    {47, "animation_scatter_chart", "AnimationScatterDefault"},
    {48, "default_stepline_chart", "StepLineDefault"},
    {49, "stepline_with_dashes", "StepLineDashed"},
    {50, "vertical_stepline_chart", "StepLineVertical"},
    {51, "animation_stepline_chart", "AnimationStepLineDefault"},
    {52, "default_rangecolumn_chart", "RangeColumnDefault"},
    {53, "vertical_rangecolumn_chart", "RangeBarChart"},
    {54, "rangecolumn_with_track", "RangeColumnWithTrack"},
    {55, "animation_rangecolumn_chart", "AnimationRangeColumnDefault"},
    {56, "stacked_line_chart", "StackedLineChart"},
    {57, "stacked_area_chart", "StackedAreaChart"},
    {58, "stacked_column_chart", "StackedColumnChart"},
    {59, "stacked_bar_chart", "StackedBarChart"},
    {60, "stacked_area_100_chart", "StackedArea100Chart"},
    {61, "stacked_bar_100_chart", "StackedBar100Chart"},
    {62, "stacked_column_100_chart", "StackedColumn100Chart"},
    {63, "stacked_line_100_chart", "StackedLine100Chart"},
    {64, "default_numeric_axis", "NumericDefault"},
    {65, "numeric_axis_with_label_format", "NumericLabel"},
    {66, "inversed_numeric_axis", "NumericInverse"},
    {67, "default_category_axis", "CategoryDefault"},
    {68, "category_arranged_by_index", "CategoryIndexed"},
    {69, "category_label_placement", "CategoryTicks"},
    {70, "default_datetime_axis", "DateTimeDefault"},
    {71, "datetime_axis_with_label_format", "DateTimeLabel"},
    {72, "default_datetime_category_axis", "DateTimeCategoryDefault"},
    {73, "default_datetime_category_axis_label", "DateTimeCategoryLabel"},
    {74, "default_logarithmic_axis", "LogarithmicAxisDefault"},
    {75, "inversed_logarithmic_axis", "LogarithmicAxisInversed"},
    {76, "hilo_chart", "HiloChart"},
    {77, "hilo_open_close_chart", "HiloOpenCloseChart"},
    {78, "candle_chart", "CandleChart"},
    {79, "axis_crossing", "AxisCrossing"},
    {80, "positioning_axis_labels", "LabelCustomization"},
    {81, "axis_animation", "AxisAnimationDefault"},
    {82, "edgelabel_placement", "EdgeLabel"},
    {83, "chart_maximum_label_width", "ChartMaximumLabelWidth"},
    {84, "interval_type", "IntervalType"},
    {85, "handling_label_collision", "LabelAction"},
    {86, "multiple_axis_chart", "MultipleAxis"},
    {87, "multi_level_labels", "MultiLevelLabelsSample"},
    {88, "opposed_axes", "NumericOpposed"},
    {89, "plot_band_recurrence", "PlotBandRecurrence"},
    {90, "plot_band", "PlotBandDefault"},
    {91, "box_whisker", "BoxWhisker"},
    {92, "water_fall", "WaterFall"},
    {93, "vertical_water_fall", "VerticalWaterFall"},
    {94, "error_bar", "ErrorBarDefault"},
    {95, "series_animation", "AnimationDefault"},
    {96, "chart_with_annotation", "AnnotationWatermark"},
    {97, "chart_with_watermark", "AnnotationDefault"},
    {98, "default_datalabels", "DataLabelDefault"},
    {99, "datalabel_template", "DataLabelTemplate"},
    {100, "chart_with_empty_points", "EmptyPoints"},
    {101, "horizantal_gradient", "HorizantalGradient"},
    {102, "vertical_gradient", "VerticalGradient"},
    {103, "various_marker_shapes", "MarkerDefault"},
    {104, "sorting_options", "SortingDefault"},
    {105, "default_trendlines_with_options", "TrendLineDefault"},
    {106, "trendline_forecast_with_options", "TrendLineForecast"},
    {107, "chart_with_customized_legend", "LegendCustomized"},
    {108, "chart_with_legend", "LegendDefault"},
    {109, "legend_with_various_options", "LegendOptions"},
    {110, "cartesian_legend_various_options", "CartesianLegendOptions"},
    {111, "circular_floating_legend", "CircularFloatingLegend"},
    {112, "accumulation_distribution", "AdIndicator"},
    {113, "atr_indicator", "ATRIndicator"},
    {114, "bollinger_indicator", "BollingerIndicator"},
    {115, "ema_indicator", "EMAIndicator"},
    {116, "momentum_indicator", "MomentummIndicator"},
    {117, "rsi_indicator", "RSIIndicator"},
    {118, "sma_indicator", "SMAIndicator"},
    {119, "stochastic_indicator", "StochasticcIndicator"},
    {120, "tma_indicator", "TMAIndicator"},
    {121, "macd_indicator", "MACDIndicator"},
    {122, "chart_with_crosshair", "DefaultCrossHair"},
    {123, "selection_modes", "DefaultSelection"},
    {124, "selection_index", "SelectionIndex"},
    {125, "default_tooltip", "DefaultTooltip"},
    {126, "chart_with_trackball", "DefaultTrackball"},
    {127, "chart_with_trackball_template", "TrackballTemplate"},
    {128, "pinch_zooming", "DefaultPanning"},
    {129, "selection_zooming", "DefaultZooming"},
    {130, "zooming_with_custom_buttons", "ButtonZooming"},
    {131, "tooltip_position", "CartesianTooltipPosition"},
    {132, "tooltip_template", "TooltipTemplate"},
    {133, "circular_selection", "CircularSelection"},
    {134, "circular_dynamic_selection", "DynamicCircularSelection"},
    {135, "circular_localization", "LocalizationCircularChart"},
    {136, "pie_tooltip_position", "PieTooltipPosition"},
    {137, "events", "Events"},
    {138, "data_points", "DataPoints"},
    {139, "navigate_with_events", "NavigationWithEvents"},
    {140, "chart_interactivity", "InteractiveChart"},
    {141, "pagination", "Pagination"},
    {142, "auto_scrolling", "AutoScrollingChart"},
    {143, "add_remove_points", "AddDataPoints"},
    {144, "add_remove_series", "AddSeries"},
    {145, "real_time_spline_chart", "LiveUpdate"},
    {146, "vertical_live_chart", "VerticalLineLiveUpdate"},
    {147, "update_data_source", "UpdateDataSource"},
    {148, "real_time_line_chart", "LiveLineChart"},
    {149, "localization_chart", "LocalizationChart"},
    {150, "rtl_chart", "RTLModeChart"},
    {151, "exporting_chart", "Export"},
    {152, "export_circular_chart", "ExportCircular"},
    {153, "local_list_data", "LocalData"},
    {154, "local_json_data", "JsonData"},
    {155, "infinite_scrolling", "InfiniteScrolling"},
    {156, "default_pie_chart", "PieDefault"},
    {157, "pie_with_grouping", "PieGrouping"},
    {158, "pie_with_data_labels", "PieDataLabels"},
    {159, "pie_with_smart_data_labels", "PieSmartDataLabels"},
    {160, "pie_with_various_radius", "PieRadius"},
    {161, "semi_pie_chart", "SemiPieChart"},
    {162, "pie_with_gradient", "PieGradient"},
    {163, "pie_with_imageShader", "PieImageShader"},
    {164, "pie_point_render_mode", "PiePointRenderMode"},
    {165, "default_doughnut_chart", "DoughnutDefault"},
    {166, "doughnut_with_center_elevation", "DoughnutElevation"},
    {167, "doughnut_with_color_mapping", "DoughnutCustomization"},
    {168, "doughnut_with_rounded_corners", "DoughnutRounded"},
    {169, "semi_doughnut_chart", "SemiDoughnutChart"},
    {170, "doughnut_with_gradient", "DoughnutGradient"},
    {171, "customized_radialbar_chart", "RadialBarCustomized"},
    {172, "default_radialbar_chart", "RadialBarDefault"},
    {173, "radialbar_with_legend", "RadialBarAngle"},
    {174, "radialbar_with_gradient", "RadialBarGradient"},
    {175, "overfilled_radialbar", "OverfilledRadialBar"},
    {176, "default_funnel_chart", "FunnelDefault"},
    {177, "funnel_with_legend", "FunnelLegend"},
    {178, "funnel_with_smart_labels", "FunnelSmartLabels"},
    {179, "default_pyramid_chart", "PyramidDefault"},
    {180, "pyramid_with_legend", "PyramidLegend"},
    {181, "pyramid_with_smart_labels", "PyramidSmartLabels"},
    {182, "invoice", "InvoicePdf"},
    {183, "certificate", "CourseCompletionCertificatePdf"},
    {184, "header_and_footer", "HeaderAndFooterPdf"},
    {185, "annotations", "AnnotationsPdf"},
    {186, "digital_signature", "SignPdf"},
    {187, "encryption", "EncryptPdf"},
    {188, "form", "FormFillingPdf"},
    {189, "import_and_export_form_data", "ImportAndExportFormData"},
    {190, "conformance", "ConformancePdf"},
    {191, "text_extraction", "TextExtractionPdf"},
    {192, "find_text", "FindTextPdf"},
};

// Walks the rows and looks up each entry by the row's position, so a wrong order shows up as a key
// mismatch at the first place where the two lists part.
TEST(SampleRegistry, ListsEverySampleInOrderWithItsClass) {
  const auto map = getSampleWidget();
  // Has to be an ASSERT: the loop indexes the map by position up to 191, and with fewer entries it
  // would read past the end.
  ASSERT_EQ(map.size(), std::size(kRegistryRows));
  // Collects the keys found in the registry, not those of the rows, so that the count after the
  // loop speaks about the registry itself.
  std::set<QString> keys;
  for (const RegistryRow& row : kRegistryRows) {
    const auto& [key, builder] = map[std::size_t(row.position - 1)];
    // The failure prints the position, because the key is the very thing in doubt here; the class
    // check below can name the key instead.
    EXPECT_EQ(key, QLatin1String(row.key)) << row.position;
    keys.insert(key);
    // The builder makes the row's class with the key it is given, not the entry's.
    const QString other = QStringLiteral("k") + QString::number(row.position);
    // The view is built but not shown, and it is destroyed at the end of each turn, so no two of
    // the 192 views exist at once.
    const std::unique_ptr<SampleView> view = builder(other);
    EXPECT_EQ(view->sampleClassName(), QLatin1String(row.className)) << row.key;
    // For row 150 the builder is given "k150". A builder that ignored its argument and used its
    // own "rtl_chart" would pass the class check and fail here.
    EXPECT_EQ(view->key(), other);
  }
  // A set drops repeats, so one duplicate among 192 entries leaves 191 keys. Duplicates matter
  // because madeSample() returns the first entry whose key matches and would never reach the
  // second. A position used twice in the rows also fails here, since one entry is then visited
  // twice and another not at all.
  EXPECT_EQ(keys.size(), map.size()) << "keys are distinct";
  // The two ends are spelled out apart from the rows, so that changing the registry and the rows
  // together still fails here if the first or last sample becomes another one.
  EXPECT_EQ(map.front().first, "default_line_chart");
  EXPECT_EQ(map.back().first, "find_text");
}

TEST(SampleRegistry, EachCallIsANewMapAndMakesNoView) {
  // Declared before the first call so that it watches both. It goes on counting until the end of
  // the test and, as the first local, is destroyed last, after the two views made below.
  const ObjectsMade made;
  const auto first = getSampleWidget();
  const auto second = getSampleWidget();
  // count() only goes up: the hook adds one for each QObject made and subtracts nothing when one
  // is destroyed. Zero therefore also rules out objects that were made and deleted again within
  // the calls. It has to be read before the builders run below, because their views are counted as
  // well.
  EXPECT_EQ(made.count(), 0) << "building a map made objects";
  // Stops the test on unequal sizes, since the loop below uses the indexes of the first map to
  // read the second.
  ASSERT_EQ(first.size(), second.size());
  // Compares the keys alone, place by place; that the builders work is left to the other tests.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].first, second[i].first) << i;

  // Index 149 is position 150 in the rows. The checks below compare the two views with each other
  // and not with a fixed text, so they would hold for another sample at this index too.
  const auto& [key, builder] = first[149];  // "rtl_chart"
  // Both views are kept alive together on purpose. If the first were destroyed before the second
  // was made, the second could be given the same address, and the comparison of pointers would
  // fail although the builder made a new object.
  const std::unique_ptr<SampleView> a = builder(key), b = builder(key);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->key(), b->key());
}

// Every view, as a user would see it: drawn at 800×600, and nothing left running once it goes.
TEST(SampleRegistry, EveryViewShowsAndLeavesNoTimer) {
  // Goes through the registry and not through the rows, so a new sample is covered without a
  // change here. The checks are all EXPECTs: a sample that fails one does not keep the later ones
  // from being shown.
  for (const auto& [key, builder] : getSampleWidget()) {
    // By the time this returns the view is gone and its deferred deletions have been carried out,
    // so the result holds copies alone: texts, an image and class names.
    const SampleShowing showing = showSample(builder, key);
    EXPECT_EQ(showing.key, key);
    // showSample() grabs only if the window was exposed; otherwise the image stays null, with size
    // 0×0, and fails here. The size is in device pixels, so it equals the window's 800×600 only at
    // a device pixel ratio of 1.
    EXPECT_EQ(showing.grab.size(), QSize(800, 600)) << key.toStdString();
    // isBlank() is true for a null image and for one where each pixel equals the first, so a
    // single pixel of another colour is enough to pass.
    EXPECT_FALSE(isBlank(showing.grab)) << key.toStdString();
    // Looks at objects that were made during the showing, are still alive and have a timer
    // registered in this thread. The message joins their class names, which points to the kind of
    // object that outlived its view.
    EXPECT_TRUE(showing.timersLeft.isEmpty())
        << key.toStdString() << ": " << showing.timersLeft.join(", ").toStdString();
  }
}

}  // namespace
