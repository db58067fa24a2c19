/*
 * Hands links to the desktop's own handler, but only valid ones whose scheme is on a fixed list;
 * launch() checks this itself and logs a refusal.
 */
#include "platform/desktop_url_launcher.h"

#include <QDesktopServices>

namespace platform {

bool DesktopUrlLauncher::canLaunch(const QUrl& url) const {
  static const QStringList schemes{"http", "https", "mailto", "tel", "file"};
  return url.isValid() && schemes.contains(url.scheme().toLower());
}

bool DesktopUrlLauncher::launch(const QUrl& url) {
  if (!canLaunch(url)) {
    qWarning("Cannot open the link %s", qPrintable(url.toDisplayString()));
    return false;
  }
  return QDesktopServices::openUrl(url);
}

}  // namespace platform
