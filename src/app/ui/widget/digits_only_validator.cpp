#include "app/ui/widget/digits_only_validator.h"

QString DigitsOnlyValidator::digitsOf(const QString& text) {
  QString digits;
  for (const QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  return digits;
}

QValidator::State DigitsOnlyValidator::validate(QString& input, int& position) const {
  // The cursor stays after the digits that were before it.
  position = int(digitsOf(input.left(position)).size());
  input = digitsOf(input);
  return Acceptable;
}
