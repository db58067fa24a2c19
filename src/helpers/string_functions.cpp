/*
 * Shapes server keys, long texts and tooltip numbers for display; each function works on its
 * arguments alone and returns a new string.
 */
#include "helpers/string_functions.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

QString convertToTitleCase(const QString& text) {
  QStringList words;
  for (const QString& part : text.split(u'_', Qt::SkipEmptyParts)) words << part.left(1).toUpper() + part.mid(1);
  return words.join(u' ');
}

QString truncateCharString(const QString& text, int n) {
  if (n <= 0 || text.size() <= n) return text;
  return text.left(n) + QStringLiteral("...");
}

QString truncateString(const QString& text) {
  // Empty parts are kept and count as words: "a  b c d" with two blanks after "a" splits into five
  // parts and becomes "a  b c...".
  const QStringList words = text.split(u' ');
  if (words.size() <= 4) return text;
  return words.mid(0, 4).join(u' ') + QStringLiteral("...");
}

QString formatNumberText(const QString& text, int numberFormatId) {
  if (text.isEmpty()) return text;
  const QStringList parts = text.split(u':');
  if (parts.size() != 2) return text;
  const QString numberText = parts[1].trimmed();
  bool ok = false;
  const double number = numberText.toDouble(&ok);
  if (!ok || !std::isfinite(number) || number == 0) return text;

  const QLocale locale = numberFormatId == kNumberFormatEuropean ? QLocale(QLocale::German, QLocale::Germany)
                                                                 : QLocale(QLocale::English, QLocale::UnitedStates);
  // Working on the untrimmed part keeps the blanks around the number: "Total: 1234.5" becomes
  // "Total: 1.234,50" for id 2.
  QString numberPart = parts[1];
  // numberText is the trimmed number part, so it is always found there.
  numberPart.replace(numberPart.indexOf(numberText), numberText.size(), locale.toString(number, 'f', 2));
  return parts[0] + u':' + numberPart;
}
