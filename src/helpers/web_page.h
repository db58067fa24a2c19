#pragma once

#include <QString>

namespace platform {
class UrlLauncher;
}

// Opens `address` in the browser when it is an http or https page; an address from the server
// or the settings never opens a file or a program. False (and a warning) when it did not open.
bool openWebPage(platform::UrlLauncher& launcher, const QString& address);
