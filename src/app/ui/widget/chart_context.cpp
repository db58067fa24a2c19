#include "app/ui/widget/chart_context.h"

ChartContext ChartContext::make(const QString& languageCode, bool dark) {
  // Teal A400, the accent a new installation starts with.
  const QColor accent(0x1D, 0xE9, 0xB6);
  ChartContext context;
  context.languageCode = languageCode;
  context.theme = ThemeData::fromSeed(accent, dark, accent);
  return context;
}

QLocale ChartContext::numberLocale() const {
  // Arabic of a region that writes Latin digits, with "." for decimals: "72.5".
  if (languageCode == u"ar") return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
  return QLocale(languageCode);
}
