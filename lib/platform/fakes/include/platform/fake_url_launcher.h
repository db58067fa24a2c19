#pragma once

#include <QList>

#include "platform/url_launcher.h"

namespace platform {

// Records the links it is asked to open; `launchable` decides canLaunch and launch.
class FakeUrlLauncher : public UrlLauncher {
 public:
  bool canLaunch(const QUrl& url) const override { return launchable && url.isValid(); }
  bool launch(const QUrl& url) override {
    launched.append(url);
    return canLaunch(url);
  }

  bool launchable = true;
  QList<QUrl> launched;
};

}  // namespace platform
