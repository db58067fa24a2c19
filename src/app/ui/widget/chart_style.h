#pragma once

#include <QColor>
#include <chart/core/chart_title.h>
#include <chart/interaction/tooltip_behavior.h>

#include "app/ui/widget/chart_context.h"

// What every server chart shares: the title, the theme colours, the tooltip text rule
// and the fixed series colours.
namespace chart_style {

inline const QColor kBlue(0x21, 0x96, 0xF3);
inline const QColor kRed(0xF4, 0x43, 0x36);
inline const QColor kGreen(0x4C, 0xAF, 0x50);

// The payload's title, centred, in a font size.
chart::ChartTitle title(const QString& text, double fontSize = 10);
// The library theme matching the context's light or dark theme, on its background.
chart::Theme theme(const ChartContext& context);
// Rewrites a tooltip's "label: value" text in the user's number format.
void formatTooltip(chart::TooltipArgs& args);

}  // namespace chart_style
