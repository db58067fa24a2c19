/*
 * Keeps the chosen language by name and resolves it in two steps, name to code and code to locale.
 * The name comes from the settings box at construction and goes back there on each switch.
 */
#include "app/ui/theme/mylocale.h"

#include <utility>

#include <boxstore/box.h>

#include "app/ui/theme/settings_values.h"

MyLocale::MyLocale(std::shared_ptr<boxstore::Box> settingsBox, QObject* parent)
    : QObject(parent), box_(std::move(settingsBox)) {
  Q_ASSERT(box_);
  name_ = settingText(*box_, kLangKey, kDefaultLang);
}

const QList<QPair<QString, QString>>& MyLocale::languages() {
  static const QList<QPair<QString, QString>> map = {
      {QStringLiteral("English"), QStringLiteral("en")},
      {QStringLiteral("Arabic"), QStringLiteral("ar")},
      {QStringLiteral("Dutch"), QStringLiteral("nl")},
      {QStringLiteral("German"), QStringLiteral("de")},
  };
  return map;
}

QString MyLocale::codeFor(const QString& name) {
  for (const auto& [language, code] : languages()) {
    if (language == name) return code;
  }
  // With a stored "French" the locale is English, though languageName() still returns "French".
  return QString::fromLatin1(kFallbackCode);
}

QLocale MyLocale::localeFor(const QString& code) {
  // A bare language code: Qt picks the language's usual territory itself.
  return QLocale(code);
}

void MyLocale::switchLocal(const QString& name) {
  box_->put(kLangKey, name);
  name_ = name;
  // Emitted last, so a slot that calls currentLocale() already gets the new one.
  emit localeChanged(currentLocale());
}
