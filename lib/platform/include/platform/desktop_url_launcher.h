#pragma once

#include "platform/url_launcher.h"

namespace platform {

// Hands http(s), mailto, tel and file links to the desktop (QDesktopServices).
class DesktopUrlLauncher : public UrlLauncher {
 public:
  bool canLaunch(const QUrl& url) const override;
  bool launch(const QUrl& url) override;
};

}  // namespace platform
