#include "app/ui/view/location/usage_view_parts.h"

#include <QLocale>
#include <QToolButton>
#include <QWidget>

#include "app/ui/icons/icon_font.h"
#include "l10n/app_localizations.h"
#include "platform/platform.h"

namespace {

constexpr char32_t kUsageSyncIcon = 0xE627;

}  // namespace

bool isLandscapeWindow(const QWidget* widget) {
  const QWidget* window = widget->window();
  return window->width() >= window->height();
}

bool showsUsageFilterPanel(const QWidget* widget) { return platform::isDesktop() || !isLandscapeWindow(widget); }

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

QString locationReportingTitle() { return AppLocalizations(QLocale().name()).locationReporting(); }

QString noRecordsText() { return AppLocalizations(QLocale().name()).noRecords(); }
