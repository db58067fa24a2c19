/*
 * Turns a usage model and a chart context into a complete gauge description. gaugeNumber() reduces
 * the model's value to one double, which drives the needle, the range pointer and the annotation
 * text, so the three agree. The parts are filled from the inside out: pointers and annotation into
 * the axis, then the axis into the gauge.
 */
#include "app/ui/widget/radial_gauge_builder.h"

#include "app/data/model/chart/chart_json.h"
#include "app/ui/widget/chart_style.h"

double gaugeNumber(const DemoUsageModel& model) {
  if (!model.gauge) return 0;
  const boxstore::Value& v = model.gauge->gaugeValue;
  if (v.isNumber()) return v.toNumber();
  // A text that does not parse as a decimal counts as 0, just as a missing gauge does.
  if (v.kind() == boxstore::Value::Kind::Text) return chart_json::parseDecimal(v.toText()).value_or(0);
  return 0;
}

QString gaugeAnnotationText(double value) { return chart_json::realText(value) + u'%'; }

chart::RadialGauge buildRadialGauge(const DemoUsageModel& model, const ChartContext& context, bool isFullScreen) {
  using chart::SizeUnit;
  // Not limited to the axis range: 120 reaches the pointers and the annotation as 120.
  const double v = gaugeNumber(model);
  const QColor onBackground = context.theme.onBackground;
  const QColor primary = context.theme.primary;

  chart::RadialGauge g;
  g.title = chart_style::title(model.title);
  g.backgroundColor = context.theme.background;
  g.theme = chart_style::theme(context);
  g.enableLoadingAnimation = true;
  g.animationDuration = 2000;

  chart::RadialAxis axis;
  axis.minimum = 0;
  axis.maximum = 100;
  // The gap between 50 and 130 has its middle at 90, the angle at which the annotation is put.
  axis.startAngle = 130;
  axis.endAngle = 50;
  axis.radiusFactor = 0.8;
  // Steps of 10 end exactly on 100; multiples of 15 reach 90 and then pass the maximum.
  axis.interval = isFullScreen ? 10 : 15;
  axis.labelFormat = QStringLiteral("{value}%");
  axis.numberFormat = QStringLiteral("#.##");
  axis.axisLabelStyle.fontSize = 9;
  axis.labelOffset = 12;
  axis.offsetUnit = SizeUnit::LogicalPixel;
  axis.labelsPosition = chart::LabelPosition::Inside;
  axis.ticksPosition = chart::LabelPosition::Inside;
  axis.majorTickStyle = {7, 1.5, SizeUnit::LogicalPixel, {}};
  axis.minorTickStyle = {5, 1.5, SizeUnit::LogicalPixel, {}};
  axis.minorTicksPerInterval = 1;
  axis.axisLineStyle.thickness = 0.1;
  axis.axisLineStyle.thicknessUnit = SizeUnit::Factor;
  axis.axisLineStyle.color = onBackground;
  axis.axisLineStyle.cornerStyle = chart::CornerStyle::Flat;

  chart::NeedlePointer needle;
  needle.value = v;
  needle.needleLength = 0.6;
  needle.lengthUnit = SizeUnit::Factor;
  needle.needleStartWidth = 0;
  needle.needleEndWidth = 3;
  needle.needleColor = onBackground;
  needle.knobStyle = {0.05, SizeUnit::Factor, onBackground};
  needle.enableAnimation = false;

  chart::RangePointer range;
  range.value = v;
  range.width = 0.15;
  range.sizeUnit = SizeUnit::Factor;
  range.cornerStyle = chart::CornerStyle::Flat;
  QColor faded = primary;
  faded.setAlphaF(0.6f);
  // The same colour at both stops, so the sweep goes from 60 % opacity to full.
  range.gradient = chart::SweepGradient{{faded, primary}, {0.25, 0.75}};
  range.enableAnimation = true;
  range.animationDuration = 1300;
  range.animationType = QEasingCurve::OutBack;

  // The pointers are copied here, so later changes to needle or range would not reach the axis.
  axis.pointers = {needle, range};

  chart::GaugeAnnotation annotation;
  annotation.text = gaugeAnnotationText(v);
  annotation.textStyle.fontSize = 11;
  annotation.textStyle.fontWeight = QFont::Bold;
  annotation.angle = 90;
  annotation.positionFactor = 1;
  axis.annotations = {annotation};

  g.axes = {axis};
  return g;
}
