/*
 * Builds the title, theme and tooltip text that chart builders share, so their charts look alike.
 */
#include "app/ui/widget/chart_style.h"

#include "app/constants/app_global.h"
#include "helpers/string_functions.h"

namespace chart_style {

chart::ChartTitle title(const QString& text, double fontSize) {
  chart::ChartTitle t;
  t.text = text;
  t.textStyle.fontSize = fontSize;
  t.alignment = Qt::AlignHCenter;
  return t;
}

chart::Theme theme(const ChartContext& context) {
  chart::Theme t = context.isDark() ? chart::Theme::dark() : chart::Theme::light();
  // Only the background comes from the app's theme; the other colours stay the library's.
  t.background = context.theme.background;
  return t;
}

void formatTooltip(chart::TooltipArgs& args) {
  if (!args.text.isEmpty()) args.text = formatNumberText(args.text, int(gUserNumberFormat.id));
}

}  // namespace chart_style
