/*
 * Turns each code of the language map into a locale, in map order.
 */
#include "app/ui/theme/applocale.h"

#include "app/ui/theme/mylocale.h"

QList<QLocale> AppLocale::supportedLocales() {
  QList<QLocale> locales;
  for (const auto& language : MyLocale::languages()) locales.append(MyLocale::localeFor(language.second));
  return locales;
}
