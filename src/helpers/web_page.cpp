/*
 * Hands an address to the launcher only after a strict parse, a host check and a scheme check, and
 * logs a warning when any step fails.
 */
#include "helpers/web_page.h"

#include <QUrl>
#include <QtDebug>

#include "platform/url_launcher.h"

bool openWebPage(platform::UrlLauncher& launcher, const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
      launcher.canLaunch(url) && launcher.launch(url))
    return true;
  qWarning("Could not launch %s", qPrintable(address));
  return false;
}
