#include "app/release/release_notes.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

TEST(ReleaseNotes, VersionsInTableOrder) {
  const QStringList expected = QStringLiteral(
      "2.4.16 2.4.15 2.4.14 2.4.13 2.4.12 2.4.11 2.4.10 2.4.9 2.4.8 2.4.7 2.4.6 2.4.5 2.4.4 2.4.3 2.4.2 2.4.1 2.4.0 "
      "2.3.5 2.3.4 2.3.3 2.3.2 2.3.1 2.3.0 2.2.0 2.1.0 2.0.23 2.0.22 2.0.21 2.0.20 2.0.19 2.0.18 2.0.17 2.0.16 "
      "2.0.15 2.0.14 2.0.13 2.0.12 2.0.11 2.0.10 2.0.9 2.0.8 2.0.7 2.0.6 2.0.5 2.0.4 2.0.3 2.0.2")
                                   .split(u' ');
  QStringList versions;
  for (const ReleaseNotes& entry : releaseNotes()) versions << entry.version;
  EXPECT_EQ(versions, expected);
  EXPECT_EQ(releaseNotes().size(), 47u);
  EXPECT_EQ(&releaseNotes(), &releaseNotes());  // built once
}

TEST(ReleaseNotes, TellingEntries) {
  const struct {
    const char* version;
    const char* date;
    const char* note;
  } cases[] = {
      {"2.4.16", "26 FEB 2024", "chart rendering issue fixes."},
      {"2.4.15", "19 FEB 2024", "chart tooltip number format (EU style - EN)."},
      {"2.4.13", "14 FEB 2024", "macos platform update."},
      {"2.4.1", "03 NOV 2023", "Windows app deployment local cache fixes"},
      {"2.3.4", "26 SEPT 2023",
       "monthly power usage comparison reports and chart, total device count for map, and some minor required fixes"},
      {"2.3.0", "11 AUG 2023", "location module update for map and minor required fixes"},
      {"2.2.0", "31 JULY 2023",
       "Notification settings, Mutiple select and delete options for notifications, new ticket from alert with chart "
       "attachment,some cosmetic layout changes and some minor required fixes"},
      {"2.0.23", "21 JUNE 2023", "Cosmetic changes and minor required fixes"},
      {"2.0.10", "17 APR 2023",
       "Operator reporting added, forground notification navigation changes, added device name for notification and "
       "some minor fixes."},
      {"2.0.2", "24 MAR 2023", "Update App Icons."},
  };
  for (const auto& c : cases) {
    const auto it = std::find_if(releaseNotes().begin(), releaseNotes().end(),
                                 [&](const ReleaseNotes& e) { return e.version == QLatin1String(c.version); });
    ASSERT_NE(it, releaseNotes().end()) << c.version;
    EXPECT_EQ(it->date, QString::fromUtf8(c.date)) << c.version;
    EXPECT_EQ(it->note, QString::fromUtf8(c.note)) << c.version;
  }
}

// Dates are display texts; reading them here only checks that the table is
// newest first and repeats a date only where the history does.
TEST(ReleaseNotes, DatesHaveTheTableFormAndRunNewestFirst) {
  const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUNE", "JULY", "AUG", "SEPT", "OCT", "NOV", "DEC"};
  const QRegularExpression form(QStringLiteral("^(\\d{2}) (%1) (\\d{4})$").arg(months.join(u'|')));
  const QStringList sharedWithNext{"2.4.14", "2.3.2", "2.3.1"};
  QDate previous;
  QString previousVersion;
  for (const ReleaseNotes& entry : releaseNotes()) {
    const auto match = form.match(entry.date);
    ASSERT_TRUE(match.hasMatch()) << entry.version.toStdString() << ": " << entry.date.toStdString();
    const QDate date(match.captured(3).toInt(), months.indexOf(match.captured(2)) + 1, match.captured(1).toInt());
    ASSERT_TRUE(date.isValid()) << entry.date.toStdString();
    EXPECT_FALSE(entry.note.isEmpty()) << entry.version.toStdString();
    if (previous.isValid()) {
      if (sharedWithNext.contains(previousVersion)) EXPECT_EQ(date, previous) << entry.version.toStdString();
      else EXPECT_LT(date, previous) << entry.version.toStdString();
    }
    previous = date;
    previousVersion = entry.version;
  }
}
