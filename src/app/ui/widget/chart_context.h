#pragma once

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/ui/theme/theme_data.h"
#include "app/ui/widget/chart_actions.h"

// Where a chart is shown: its language, its theme and the pages its double taps open.
class ChartContext {
 public:
  QString languageCode = QStringLiteral("en");
  ThemeData theme;
  ChartActions actions;

  // A context of a language code ("en", "nl", "de", "ar") and light or dark, in the default accent.
  static ChartContext make(const QString& languageCode, bool dark);

  bool isDark() const { return theme.dark; }
  // The locale a chart writes its numbers and dates in: the language's, with Latin digits in
  // every language, as the tables beside the charts and the gauge's own centre text have them.
  QLocale numberLocale() const;
};
