#pragma once

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// Pieces the power-usage screens share.

// Whether the widget's window is at least as wide as it is tall.
bool isLandscapeWindow(const QWidget* widget);
// The filter panel shows on the desktop always, on phones in portrait only.
bool showsUsageFilterPanel(const QWidget* widget);
// Phones in landscape show no drawer.
bool showsUsageDrawer(const QWidget* widget);
// The app bar's sync action: the sync icon, "Sync with server".
QToolButton* makeUsageSyncButton();
// Grid columns of the cards' fields: 2 on phones, 4 elsewhere.
int usageFieldColumns();
// "Location Reporting" in the current language.
QString locationReportingTitle();
// "No Records" in the current language.
QString noRecordsText();
