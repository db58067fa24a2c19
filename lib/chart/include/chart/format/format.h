#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <memory>

namespace chart {

// Label formatting through ICU and QLocale, shared by axes, tooltips, data labels and gauges.
namespace format {

// A decimal pattern such as "#.##" or "#,##0.0" in the locale's symbols.
QString pattern(double value, const QString& pattern, const QLocale& locale);
// At most `decimals` decimals, trailing zeros dropped, no grouping.
QString decimals(double value, int decimals, const QLocale& locale);
// decimals() for many values: the locale's formatter is made once.
class Decimals {
 public:
  Decimals(int decimals, const QLocale& locale);
  ~Decimals();
  Decimals(const Decimals&) = delete;
  Decimals& operator=(const Decimals&) = delete;
  QString operator()(double value) const;

 private:
  struct Formatter;
  std::unique_ptr<Formatter> formatter_;
};
// The short ("200M") or long ("200 million") compact form; with `significantDigits` above 0, at
// most that many digits instead of the locale's rounding.
QString compact(double value, bool longForm, const QLocale& locale, int significantDigits = 0);
// The short compact form in the locale's currency ("$7.2K"); US dollars where the locale has none.
QString compactCurrency(double value, const QLocale& locale);
// A date pattern ("MMM d") or, with skeleton set, the locale's best pattern for a skeleton ("yMMM").
QString date(const QDateTime& value, const QString& patternOrSkeleton, bool skeleton, const QLocale& locale);
// "{value}" in a template replaced by the text; an empty template gives the text.
QString applyTemplate(const QString& labelFormat, const QString& text);

}  // namespace format
}  // namespace chart
