#pragma once

#include <QList>
#include <QLocale>

// The locales the program has texts for.
class AppLocale {
 public:
  // en, ar, nl, de: the language map's codes in its order.
  static QList<QLocale> supportedLocales();
};
