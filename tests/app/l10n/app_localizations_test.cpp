/*
 * Checks the translation table from both sides, enum to resources and resources to enum, then
 * compares chosen texts word for word in four languages. The broad checks walk the languages and
 * keys the class itself reports, so a new language or key is covered without touching the loops.
 * The later tests construct texts for a locale and read them by key or by named accessor, down to
 * the English used when the locale is not supported.
 */
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include "../helpers/print_qstring.h"

#include <QSet>

using Key = AppLocalizations::Key;

namespace {

// Keys whose text some language has not got yet, as "language:key". The list
// may only shrink: a key listed here that has gained its text fails the test.
const QSet<QString> kKnownMissing{};

// Casts each index below kKeyCount to a Key, which relies on the enum's values running from 0
// without gaps.
QList<Key> allKeys() {
  QList<Key> keys;
  for (int i = 0; i < AppLocalizations::kKeyCount; ++i) keys << Key(i);
  return keys;
}

}  // namespace

TEST(AppLocalizations, EveryKeyHasATextInEveryLanguage) {
  // Pins the number of keys, so adding or removing one also means changing this figure. The loops
  // below follow kKeyCount and would not notice a key that had disappeared.
  EXPECT_EQ(AppLocalizations::kKeyCount, 85);
  for (const QString& language : AppLocalizations::supportedLanguages()) {
    for (const Key key : allKeys()) {
      const QString id = language + u':' + AppLocalizations::keyName(key);
      const bool present = AppLocalizations::resourceText(language, key).has_value();
      if (kKnownMissing.contains(id)) EXPECT_FALSE(present) << id.toStdString() << " has its text now: unlist it";
      else EXPECT_TRUE(present) << id.toStdString() << " has no text";
    }
  }
}

// The opposite direction: a resource entry whose name is misspelt, or left behind after its key
// was removed, maps to no Key and fails here with its language and name.
TEST(AppLocalizations, ResourcesHoldOnlyKnownKeys) {
  for (const QString& language : AppLocalizations::supportedLanguages())
    for (const QString& name : AppLocalizations::resourceKeys(language))
      EXPECT_TRUE(AppLocalizations::keyFromName(name).has_value())
          << language.toStdString() << ": " << name.toStdString();
}

// Texts are compared exactly, letter case and punctuation included, so rewording a resource means
// editing its row here as well. The %1 stays in the expected text because text() is read here
// without filling it in.
TEST(AppLocalizations, TellingRowsInAllFourLanguages) {
  const struct {
    Key key;
    const char* en;
    const char* nl;
    const char* de;
    const char* ar;
  } rows[] = {
      {Key::night, "Night", "Nacht", "Nacht", "ليلًا"},
      {Key::day, "Day", "Dag", "Tag", "نهارًا"},
      {Key::theme, "Theme", "Thema", "Thema", "السمة"},
      {Key::color, "color", "Kleur", "Farbe", "اللون"},
      {Key::notifications, "Notifications", "meldingen", "Benachrichtigungen", "إشعارات"},
      {Key::modules, "Modules", "Modules", "Modules", "وحدات"},
      {Key::veltraneModules, "Veltrane Modules", "Veltrane Modules", "Veltrane-Module", "وحدات Veltrane"},
      {Key::veltraneFeatures, "Veltrane Features", "Veltrane Functies", "Quill Veltrane", "سمات Veltrane"},
      {Key::datapoint, "Datapoint", "Datapunt", "Datapoint", "نقطة البيانات"},
      {Key::createdBy, "Created by Harrowfield", "Gemaakt door Harrowfield", "Erstellt von Harrowfield",
       "صنع بواسطة Harrowfield"},
      {Key::releaseNotesTitle, "Release Notes", "Release-opmerkingen", "Versionshinweise", "ملاحظات الإصدار"},
      {Key::welcomeToVeltrane, "Welcome to Veltrane", "Welkom bij Veltrane", "Willkommen bei Veltrane",
       "مرحباً بك في Veltrane"},
      {Key::accessRightsPending, "Your account Access rights were updated at PENDING.",
       "Uw toegangsrechten tot uw account zijn bijgewerkt naar PENDING.",
       "Ihre Zugriffsrechte auf Ihr Konto wurden auf PENDING aktualisiert.",
       "تم تحديث صلاحيات الوصول إلى حسابك إلى حالة الانتظار."},
      {Key::value, "Value", "Waarde", "Wert", "القيمة"},
      {Key::priority, "Priority", "Prioriteit", "Priorität", "الأولوية"},
      {Key::noRecords, "No Records", "Geen gegevens", "Keine Aufzeichnungen", "لا توجد سجلات"},
      {Key::delete_, "Delete", "Verwijderen", "Löschen", "حذف"},
      {Key::initialSetup, "Intial setup to connect with your server",
       "Initiële setup om verbinding te maken met uw server", "Erstinstallation zur Verbindung mit Ihrem Server",
       "الإعداد الأولي للاتصال بالخادم الخاص بك"},
      {Key::closeTicket, "Close Ticket", "Ticket sluiten", "Ticket schließen", "إغلاق التذكرة"},
      // What a share and a PDF check tell the user.
      {Key::saved, "Saved", "Opgeslagen", "Gespeichert", "تم الحفظ"},
      {Key::savedAs, "Saved as %1", "Opgeslagen als %1", "Gespeichert als %1", "تم الحفظ باسم %1"},
      {Key::savedAsFolderOpen, "Saved as %1; its folder is open", "Opgeslagen als %1; de map is geopend",
       "Gespeichert als %1; der Ordner ist geöffnet", "تم الحفظ باسم %1؛ المجلد مفتوح"},
      {Key::noFileToShare, "There is no file to share", "Er is geen bestand om te delen",
       "Es gibt keine Datei zum Teilen", "لا يوجد ملف للمشاركة"},
      {Key::checkingPdfDocument, "Checking the PDF document…", "Het PDF-document wordt gecontroleerd…",
       "Das PDF-Dokument wird geprüft…", "جارٍ فحص مستند PDF…"},
  };
  // All four languages exist side by side, so the rows also show that one object's language does
  // not leak into another's.
  const AppLocalizations en("en"), nl("nl"), de("de"), ar("ar");
  for (const auto& r : rows) {
    // The key's name labels each failure, since the loop's position in the table is not printed.
    const std::string name = AppLocalizations::keyName(r.key).toStdString();
    EXPECT_EQ(en.text(r.key), QString::fromUtf8(r.en)) << name;
    EXPECT_EQ(nl.text(r.key), QString::fromUtf8(r.nl)) << name;
    EXPECT_EQ(de.text(r.key), QString::fromUtf8(r.de)) << name;
    EXPECT_EQ(ar.text(r.key), QString::fromUtf8(r.ar)) << name;
  }
}

// The table above goes through text(); these go through the named accessors, where a mix-up
// between two keys would show, as with "Dag" for day and "Nacht" for night.
TEST(AppLocalizations, AccessorsReadTheirKey) {
  const AppLocalizations de("de");
  EXPECT_EQ(de.veltraneFeatures(), "Quill Veltrane");
  EXPECT_EQ(de.modules(), "Modules");
  EXPECT_EQ(de.delete_(), "Löschen");
  const AppLocalizations nl("nl");
  EXPECT_EQ(nl.day(), "Dag");
  EXPECT_EQ(nl.night(), "Nacht");
  EXPECT_EQ(nl.notifications(), "meldingen");
  EXPECT_EQ(AppLocalizations("en").color(), "color");
  EXPECT_EQ(AppLocalizations("ar").noTickets(), "لا توجد تذاكر");
}

// The locale may carry a region after an underscore or a hyphen and may be in capitals: "de_AT"
// gives "de", "en-GB" gives "en" and "NL" gives "nl". Unknown languages and an empty locale give
// "en".
TEST(AppLocalizations, ChoosesByLanguageCodeAndFallsBackToEnglish) {
  const struct {
    const char* locale;
    const char* language;
    bool supported;
  } cases[] = {
      {"en", "en", true},    {"en_US", "en", true}, {"en-GB", "en", true},  {"de_AT", "de", true}, {"NL", "nl", true},
      {"ar_AE", "ar", true}, {"fr", "en", false},   {"fr_FR", "en", false}, {"", "en", false},
  };
  for (const auto& c : cases) {
    const AppLocalizations texts{QString::fromUtf8(c.locale)};
    EXPECT_EQ(texts.languageCode(), QString::fromUtf8(c.language)) << c.locale;
    // Support is asked separately because the language code alone cannot tell: "fr" and "en" both
    // end up as "en", but "fr" must report false.
    EXPECT_EQ(AppLocalizations::isSupported(QString::fromUtf8(c.locale)), c.supported) << c.locale;
  }
  // The fallback reaches the texts too, not just the code. Constructing without a locale gives
  // English as well.
  EXPECT_EQ(AppLocalizations("fr").settings(), "Settings");
  EXPECT_EQ(AppLocalizations().languageCode(), "en");
}
