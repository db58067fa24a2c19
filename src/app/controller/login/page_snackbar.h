#pragma once

#include <QString>

// The titles of the server and sign-in pages' snackbars.
inline constexpr const char* kFailedTitle = "Failed!";

// Shows a snackbar in the main window (or the active window when there is none).
void showPageSnackbar(const QString& title, const QString& message);
