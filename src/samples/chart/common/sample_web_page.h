#pragma once

#include <QString>

// Opens a web page from a sample through the app's URL launcher, without waiting for it; nothing
// opens where no launcher is registered.
void openSampleWebPage(const QString& address);
