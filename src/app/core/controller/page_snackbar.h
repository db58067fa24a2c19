#pragma once

#include <QString>

class QWidget;
namespace reactive {
class Snackbar;
}

// The title of a failure's snackbar.
inline constexpr const char* kFailedTitle = "Failed!";

// The window the pages live in (or the active window when there is none); null without one.
QWidget* pageWindow();

// Shows a snackbar in pageWindow() (or the active window when there is none); the snackbar,
// owned by that window, or null without a window.
reactive::Snackbar* showPageSnackbar(const QString& title, const QString& message);
