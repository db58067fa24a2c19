#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

// The chart colour palette. Entry 19 repeats entry 5 on purpose: chart payloads
// index it by point position and must keep the same colours.
inline constexpr std::array<QLatin1String, 20> colorPalette{
    QLatin1String("#3366CC"), QLatin1String("#DC3912"), QLatin1String("#FF9900"), QLatin1String("#109618"),
    QLatin1String("#990099"), QLatin1String("#3B3EAC"), QLatin1String("#0099C6"), QLatin1String("#DD4477"),
    QLatin1String("#66AA00"), QLatin1String("#B82E2E"), QLatin1String("#316395"), QLatin1String("#994499"),
    QLatin1String("#22AA99"), QLatin1String("#AAAA11"), QLatin1String("#6633CC"), QLatin1String("#E67300"),
    QLatin1String("#8B0707"), QLatin1String("#329262"), QLatin1String("#5574A6"), QLatin1String("#3B3EAC"),
};

// Server keys such as "total_usage" become "Total Usage": parts split at "_",
// first character of each upper-cased, joined by one blank. Empty parts (from
// "__" or a leading/trailing "_") are dropped.
QString convertToTitleCase(const QString& text);

// First n characters followed by "..." when n > 0 and the text is longer;
// otherwise the text unchanged.
QString truncateCharString(const QString& text, int n);

// More than four blank-separated words become the first four followed by "...".
QString truncateString(const QString& text);

// Number format ids of the user's settings (NumberFormat.id).
inline constexpr int kNumberFormatUs = 1;
inline constexpr int kNumberFormatEuropean = 2;

// Re-formats the number of a tooltip text "label: number" with the pattern
// "#,##0.00" in the user's number format: de_DE for numberFormatId 2, en_US
// otherwise. The caller passes gUserNumberFormat's id. Only the number part
// changes, and the number is replaced literally ("Room 105: 1.5" keeps its
// "105"). Texts without exactly one ":" or without a finite non-zero number
// come back unchanged; the function never throws.
QString formatNumberText(const QString& text, int numberFormatId);
