#pragma once

#include <QUrl>

namespace platform {

// Opens links in the system's handler for their scheme.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  virtual bool canLaunch(const QUrl& url) const = 0;
  virtual bool launch(const QUrl& url) = 0;
};

}  // namespace platform
