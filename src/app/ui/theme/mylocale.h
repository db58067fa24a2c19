#pragma once

#include <memory>

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPair>
#include <QString>

namespace boxstore {
class Box;
}

// The user's language, kept as an English language name under "lang" of the
// settings box.
class MyLocale : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kLangKey = "lang";
  static constexpr const char* kDefaultLang = "English";
  static constexpr const char* kFallbackCode = "en";

  // The settings box must be open.
  explicit MyLocale(std::shared_ptr<boxstore::Box> settingsBox, QObject* parent = nullptr);

  // Language name → code, in menu order: English, Arabic, Dutch, German.
  static const QList<QPair<QString, QString>>& languages();
  // The code of a language name; "en" for a name outside the map.
  static QString codeFor(const QString& name);
  // A locale of that code, without a country.
  static QLocale localeFor(const QString& code);

  QString languageName() const { return name_; }
  QLocale currentLocale() const { return localeFor(codeFor(name_)); }

  // Holds and stores the name (also one outside the map), then emits
  // localeChanged with the locale of its code so the windows switch language.
  void switchLocal(const QString& name);

 signals:
  void localeChanged(const QLocale& locale);

 private:
  std::shared_ptr<boxstore::Box> box_;
  QString name_;
};
