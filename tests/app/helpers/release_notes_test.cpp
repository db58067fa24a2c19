/*
 * Holds the release history to its exact texts and, separately, to a sequence of dates. The first
 * test carries its own copy of the history and compares it row by row with what releaseNotes()
 * returns. The second reads the same list without that copy, turning the date texts into QDate
 * values to check their form and order. A new release therefore needs a row at the top of the copy
 * and a higher count, while the second test changes only for a new month spelling or for
 * neighbouring entries that share a date.
 */
#include "app/release/release_notes.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <iterator>

// The whole history, newest first, as the version dialog lists it.
TEST(ReleaseNotes, EveryEntryInTableOrder) {
  const struct {
    const char* version;
    const char* date;
    const char* note;
  } expected[] = {
      {"2.4.16", "26 FEB 2024", "chart rendering issue fixes."},
      {"2.4.15", "19 FEB 2024", "chart tooltip number format (EU style - EN)."},
      {"2.4.14", "14 FEB 2024", "macos build signing fixes."},
      {"2.4.13", "14 FEB 2024", "macos platform update."},
      {"2.4.12", "08 FEB 2024", "notification list loading speed improvements."},
      {"2.4.11", "29 JAN 2024", "dashboard filter fixes."},
      {"2.4.10", "17 JAN 2024", "ticket gallery image loading fixes."},
      {"2.4.9", "05 JAN 2024", "water leakage report layout update."},
      {"2.4.8", "18 DEC 2023", "operator report drill down fixes."},
      {"2.4.7", "07 DEC 2023", "alert chart attachment fixes."},
      {"2.4.6", "28 NOV 2023", "side menu favorites fixes."},
      {"2.4.5", "21 NOV 2023", "Windows app notification badge fixes."},
      {"2.4.4", "15 NOV 2023", "power usage report filter update."},
      {"2.4.3", "10 NOV 2023", "login page layout and minor required fixes."},
      {"2.4.2", "07 NOV 2023", "Windows app startup fixes."},
      {"2.4.1", "03 NOV 2023", "Windows app deployment local cache fixes"},
      {"2.4.0", "24 OCT 2023", "Windows app release and minor required fixes."},
      {"2.3.5", "09 OCT 2023", "monthly power usage report fixes."},
      {"2.3.4", "26 SEPT 2023",
       "monthly power usage comparison reports and chart, total device count for map, and "
       "some minor required fixes"},
      {"2.3.3", "12 SEPT 2023", "map marker details and minor required fixes."},
      {"2.3.2", "11 AUG 2023", "map loading fixes."},
      {"2.3.1", "11 AUG 2023", "location module fixes."},
      {"2.3.0", "11 AUG 2023", "location module update for map and minor required fixes"},
      {"2.2.0", "31 JULY 2023",
       "Notification settings, Mutiple select and delete options for notifications, new "
       "ticket from alert with chart attachment,some cosmetic layout changes and some minor required fixes"},
      {"2.1.0", "12 JULY 2023", "Ticket module, ticket gallery and ticket history added."},
      {"2.0.23", "21 JUNE 2023", "Cosmetic changes and minor required fixes"},
      {"2.0.22", "14 JUNE 2023", "Biometric login fixes."},
      {"2.0.21", "06 JUNE 2023", "Theme colour selection added."},
      {"2.0.20", "30 MAY 2023", "Dark mode fixes."},
      {"2.0.19", "23 MAY 2023", "Dutch and German language texts added."},
      {"2.0.18", "16 MAY 2023", "Arabic language texts added."},
      {"2.0.17", "10 MAY 2023", "Chart tooltip fixes."},
      {"2.0.16", "05 MAY 2023", "Notification image loading fixes."},
      {"2.0.15", "02 MAY 2023", "Favorite menu added."},
      {"2.0.14", "27 APR 2023", "Side menu layout changes."},
      {"2.0.13", "24 APR 2023", "Operator report date drill down added."},
      {"2.0.12", "21 APR 2023", "Operator report month drill down added."},
      {"2.0.11", "19 APR 2023", "Operator reporting fixes."},
      {"2.0.10", "17 APR 2023",
       "Operator reporting added, forground notification navigation changes, added device "
       "name for notification and some minor fixes."},
      {"2.0.9", "13 APR 2023", "Alert history added."},
      {"2.0.8", "10 APR 2023", "Notification sound settings added."},
      {"2.0.7", "06 APR 2023", "Dashboard chart fixes."},
      {"2.0.6", "04 APR 2023", "Password change added."},
      {"2.0.5", "31 MAR 2023", "Sign in fixes."},
      {"2.0.4", "29 MAR 2023", "Server selection fixes."},
      {"2.0.3", "27 MAR 2023", "Splash screen update."},
      {"2.0.2", "24 MAR 2023", "Update App Icons."},
  };
  // The size check and the loop both take their length from the copy, so a row dropped from it by
  // accident has to be caught against a number written by hand.
  static_assert(std::size(expected) == 47);
  // A fatal check, because the loop indexes releaseNotes() by the length of the copy and must not
  // run on a shorter list.
  ASSERT_EQ(releaseNotes().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Names the version in a failure message, which would otherwise show only the differing texts.
    SCOPED_TRACE(expected[i].version);
    const ReleaseNotes& entry = releaseNotes().at(i);
    EXPECT_EQ(entry.version, QString::fromUtf8(expected[i].version));
    EXPECT_EQ(entry.date, QString::fromUtf8(expected[i].date));
    EXPECT_EQ(entry.note, QString::fromUtf8(expected[i].note));
  }
  // Compares addresses, so two lists with equal contents would still fail.
  EXPECT_EQ(&releaseNotes(), &releaseNotes());  // built once
}

// Dates are display texts; reading them here only checks that the table is
// newest first and repeats a date only where the history does.
TEST(ReleaseNotes, DatesHaveTheTableFormAndRunNewestFirst) {
  // Calendar order matters: the position in this list plus one is the month number below. JUNE,
  // JULY and SEPT have four letters, so a date with SEP does not match.
  const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUNE", "JULY", "AUG", "SEPT", "OCT", "NOV", "DEC"};
  // The joined names become the alternatives of the second group. The day needs two digits: "05
  // JAN 2024" matches, "5 JAN 2024" does not.
  const QRegularExpression form(QStringLiteral("^(\\d{2}) (%1) (\\d{4})$").arg(months.join(u'|')));
  // Each version here has the same date as the entry after it, the next older one.
  const QStringList sharedWithNext{"2.4.14", "2.3.2", "2.3.1"};
  // Starts out as an invalid date, which is how the loop knows that the first entry has no
  // neighbour to compare with.
  QDate previous;
  QString previousVersion;
  for (const ReleaseNotes& entry : releaseNotes()) {
    const auto match = form.match(entry.date);
    ASSERT_TRUE(match.hasMatch()) << entry.version.toStdString() << ": " << entry.date.toStdString();
    // "26 SEPT 2023" gives 26, SEPT and 2023; SEPT is at index 8, so the result is QDate(2023, 9,
    // 26).
    const QDate date(match.captured(3).toInt(), months.indexOf(match.captured(2)) + 1, match.captured(1).toInt());
    // The pattern lets through days that do not exist, such as "31 FEB 2024"; QDate turns those
    // down.
    ASSERT_TRUE(date.isValid()) << entry.date.toStdString();
    EXPECT_FALSE(entry.note.isEmpty()) << entry.version.toStdString();
    if (previous.isValid()) {
      // At 2.4.13 the previous version is 2.4.14, which is listed, so both must be 14 February. At
      // 2.4.12 it is 2.4.13, which is not, so 8 February must be strictly earlier.
      if (sharedWithNext.contains(previousVersion)) EXPECT_EQ(date, previous) << entry.version.toStdString();
      else EXPECT_LT(date, previous) << entry.version.toStdString();
    }
    previous = date;
    previousVersion = entry.version;
  }
}
