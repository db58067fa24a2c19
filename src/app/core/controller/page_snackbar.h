#pragma once

#include <QString>

namespace reactive {
class Snackbar;
}

// The title of a failure's snackbar.
inline constexpr const char* kFailedTitle = "Failed!";

// Shows a snackbar in the main window (or the active window when there is none); the snackbar,
// owned by that window, or null without a window.
reactive::Snackbar* showPageSnackbar(const QString& title, const QString& message);
