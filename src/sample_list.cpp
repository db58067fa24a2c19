/*
 * Supplies the table that links each sample's text key to a function able to build that sample.
 * The rows made by getSampleWidget hold only keys and builders, so no sample exists until a caller
 * picks a row and runs its builder with a key. sampleOf turns a sample class into such a builder.
 * placeholderSample does the same for a class known only by its name: its view carries the name,
 * and the state created by that view shows it in a label. The long include list is needed because
 * a builder constructs its class and therefore needs the complete type.
 */
#include "sample_list.h"

#include <algorithm>
#include <cstddef>

#include <QLabel>

#include "model/sample_view.h"
#include "samples/chart/cartesian_charts/axis_features/axis_animation.h"
#include "samples/chart/cartesian_charts/axis_features/axis_crossing.h"
#include "samples/chart/cartesian_charts/axis_features/edge_label_placement.h"
#include "samples/chart/cartesian_charts/axis_features/handling_label_collision.h"
#include "samples/chart/cartesian_charts/axis_features/interval_type.h"
#include "samples/chart/cartesian_charts/axis_features/maximum_width_for_labels.h"
#include "samples/chart/cartesian_charts/axis_features/multi_level_labels.h"
#include "samples/chart/cartesian_charts/axis_features/multiple_axis_chart.h"
#include "samples/chart/cartesian_charts/axis_features/opposed_axes.h"
#include "samples/chart/cartesian_charts/axis_features/plot_band.h"
#include "samples/chart/cartesian_charts/axis_features/plot_band_recurrence.h"
#include "samples/chart/cartesian_charts/axis_features/positioning_axis_label.h"
#include "samples/chart/cartesian_charts/axis_types/category/default_category_axis.h"
#include "samples/chart/cartesian_charts/axis_types/category/indexed_category_axis.h"
#include "samples/chart/cartesian_charts/axis_types/category/label_placement.h"
#include "samples/chart/cartesian_charts/axis_types/date_time/date_time_axis_with_label_format.h"
#include "samples/chart/cartesian_charts/axis_types/date_time/default_date_time_axis.h"
#include "samples/chart/cartesian_charts/axis_types/date_time_category/date_time_category_with_label_format.h"
#include "samples/chart/cartesian_charts/axis_types/date_time_category/default_date_time_category.h"
#include "samples/chart/cartesian_charts/axis_types/logarithmic/default_logarithmic_axis.h"
#include "samples/chart/cartesian_charts/axis_types/logarithmic/inversed_logarithmic_axis.h"
#include "samples/chart/cartesian_charts/axis_types/numeric/default_numeric_axis.h"
#include "samples/chart/cartesian_charts/axis_types/numeric/inversed_numeric_axis.h"
#include "samples/chart/cartesian_charts/axis_types/numeric/numeric_axis_with_label_format.h"
#include "samples/chart/cartesian_charts/series_features/animation/series_animation.h"
#include "samples/chart/cartesian_charts/series_features/annotation/chart_with_annotation.h"
#include "samples/chart/cartesian_charts/series_features/annotation/chart_with_watermark.h"
#include "samples/chart/cartesian_charts/series_features/data_label/data_label_template.h"
#include "samples/chart/cartesian_charts/series_features/data_label/default_data_labels.h"
#include "samples/chart/cartesian_charts/series_features/empty_points.h"
#include "samples/chart/cartesian_charts/series_features/gradients/gradient_based_on_values.h"
#include "samples/chart/cartesian_charts/series_features/gradients/horizantal_gradient.h"
#include "samples/chart/cartesian_charts/series_features/gradients/vertical_gradient.h"
#include "samples/chart/cartesian_charts/series_features/marker.h"
#include "samples/chart/cartesian_charts/series_features/point_color_mapper.h"
#include "samples/chart/cartesian_charts/series_features/sorting.h"
#include "samples/chart/cartesian_charts/user_interactions/events/data_point_events.h"
#include "samples/chart/cartesian_charts/user_interactions/events/events.h"
#include "samples/chart/cartesian_charts/user_interactions/events/navigation_with_events.h"
#include "samples/chart/cartesian_charts/user_interactions/selection/dynamic_selection.h"
#include "samples/chart/cartesian_charts/user_interactions/selection/selection_modes.h"
#include "samples/chart/cartesian_charts/chart_types/area/animation_area_chart.h"
#include "samples/chart/cartesian_charts/chart_types/area/area_with_axis_base.h"
#include "samples/chart/cartesian_charts/chart_types/area/area_with_emptypoints.h"
#include "samples/chart/cartesian_charts/chart_types/area/area_zone.h"
#include "samples/chart/cartesian_charts/chart_types/area/default_area_chart.h"
#include "samples/chart/cartesian_charts/chart_types/area/vertical_area_chart.h"
#include "samples/chart/cartesian_charts/chart_types/bar/animation_bar_chart.h"
#include "samples/chart/cartesian_charts/chart_types/bar/bar_width_and_spacing.h"
#include "samples/chart/cartesian_charts/chart_types/bar/bar_with_rounded_corners.h"
#include "samples/chart/cartesian_charts/chart_types/bar/bar_with_track.h"
#include "samples/chart/cartesian_charts/chart_types/bar/customized_bar_chart.h"
#include "samples/chart/cartesian_charts/chart_types/bar/default_bar_chart.h"
#include "samples/chart/cartesian_charts/chart_types/bubble/animation_bubble_chart.h"
#include "samples/chart/cartesian_charts/chart_types/bubble/bubble_filled_with_gradient.h"
#include "samples/chart/cartesian_charts/chart_types/bubble/bubble_with_multiple_series.h"
#include "samples/chart/cartesian_charts/chart_types/bubble/bubble_with_various_colors.h"
#include "samples/chart/cartesian_charts/chart_types/bubble/default_bubble_chart.h"
#include "samples/chart/cartesian_charts/chart_types/box_whisker.h"
#include "samples/chart/cartesian_charts/chart_types/error_bar.h"
#include "samples/chart/cartesian_charts/chart_types/histogram.h"
#include "samples/chart/cartesian_charts/chart_types/column/animation_column_chart.h"
#include "samples/chart/cartesian_charts/chart_types/column/back_to_back_column.h"
#include "samples/chart/cartesian_charts/chart_types/column/column_width_and_spacing.h"
#include "samples/chart/cartesian_charts/chart_types/column/column_with_axis_base.h"
#include "samples/chart/cartesian_charts/chart_types/column/column_with_rounded_corners.h"
#include "samples/chart/cartesian_charts/chart_types/column/column_with_track.h"
#include "samples/chart/cartesian_charts/chart_types/column/customized_column_chart.h"
#include "samples/chart/cartesian_charts/chart_types/column/default_column_chart.h"
#include "samples/chart/cartesian_charts/chart_types/financial_charts/candle_chart.h"
#include "samples/chart/cartesian_charts/chart_types/financial_charts/hilo_chart.h"
#include "samples/chart/cartesian_charts/chart_types/financial_charts/hilo_open_close_chart.h"
#include "samples/chart/cartesian_charts/chart_types/range_area.h"
#include "samples/chart/cartesian_charts/infinite_scrolling.h"
#include "samples/chart/cartesian_charts/user_interactions/add_point_on_click.h"
#include "samples/chart/cartesian_charts/user_interactions/auto_scrolling.h"
#include "samples/chart/cartesian_charts/user_interactions/pagination.h"
#include "samples/chart/cartesian_charts/user_interactions/zooming_and_panning/pinch_zooming.h"
#include "samples/chart/cartesian_charts/user_interactions/zooming_and_panning/selection_zooming.h"
#include "samples/chart/cartesian_charts/user_interactions/zooming_and_panning/zooming_with_custom_buttons.h"
#include "samples/pdf/conformance.h"
#include "samples/pdf/header_and_footer.h"
#include "samples/pdf/invoice.h"
#include "samples/chart/cartesian_charts/chart_types/range_column/animation_range_column_chart.h"
#include "samples/chart/cartesian_charts/chart_types/range_column/default_range_column_chart.h"
#include "samples/chart/cartesian_charts/chart_types/range_column/range_column_with_track.h"
#include "samples/chart/cartesian_charts/chart_types/range_column/vertical_range_column_chart.h"
#include "samples/chart/circular_charts/chart_types/doughnut/default_doughnut_chart.h"
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_center_elevation.h"
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_color_mapping.h"
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_gradient.h"
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_rounded_corners.h"
#include "samples/chart/circular_charts/chart_types/doughnut/semi_doughnut_chart.h"
#include "samples/chart/circular_charts/chart_types/pie/default_pie_chart.h"
#include "samples/chart/circular_charts/chart_types/pie/pie_with_data_labels.h"
#include "samples/chart/circular_charts/chart_types/pie/pie_with_gradient.h"
#include "samples/chart/circular_charts/chart_types/pie/pie_with_grouping.h"
#include "samples/chart/circular_charts/chart_types/pie/pie_with_image.h"
#include "samples/chart/circular_charts/chart_types/pie/pie_with_smart_data_label.h"
#include "samples/chart/circular_charts/chart_types/pie/pie_with_various_radius.h"
#include "samples/chart/circular_charts/chart_types/pie/point_render_mode.h"
#include "samples/chart/circular_charts/chart_types/pie/semi_pie_chart.h"
#include "samples/chart/circular_charts/chart_types/radial_bar/customized_radial_bar_chart.h"
#include "samples/chart/circular_charts/chart_types/radial_bar/default_radial_bar_chart.h"
#include "samples/chart/circular_charts/chart_types/radial_bar/overfilled_radial_bar.h"
#include "samples/chart/circular_charts/chart_types/radial_bar/radial_bar_with_gradient.h"
#include "samples/chart/circular_charts/chart_types/radial_bar/radial_bar_with_legend.h"
#include "samples/chart/circular_charts/export.h"
#include "samples/chart/cartesian_charts/data_source/json.h"
#include "samples/chart/cartesian_charts/data_source/list.h"
#include "samples/chart/cartesian_charts/export.h"
#include "samples/chart/cartesian_charts/real_time_charts/add_remove_data/add_remove_points.h"
#include "samples/chart/cartesian_charts/real_time_charts/add_remove_data/add_remove_series.h"
#include "samples/chart/cartesian_charts/real_time_charts/live_update/real_time_line_chart.h"
#include "samples/chart/cartesian_charts/real_time_charts/live_update/real_time_spline_chart.h"
#include "samples/chart/cartesian_charts/real_time_charts/live_update/vertical_live_chart.h"
#include "samples/chart/cartesian_charts/real_time_charts/update_data_source.h"
#include "samples/chart/circular_charts/legend/chart_with_legend.h"
#include "samples/chart/circular_charts/legend/floating_legend.h"
#include "samples/chart/circular_charts/legend/legend_with_various_options.h"
#include "samples/chart/circular_charts/localization.h"
#include "samples/chart/cartesian_charts/legend/chart_with_customized_legend.h"
#include "samples/chart/cartesian_charts/legend/legend_various_options.h"
#include "samples/chart/cartesian_charts/localization.h"
#include "samples/chart/cartesian_charts/rtl.h"
#include "samples/chart/cartesian_charts/trendline/default_trendline.h"
#include "samples/chart/cartesian_charts/trendline/trendline_forecast.h"
#include "samples/chart/circular_charts/user_interactions/dynamic_selection.h"
#include "samples/chart/circular_charts/user_interactions/selection.h"
#include "samples/chart/circular_charts/user_interactions/tooltip.h"
#include "samples/chart/funnel_charts/default_funnel_chart.h"
#include "samples/chart/funnel_charts/funnel_with_legend.h"
#include "samples/chart/funnel_charts/funnel_with_smart_labels.h"
#include "samples/chart/pyramid_charts/default_pyramid_chart.h"
#include "samples/chart/pyramid_charts/pyramid_with_legend.h"
#include "samples/chart/pyramid_charts/pyramid_with_smart_labels.h"
#include "samples/chart/cartesian_charts/chart_types/line/animation_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/line/customized_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/line/default_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/line/line_shader.h"
#include "samples/chart/cartesian_charts/chart_types/line/line_with_dashes.h"
#include "samples/chart/cartesian_charts/chart_types/line/multi_colored_line.h"
#include "samples/chart/cartesian_charts/chart_types/scatter/animation_scatter_chart.h"
#include "samples/chart/cartesian_charts/chart_types/scatter/default_scatter_chart.h"
#include "samples/chart/cartesian_charts/chart_types/scatter/scatter_with_various_shapes.h"
#include "samples/chart/cartesian_charts/chart_types/spline/animation_spline_chart.h"
#include "samples/chart/cartesian_charts/chart_types/spline/customized_spline_chart.h"
#include "samples/chart/cartesian_charts/chart_types/spline/default_spline_chart.h"
#include "samples/chart/cartesian_charts/chart_types/spline/spline_types.h"
#include "samples/chart/cartesian_charts/chart_types/spline/spline_with_dashes.h"
#include "samples/chart/cartesian_charts/chart_types/spline/vertical_spline_chart.h"
#include "samples/chart/cartesian_charts/chart_types/spline_area.h"
#include "samples/chart/cartesian_charts/chart_types/spline_range_area.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_area_100_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_bar_100_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_column_100_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_line_100_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_area_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_bar_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_column_chart.h"
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/step_area.h"
#include "samples/chart/cartesian_charts/chart_types/step_line/animation_step_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/step_line/default_step_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/step_line/step_line_with_dashes.h"
#include "samples/chart/cartesian_charts/chart_types/step_line/vertical_step_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/waterfall/vertical_waterfall.h"
#include "samples/chart/cartesian_charts/chart_types/waterfall/waterfall.h"
#include "samples/chart/cartesian_charts/technical_indicators/accumulation_distribution.h"
#include "samples/chart/cartesian_charts/technical_indicators/atr_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/bollinger_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/ema_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/macd_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/momentum_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/rsi_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/sma_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/stochastic_indicator.h"
#include "samples/chart/cartesian_charts/technical_indicators/tma_indicator.h"
#include "samples/chart/cartesian_charts/user_interactions/crosshair.h"
#include "samples/chart/cartesian_charts/user_interactions/tooltip/default_tooltip.h"
#include "samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_position.h"
#include "samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_template.h"
#include "samples/chart/cartesian_charts/user_interactions/trackball/chart_with_trackball.h"
#include "samples/chart/cartesian_charts/user_interactions/trackball/customized_trackball.h"
#include "samples/pdf/annotations.h"
#include "samples/pdf/certificate.h"
#include "samples/pdf/digital_signature.h"
#include "samples/pdf/encryption.h"
#include "samples/pdf/find_text.h"
#include "samples/pdf/form.h"
#include "samples/pdf/import_and_export_form_data.h"
#include "samples/pdf/text_extraction.h"

namespace {

// Stands in for a sample whose class is not written yet: it reports that class and shows its name
// and key.
class PlaceholderSampleView : public SampleView {
 public:
  // Both texts are taken by value and moved on, so a caller that passes temporaries pays for no
  // copy. The base class is initialised before className_, and each parameter is moved exactly
  // once, so neither is read after its move. The two parameters have the same type: swapped
  // arguments would compile and show the key where the class name belongs. placeholderSample
  // passes the key first, as this signature wants.
  PlaceholderSampleView(QString key, QString className) : SampleView(std::move(key)), className_(std::move(className)) {}
  // Answers with the name given at construction and not with the C++ name of this class, so one
  // class can stand for many samples. The QString is returned by value, which is cheap because Qt
  // shares the text until one side changes it. The state's build reads the name through this
  // method, so the reported name and the displayed name cannot drift apart.
  QString sampleClassName() const override { return className_; }

 protected:
  // Only declared here, because its body constructs PlaceholderSampleState, which is defined
  // further down. That state's build in turn needs the complete view class for its cast. Declaring
  // the method here, then defining the state, then defining the method satisfies both needs;
  // moving the body into the class would fail to compile, as the state would still be unknown at
  // that point.
  std::unique_ptr<SampleViewState> createState() override;

 private:
  // Set by the constructor and changed nowhere afterwards, so states created from the same view at
  // different times show the same name. The key is not stored beside it: it goes to the SampleView
  // base and is read back through key().
  QString className_;
};

// Holds no data of its own. What it shows is read from the view it belongs to when build runs, so
// the texts live in one place, in the view. This also means that it works only together with a
// PlaceholderSampleView, the class whose createState makes it.
class PlaceholderSampleState : public SampleViewState {
 public:
  // Gives a new label on each call, without a parent, so whoever calls build must place the widget
  // in a parent or delete it. Nothing about the label is remembered in the state, and a second
  // call neither reuses nor updates the first label. The view must be reachable through widget()
  // by the time this runs.
  QWidget* build() override {
    // The cast is not checked at run time. It holds because PlaceholderSampleView::createState is
    // the one place in this code that makes this state, so the view behind it has that class.
    // Attaching the state to another kind of view would be undefined behaviour. The result is a
    // reference, so the view is not copied, and it is const because building the label has no need
    // to change it.
    const auto& view = static_cast<const PlaceholderSampleView&>(widget());
    // Joins the texts with a line break: the class name "AxisDemo" and the key "axis_demo" give
    // "AxisDemo" on the first line and "axis_demo" on the second. QLatin1Char makes the line break
    // an explicit Qt character, which also compiles where Qt's implicit conversions from char are
    // switched off. QLabel guesses the text format by default, so plain names are shown as they
    // are, while a text with HTML-like tags could be laid out as rich text and lose the line
    // break.
    auto* label = new QLabel(view.sampleClassName() + QLatin1Char('\n') + view.key());
    // The same object name is given for every placeholder, so a findChild call or a style sheet
    // can pick out placeholder labels as a group. It does not say which sample is shown; for that,
    // read the label's text. Since it is matched as plain text, changing it here breaks such
    // lookups without a compile error.
    label->setObjectName(QStringLiteral("samplePlaceholder"));
    // AlignCenter covers both directions. A QLabel is centred only vertically by default, so
    // without this line both rows of text would sit at the left edge of the sample area.
    label->setAlignment(Qt::AlignCenter);
    return label;
  }
};

// Defined after PlaceholderSampleState, because make_unique needs the complete class. The return
// type names the base class, so the code that drives samples can treat this state like that of any
// other sample.
std::unique_ptr<SampleViewState> PlaceholderSampleView::createState() {
  // Each call makes a separate state and hands over its ownership. No name or key is passed along:
  // the state fetches them from its view in build. The pointer to the derived class converts to
  // one to SampleViewState, which works only while the inheritance stays public.
  return std::make_unique<PlaceholderSampleState>();
}

// A class name as a template argument, so that each entry has a builder of its own.
template <std::size_t N>
struct SampleClassName {
  constexpr SampleClassName(const char (&text)[N]) { std::copy_n(text, N, chars); }  // NOLINT
  // Must stay public and non-mutable: C++20 accepts a class type as a template argument only if
  // its members are so. The characters are stored in the object itself because a pointer to a
  // string literal is not allowed as a template argument. As the content is what counts, two uses
  // of the same text name the same template instance, while texts that differ in one character
  // name different ones.
  char chars[N];
};

// SampleClassName is written without its size, which the compiler deduces from the literal, so
// names of different lengths all fit this one template. The class name is part of the function's
// type arguments and not a run-time parameter. The resulting functions therefore have the same
// signature as those of sampleOf, taking a key and returning a view, and need no captured state to
// remember their name.
template <SampleClassName Name>
std::unique_ptr<SampleView> placeholderSample(const QString& key) {
  // The array ends with the zero copied from the literal, and the conversion stops there, so the
  // zero does not become part of the name. fromLatin1 turns each byte into one character, which is
  // exact for ASCII names; a letter stored as two UTF-8 bytes would come out as two wrong
  // characters. The key is copied into the view, so the caller's string need not outlive this
  // call.
  return std::make_unique<PlaceholderSampleView>(key, QString::fromLatin1(Name.chars));
}

// The builder of a written sample class.
template <class T>
std::unique_ptr<SampleView> sampleOf(const QString& key) {
  // T needs a constructor that accepts the key and must derive publicly from SampleView; otherwise
  // this line fails to compile for the row that names it. The class name is not passed, unlike in
  // placeholderSample. The key comes from the caller and not from the row the builder was found
  // in: running the builder of "default_line_chart" with another key still builds a LineDefault,
  // but with that other key. Ownership goes to the caller, who from then on holds the sample only
  // as a SampleView.
  return std::make_unique<T>(key);
}

}  // namespace

// Builds the table anew on each call and returns it by value, so a caller may reorder or filter
// its own copy without affecting others. A caller that looks up keys often should keep the result
// instead of calling this for each lookup. To add a sample, include its header above and add a row
// here. The sample classes are named without a namespace and meet in this one source file, so a
// new class needs a name that none of the others uses.
std::vector<SampleWidgetEntry> getSampleWidget() {
  // The vector keeps the rows in the order written, from "default_line_chart" to "find_text", with
  // the PDF samples after the charts. Nothing here sorts the rows or checks for repeats: a key
  // entered twice would give two rows. Keys are ordinary case-sensitive texts, so
  // "pie_with_imageShader" needs its capital S. A key need not resemble its class name:
  // "pinch_zooming" builds DefaultPanning, and "radialbar_with_legend" builds RadialBarAngle. So
  // search by the row, not by a name derived from the key. sampleOf<...> stands without
  // parentheses, because the row stores the function and does not call it.
  return {
      {QStringLiteral("default_line_chart"), sampleOf<LineDefault>},
      {QStringLiteral("line_with_dashes"), sampleOf<LineDashed>},
      {QStringLiteral("multi_colored_line"), sampleOf<LineMultiColor>},
      {QStringLiteral("customized_line_chart"), sampleOf<CustomizedLine>},
      {QStringLiteral("animation_line_chart"), sampleOf<AnimationLineDefault>},
      {QStringLiteral("line_shader"), sampleOf<LineZone>},
      {QStringLiteral("area_shader"), sampleOf<AreaZone>},
      {QStringLiteral("gradient_comparison"), sampleOf<GradientComparison>},
      {QStringLiteral("histogram_chart"), sampleOf<HistogramDefault>},
      {QStringLiteral("spline_range_area"), sampleOf<SplineRangeArea>},
      {QStringLiteral("default_column_chart"), sampleOf<ColumnDefault>},
      {QStringLiteral("point_color_mapper"), sampleOf<PointColorMapper>},
      {QStringLiteral("column_with_rounded_corners"), sampleOf<ColumnRounded>},
      {QStringLiteral("back_to_back_column"), sampleOf<ColumnBack>},
      {QStringLiteral("column_with_track"), sampleOf<ColumnTracker>},
      {QStringLiteral("column_width_and_spacing"), sampleOf<ColumnSpacing>},
      {QStringLiteral("customized_column_chart"), sampleOf<ColumnVertical>},
      {QStringLiteral("column_axis_crossing"), sampleOf<ColumnAxisCrossingBaseValue>},
      {QStringLiteral("animation_column_chart"), sampleOf<AnimationColumnDefault>},
      {QStringLiteral("default_spline_chart"), sampleOf<SplineDefault>},
      {QStringLiteral("spline_with_dashes"), sampleOf<SplineDashed>},
      {QStringLiteral("spline_types"), sampleOf<SplineTypes>},
      {QStringLiteral("vertical_spline_chart"), sampleOf<SplineVertical>},
      {QStringLiteral("customized_spline_chart"), sampleOf<SplineCustomization>},
      {QStringLiteral("animation_spline_chart"), sampleOf<AnimationSplineDefault>},
      {QStringLiteral("default_area_chart"), sampleOf<AreaDefault>},
      {QStringLiteral("area_with_emptypoints"), sampleOf<AreaEmpty>},
      {QStringLiteral("vertical_area_chart"), sampleOf<AreaVertical>},
      {QStringLiteral("area_axis_crossing"), sampleOf<AreaAxisCrossingBaseValue>},
      {QStringLiteral("animation_area_chart"), sampleOf<AnimationAreaDefault>},
      {QStringLiteral("range_area"), sampleOf<RangeArea>},
      {QStringLiteral("step_area"), sampleOf<StepArea>},
      {QStringLiteral("spline_area"), sampleOf<SplineArea>},
      {QStringLiteral("default_bar_chart"), sampleOf<BarDefault>},
      {QStringLiteral("bar_with_rounded_corners"), sampleOf<BarRounded>},
      {QStringLiteral("bar_width_and_spacing"), sampleOf<BarSpacing>},
      {QStringLiteral("bar_with_track"), sampleOf<BarTracker>},
      {QStringLiteral("customized_bar_chart"), sampleOf<BarCustomization>},
      {QStringLiteral("animation_bar_chart"), sampleOf<AnimationBarDefault>},
      {QStringLiteral("default_bubble_chart"), sampleOf<BubbleDefault>},
      {QStringLiteral("bubble_with_various_colors"), sampleOf<BubblePointColor>},
      {QStringLiteral("bubble_filled_with_gradient"), sampleOf<BubbleGradient>},
      {QStringLiteral("bubble_with_multiple_series"), sampleOf<BubbleMultiSeries>},
      {QStringLiteral("animation_bubble_chart"), sampleOf<AnimationBubbleDefault>},
      {QStringLiteral("default_scatter_chart"), sampleOf<ScatterDefault>},
      {QStringLiteral("scatter_with_various_shapes"), sampleOf<ScatterShapes>},
      {QStringLiteral("animation_scatter_chart"), sampleOf<AnimationScatterDefault>},
      {QStringLiteral("default_stepline_chart"), sampleOf<StepLineDefault>},
      {QStringLiteral("stepline_with_dashes"), sampleOf<StepLineDashed>},
      {QStringLiteral("vertical_stepline_chart"), sampleOf<StepLineVertical>},
      {QStringLiteral("animation_stepline_chart"), sampleOf<AnimationStepLineDefault>},
      {QStringLiteral("default_rangecolumn_chart"), sampleOf<RangeColumnDefault>},
      {QStringLiteral("vertical_rangecolumn_chart"), sampleOf<RangeBarChart>},
      {QStringLiteral("rangecolumn_with_track"), sampleOf<RangeColumnWithTrack>},
      {QStringLiteral("animation_rangecolumn_chart"), sampleOf<AnimationRangeColumnDefault>},
      {QStringLiteral("stacked_line_chart"), sampleOf<StackedLineChart>},
      {QStringLiteral("stacked_area_chart"), sampleOf<StackedAreaChart>},
      {QStringLiteral("stacked_column_chart"), sampleOf<StackedColumnChart>},
      {QStringLiteral("stacked_bar_chart"), sampleOf<StackedBarChart>},
      {QStringLiteral("stacked_area_100_chart"), sampleOf<StackedArea100Chart>},
      {QStringLiteral("stacked_bar_100_chart"), sampleOf<StackedBar100Chart>},
      {QStringLiteral("stacked_column_100_chart"), sampleOf<StackedColumn100Chart>},
      {QStringLiteral("stacked_line_100_chart"), sampleOf<StackedLine100Chart>},
      {QStringLiteral("default_numeric_axis"), sampleOf<NumericDefault>},
      {QStringLiteral("numeric_axis_with_label_format"), sampleOf<NumericLabel>},
      {QStringLiteral("inversed_numeric_axis"), sampleOf<NumericInverse>},
      {QStringLiteral("default_category_axis"), sampleOf<CategoryDefault>},
      {QStringLiteral("category_arranged_by_index"), sampleOf<CategoryIndexed>},
      {QStringLiteral("category_label_placement"), sampleOf<CategoryTicks>},
      {QStringLiteral("default_datetime_axis"), sampleOf<DateTimeDefault>},
      {QStringLiteral("datetime_axis_with_label_format"), sampleOf<DateTimeLabel>},
      {QStringLiteral("default_datetime_category_axis"), sampleOf<DateTimeCategoryDefault>},
      {QStringLiteral("default_datetime_category_axis_label"), sampleOf<DateTimeCategoryLabel>},
      {QStringLiteral("default_logarithmic_axis"), sampleOf<LogarithmicAxisDefault>},
      {QStringLiteral("inversed_logarithmic_axis"), sampleOf<LogarithmicAxisInversed>},
      {QStringLiteral("hilo_chart"), sampleOf<HiloChart>},
      {QStringLiteral("hilo_open_close_chart"), sampleOf<HiloOpenCloseChart>},
      {QStringLiteral("candle_chart"), sampleOf<CandleChart>},
      {QStringLiteral("axis_crossing"), sampleOf<AxisCrossing>},
      {QStringLiteral("positioning_axis_labels"), sampleOf<LabelCustomization>},
      {QStringLiteral("axis_animation"), sampleOf<AxisAnimationDefault>},
      {QStringLiteral("edgelabel_placement"), sampleOf<EdgeLabel>},
      {QStringLiteral("chart_maximum_label_width"), sampleOf<ChartMaximumLabelWidth>},
      {QStringLiteral("interval_type"), sampleOf<IntervalType>},
      {QStringLiteral("handling_label_collision"), sampleOf<LabelAction>},
      {QStringLiteral("multiple_axis_chart"), sampleOf<MultipleAxis>},
      {QStringLiteral("multi_level_labels"), sampleOf<MultiLevelLabelsSample>},
      {QStringLiteral("opposed_axes"), sampleOf<NumericOpposed>},
      {QStringLiteral("plot_band_recurrence"), sampleOf<PlotBandRecurrence>},
      {QStringLiteral("plot_band"), sampleOf<PlotBandDefault>},
      {QStringLiteral("box_whisker"), sampleOf<BoxWhisker>},
      {QStringLiteral("water_fall"), sampleOf<WaterFall>},
      {QStringLiteral("vertical_water_fall"), sampleOf<VerticalWaterFall>},
      {QStringLiteral("error_bar"), sampleOf<ErrorBarDefault>},
      {QStringLiteral("series_animation"), sampleOf<AnimationDefault>},
      {QStringLiteral("chart_with_annotation"), sampleOf<AnnotationWatermark>},
      {QStringLiteral("chart_with_watermark"), sampleOf<AnnotationDefault>},
      {QStringLiteral("default_datalabels"), sampleOf<DataLabelDefault>},
      {QStringLiteral("datalabel_template"), sampleOf<DataLabelTemplate>},
      {QStringLiteral("chart_with_empty_points"), sampleOf<EmptyPoints>},
      {QStringLiteral("horizantal_gradient"), sampleOf<HorizantalGradient>},
      {QStringLiteral("vertical_gradient"), sampleOf<VerticalGradient>},
      {QStringLiteral("various_marker_shapes"), sampleOf<MarkerDefault>},
      {QStringLiteral("sorting_options"), sampleOf<SortingDefault>},
      {QStringLiteral("default_trendlines_with_options"), sampleOf<TrendLineDefault>},
      {QStringLiteral("trendline_forecast_with_options"), sampleOf<TrendLineForecast>},
      {QStringLiteral("chart_with_customized_legend"), sampleOf<LegendCustomized>},
      {QStringLiteral("chart_with_legend"), sampleOf<LegendDefault>},
      {QStringLiteral("legend_with_various_options"), sampleOf<LegendOptions>},
      {QStringLiteral("cartesian_legend_various_options"), sampleOf<CartesianLegendOptions>},
      {QStringLiteral("circular_floating_legend"), sampleOf<CircularFloatingLegend>},
      {QStringLiteral("accumulation_distribution"), sampleOf<AdIndicator>},
      {QStringLiteral("atr_indicator"), sampleOf<ATRIndicator>},
      {QStringLiteral("bollinger_indicator"), sampleOf<BollingerIndicator>},
      {QStringLiteral("ema_indicator"), sampleOf<EMAIndicator>},
      {QStringLiteral("momentum_indicator"), sampleOf<MomentummIndicator>},
      {QStringLiteral("rsi_indicator"), sampleOf<RSIIndicator>},
      {QStringLiteral("sma_indicator"), sampleOf<SMAIndicator>},
      {QStringLiteral("stochastic_indicator"), sampleOf<StochasticcIndicator>},
      {QStringLiteral("tma_indicator"), sampleOf<TMAIndicator>},
      {QStringLiteral("macd_indicator"), sampleOf<MACDIndicator>},
      {QStringLiteral("chart_with_crosshair"), sampleOf<DefaultCrossHair>},
      {QStringLiteral("selection_modes"), sampleOf<DefaultSelection>},
      {QStringLiteral("selection_index"), sampleOf<SelectionIndex>},
      {QStringLiteral("default_tooltip"), sampleOf<DefaultTooltip>},
      {QStringLiteral("chart_with_trackball"), sampleOf<DefaultTrackball>},
      {QStringLiteral("chart_with_trackball_template"), sampleOf<TrackballTemplate>},
      {QStringLiteral("pinch_zooming"), sampleOf<DefaultPanning>},
      {QStringLiteral("selection_zooming"), sampleOf<DefaultZooming>},
      {QStringLiteral("zooming_with_custom_buttons"), sampleOf<ButtonZooming>},
      {QStringLiteral("tooltip_position"), sampleOf<CartesianTooltipPosition>},
      {QStringLiteral("tooltip_template"), sampleOf<TooltipTemplate>},
      {QStringLiteral("circular_selection"), sampleOf<CircularSelection>},
      {QStringLiteral("circular_dynamic_selection"), sampleOf<DynamicCircularSelection>},
      {QStringLiteral("circular_localization"), sampleOf<LocalizationCircularChart>},
      {QStringLiteral("pie_tooltip_position"), sampleOf<PieTooltipPosition>},
      {QStringLiteral("events"), sampleOf<Events>},
      {QStringLiteral("data_points"), sampleOf<DataPoints>},
      {QStringLiteral("navigate_with_events"), sampleOf<NavigationWithEvents>},
      {QStringLiteral("chart_interactivity"), sampleOf<InteractiveChart>},
      {QStringLiteral("pagination"), sampleOf<Pagination>},
      {QStringLiteral("auto_scrolling"), sampleOf<AutoScrollingChart>},
      {QStringLiteral("add_remove_points"), sampleOf<AddDataPoints>},
      {QStringLiteral("add_remove_series"), sampleOf<AddSeries>},
      {QStringLiteral("real_time_spline_chart"), sampleOf<LiveUpdate>},
      {QStringLiteral("vertical_live_chart"), sampleOf<VerticalLineLiveUpdate>},
      {QStringLiteral("update_data_source"), sampleOf<UpdateDataSource>},
      {QStringLiteral("real_time_line_chart"), sampleOf<LiveLineChart>},
      {QStringLiteral("localization_chart"), sampleOf<LocalizationChart>},
      {QStringLiteral("rtl_chart"), sampleOf<RTLModeChart>},
      {QStringLiteral("exporting_chart"), sampleOf<Export>},
      {QStringLiteral("export_circular_chart"), sampleOf<ExportCircular>},
      {QStringLiteral("local_list_data"), sampleOf<LocalData>},
      {QStringLiteral("local_json_data"), sampleOf<JsonData>},
      {QStringLiteral("infinite_scrolling"), sampleOf<InfiniteScrolling>},
      {QStringLiteral("default_pie_chart"), sampleOf<PieDefault>},
      {QStringLiteral("pie_with_grouping"), sampleOf<PieGrouping>},
      {QStringLiteral("pie_with_data_labels"), sampleOf<PieDataLabels>},
      {QStringLiteral("pie_with_smart_data_labels"), sampleOf<PieSmartDataLabels>},
      {QStringLiteral("pie_with_various_radius"), sampleOf<PieRadius>},
      {QStringLiteral("semi_pie_chart"), sampleOf<SemiPieChart>},
      {QStringLiteral("pie_with_gradient"), sampleOf<PieGradient>},
      {QStringLiteral("pie_with_imageShader"), sampleOf<PieImageShader>},
      {QStringLiteral("pie_point_render_mode"), sampleOf<PiePointRenderMode>},
      {QStringLiteral("default_doughnut_chart"), sampleOf<DoughnutDefault>},
      {QStringLiteral("doughnut_with_center_elevation"), sampleOf<DoughnutElevation>},
      {QStringLiteral("doughnut_with_color_mapping"), sampleOf<DoughnutCustomization>},
      {QStringLiteral("doughnut_with_rounded_corners"), sampleOf<DoughnutRounded>},
      {QStringLiteral("semi_doughnut_chart"), sampleOf<SemiDoughnutChart>},
      {QStringLiteral("doughnut_with_gradient"), sampleOf<DoughnutGradient>},
      {QStringLiteral("customized_radialbar_chart"), sampleOf<RadialBarCustomized>},
      {QStringLiteral("default_radialbar_chart"), sampleOf<RadialBarDefault>},
      {QStringLiteral("radialbar_with_legend"), sampleOf<RadialBarAngle>},
      {QStringLiteral("radialbar_with_gradient"), sampleOf<RadialBarGradient>},
      {QStringLiteral("overfilled_radialbar"), sampleOf<OverfilledRadialBar>},
      {QStringLiteral("default_funnel_chart"), sampleOf<FunnelDefault>},
      {QStringLiteral("funnel_with_legend"), sampleOf<FunnelLegend>},
      {QStringLiteral("funnel_with_smart_labels"), sampleOf<FunnelSmartLabels>},
      {QStringLiteral("default_pyramid_chart"), sampleOf<PyramidDefault>},
      {QStringLiteral("pyramid_with_legend"), sampleOf<PyramidLegend>},
      {QStringLiteral("pyramid_with_smart_labels"), sampleOf<PyramidSmartLabels>},
      {QStringLiteral("invoice"), sampleOf<InvoicePdf>},
      {QStringLiteral("certificate"), sampleOf<CourseCompletionCertificatePdf>},
      {QStringLiteral("header_and_footer"), sampleOf<HeaderAndFooterPdf>},
      {QStringLiteral("annotations"), sampleOf<AnnotationsPdf>},
      {QStringLiteral("digital_signature"), sampleOf<SignPdf>},
      {QStringLiteral("encryption"), sampleOf<EncryptPdf>},
      {QStringLiteral("form"), sampleOf<FormFillingPdf>},
      {QStringLiteral("import_and_export_form_data"), sampleOf<ImportAndExportFormData>},
      {QStringLiteral("conformance"), sampleOf<ConformancePdf>},
      {QStringLiteral("text_extraction"), sampleOf<TextExtractionPdf>},
      {QStringLiteral("find_text"), sampleOf<FindTextPdf>},
  };
}
