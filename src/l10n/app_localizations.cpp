/*
 * Loads the JSON texts of four languages once and answers lookups by key from the parsed tables.
 * The constructor reduces a locale to a language code, falls back to English and keeps a shared
 * pointer to that table, so text() is a plain array access. The enum, the key names and the table
 * arrays all follow one macro list, which makes a key's enum value its index in each of them.
 * English is loaded first because the other tables copy its texts for keys they lack.
 */
#include "l10n/app_localizations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

// Q_INIT_RESOURCE must run outside any namespace.
static void initL10nResources() { Q_INIT_RESOURCE(l10n); }

namespace {

constexpr std::array<const char*, AppLocalizations::kKeyCount> kKeyNames{
#define VELTRANE_L10N_NAME(method, name) name,
    VELTRANE_APP_LOCALIZATION_KEYS(VELTRANE_L10N_NAME)
#undef VELTRANE_L10N_NAME
};

// The base form of a locale text: "en_US", "en-GB" and "EN" all give "en".
QString languagePart(const QString& locale) {
  return locale.section(u'_', 0, 0).section(u'-', 0, 0).trimmed().toLower();
}

}  // namespace

struct AppLocalizations::Table {
  QStringList resourceKeys;                                     // as found in the resource
  std::array<std::optional<QString>, kKeyCount> resourceTexts;  // non-empty texts of known keys
  std::array<QString, kKeyCount> texts;                         // with the English fallback

  // `english` is null while English itself loads; a text missing there becomes the key's own name,
  // so `texts` has no empty entry.
  static Table load(const QString& languageCode, const Table* english) {
    Table table;
    QFile file(QStringLiteral(":/l10n/app_%1.json").arg(languageCode));
    QJsonObject object;
    if (file.open(QIODevice::ReadOnly)) {
      QJsonParseError error{};
      // A parse failure yields an empty object, so loading carries on and every key takes its
      // fallback.
      object = QJsonDocument::fromJson(file.readAll(), &error).object();
      if (error.error != QJsonParseError::NoError)
        qWarning() << "localized texts" << languageCode << "unreadable:" << error.errorString();
    } else {
      qWarning() << "localized texts" << languageCode << "missing";
    }
    table.resourceKeys = object.keys();
    for (int i = 0; i < kKeyCount; ++i) {
      // An absent key and a value that is not a string both give an empty text here, and count as
      // missing.
      const QString text = object.value(QLatin1String(kKeyNames[i])).toString();
      if (!text.isEmpty()) table.resourceTexts[i] = text;
      table.texts[i] = !text.isEmpty() ? text : english ? english->texts[i] : QLatin1String(kKeyNames[i]);
    }
    return table;
  }
};

const QStringList& AppLocalizations::supportedLanguages() {
  static const QStringList languages{QStringLiteral("ar"), QStringLiteral("de"), QStringLiteral("en"),
                                     QStringLiteral("nl")};
  return languages;
}

bool AppLocalizations::isSupported(const QString& locale) {
  return supportedLanguages().contains(languagePart(locale));
}

const std::shared_ptr<const AppLocalizations::Table>& AppLocalizations::tableOf(const QString& languageCode) {
  // Parsed once; the tables never change afterwards.
  static const std::array<std::shared_ptr<const Table>, 4> tables = [] {
    // The resources must be registered before the first load opens a ":/l10n" path.
    initL10nResources();
    const auto english = std::make_shared<const Table>(Table::load(QStringLiteral("en"), nullptr));
    std::array<std::shared_ptr<const Table>, 4> all;
    // Tables are stored in the order of supportedLanguages(), whose index is used for the lookup
    // below; a new language needs both this count and the array sizes raised.
    for (int i = 0; i < 4; ++i) {
      const QString& code = supportedLanguages()[i];
      all[i] = code == QLatin1String("en") ? english : std::make_shared<const Table>(Table::load(code, english.get()));
    }
    return all;
  }();
  const qsizetype index = supportedLanguages().indexOf(languageCode);
  return tables[index >= 0 ? index : supportedLanguages().indexOf(QLatin1String("en"))];
}

// language_ is declared before table_ and so is initialised first, which the table lookup depends
// on.
AppLocalizations::AppLocalizations(const QString& locale)
    : language_(isSupported(locale) ? languagePart(locale) : QStringLiteral("en")), table_(tableOf(language_)) {}

const QString& AppLocalizations::text(Key key) const { return table_->texts[std::size_t(key)]; }

QString AppLocalizations::keyName(Key key) { return QLatin1String(kKeyNames[std::size_t(key)]); }

// Compares exactly, case included, and the position found is the enum value.
std::optional<AppLocalizations::Key> AppLocalizations::keyFromName(const QString& name) {
  for (int i = 0; i < kKeyCount; ++i)
    if (name == QLatin1String(kKeyNames[i])) return Key(i);
  return std::nullopt;
}

QStringList AppLocalizations::resourceKeys(const QString& languageCode) {
  // Without this check tableOf would answer an unknown code with English. The code must match
  // exactly: "en_US" gives an empty list.
  if (!supportedLanguages().contains(languageCode)) return {};
  return tableOf(languageCode)->resourceKeys;
}

std::optional<QString> AppLocalizations::resourceText(const QString& languageCode, Key key) {
  if (!supportedLanguages().contains(languageCode)) return std::nullopt;
  return tableOf(languageCode)->resourceTexts[std::size_t(key)];
}
