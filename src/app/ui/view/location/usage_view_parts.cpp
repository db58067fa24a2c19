/*
 * Holds the decisions and building steps the usage screens have in common. Some functions answer
 * from the platform and the window's shape which parts to show; others assemble the filter panel,
 * the report panel and the frame around them. No state is kept here: the caller passes in its
 * title, toggle and rows, gets the finished widgets back, and hands the same ones in again to
 * switch the view or renew the texts.
 */
#include "app/ui/view/location/usage_view_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/widget/filter_panel.h"
#include "app/ui/widget/report_rows_view.h"
#include "l10n/app_localizations.h"
#include "platform/platform.h"
#include "reactive/status_panel.h"

namespace {

constexpr char32_t kUsageSyncIcon = 0xE627;
constexpr char32_t kUsageGridIcon = 0xF016;   // grid_4x4
constexpr char32_t kUsageCardsIcon = 0xE936;  // calendar_view_day

}  // namespace

// A widget without a parent is its own window, so before it is placed its own size decides. Equal
// sides count as landscape: 800 by 800 gives true.
bool isLandscapeWindow(const QWidget* widget) {
  const QWidget* window = widget->window();
  return window->width() >= window->height();
}

// The answer holds for the moment of the call and must be asked again after a resize. Off the
// desktop a window of 400 by 800 shows the panel, one of 800 by 400 does not.
bool showsUsageFilterPanel(const QWidget* widget) { return platform::isDesktop() || !isLandscapeWindow(widget); }

// It takes both a phone and a landscape window to hide the drawer; a wide desktop window keeps it.
bool showsUsageDrawer(const QWidget* widget) { return !(platform::isPhone() && isLandscapeWindow(widget)); }

QToolButton* makeUsageSyncButton() {
  auto* sync = new QToolButton;
  sync->setObjectName(QStringLiteral("usageSyncButton"));
  sync->setAutoRaise(true);
  sync->setIcon(IconFont::themedIcon(kUsageSyncIcon));
  sync->setIconSize(QSize(24, 24));
  sync->setToolTip(QStringLiteral("Sync with server"));
  return sync;
}

int usageFieldColumns() { return platform::isPhone() ? 2 : 4; }

// The locale is read afresh at each call, so calling again after a change of language gives the
// new text.
QString locationReportingTitle() { return AppLocalizations(QLocale().name()).locationReporting(); }

QString noRecordsText() { return AppLocalizations(QLocale().name()).noRecords(); }

void addUsageSyncAction(AppBar* appBar, std::function<void()> sync) {
  QToolButton* button = makeUsageSyncButton();
  appBar->addAction(button);
  // The app bar is the context of the connection, which therefore ends with it. Whatever the
  // function captures must live at least as long.
  QObject::connect(button, &QToolButton::clicked, appBar, std::move(sync));
}

FilterPanel* makeUsageFilterPanel(const QString& title, QWidget* filters, bool expanded, const QWidget* view,
                                  std::function<void(bool)> keepExpanded) {
  auto* panel = new FilterPanel(title, filters, expanded);
  panel->setVisible(showsUsageFilterPanel(view));
  // The panel is the connection's context, so folds are reported until it is destroyed.
  QObject::connect(panel, &FilterPanel::expandedChanged, panel, std::move(keepExpanded));
  return panel;
}

reactive::StatusPanel* makeUsageReportPanel(const QString& name, QLabel* title, QToolButton* toggle,
                                            ReportRowsView* rows) {
  auto* status = new reactive::StatusPanel;
  status->setObjectName(name + QStringLiteral("Status"));
  status->setErrorPrefix({});
  // The text is stored as given and does not follow the language; retranslateUsageScreen sets it
  // again.
  status->setEmptyText(noRecordsText());
  auto* content = new QFrame;
  content->setObjectName(name + QStringLiteral("Content"));
  content->setFrameShape(QFrame::StyledPanel);
  title->setObjectName(name + QStringLiteral("Title"));
  title->setWordWrap(true);
  toggle->setObjectName(name + QStringLiteral("ViewToggle"));
  toggle->setAutoRaise(true);
  auto* header = new QHBoxLayout;
  header->addWidget(title, 1);
  header->addWidget(toggle);
  auto* contentLayout = new QVBoxLayout(content);
  // The layouts make the content frame the parent of the title, toggle and rows, so it deletes
  // them along with itself.
  contentLayout->addLayout(header);
  contentLayout->addWidget(rows, 1);
  status->setContent(content);
  return status;
}

QWidget* makeUsageScreen(const QString& objectName, AppBar* appBar, FilterPanel* filterPanel,
                         reactive::StatusPanel* status) {
  auto* screen = new QWidget;
  screen->setObjectName(objectName);
  auto* layout = new QVBoxLayout(screen);
  // The app bar reaches the window's edges, while the body below has its own margin of 8. Stretch
  // gives the status panel all the height left over, also when the filter panel is null.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(appBar);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(8, 8, 8, 8);
  if (filterPanel) body->addWidget(filterPanel);
  body->addWidget(status, 1);
  layout->addLayout(body, 1);
  return screen;
}

// The icon stands for the view now on show, not for the one a click would bring. Both are set
// together here so they cannot drift apart.
void showUsageViewKind(ReportRowsView* rows, QToolButton* toggle, bool grid) {
  rows->setGridView(grid);
  toggle->setIcon(IconFont::themedIcon(grid ? kUsageGridIcon : kUsageCardsIcon));
}

void showUsageTitle(QLabel* title, const QString& text) {
  title->setText(text);
  // The alignment is a fixed value worked out from the present direction, so a change of direction
  // needs it set again.
  title->setAlignment(leadingEdge(*title) | Qt::AlignVCenter);
}

// The report title keeps its text and gets just its edge renewed; new wording has to come through
// showUsageTitle.
void retranslateUsageScreen(AppBar* appBar, reactive::StatusPanel* status, QLabel* title) {
  appBar->setTitle(locationReportingTitle());
  status->setEmptyText(noRecordsText());
  title->setAlignment(leadingEdge(*title) | Qt::AlignVCenter);
}
