#pragma once

#include <QString>

#include <functional>

class AppBar;
class FilterPanel;
class QLabel;
class QToolButton;
class QWidget;
class ReportRowsView;

namespace reactive {
class StatusPanel;
}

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
// The app bar's sync action, calling `sync` when clicked.
void addUsageSyncAction(AppBar* appBar, std::function<void()> sync);
// The filter panel over `filters` titled `title`, shown where showsUsageFilterPanel says for
// `view`; `keepExpanded` hears each fold and unfold.
FilterPanel* makeUsageFilterPanel(const QString& title, QWidget* filters, bool expanded, const QWidget* view,
                                  std::function<void(bool)> keepExpanded);
// The status panel over a frame with `title` beside the card/grid `toggle` above `rows`. Object
// names start with `name`: "annual" gives "annualStatus", "annualContent", "annualTitle" and
// "annualViewToggle".
reactive::StatusPanel* makeUsageReportPanel(const QString& name, QLabel* title, QToolButton* toggle,
                                            ReportRowsView* rows);
// The screen named `objectName`: the app bar over the filter panel (if any) and the status panel.
QWidget* makeUsageScreen(const QString& objectName, AppBar* appBar, FilterPanel* filterPanel,
                         reactive::StatusPanel* status);
// Cards or the grid in `rows`, and the toggle's icon to match.
void showUsageViewKind(ReportRowsView* rows, QToolButton* toggle, bool grid);
// The report's title, on the reading direction's leading edge.
void showUsageTitle(QLabel* title, const QString& text);
// The texts and the title's edge after a change of language or direction.
void retranslateUsageScreen(AppBar* appBar, reactive::StatusPanel* status, QLabel* title);
