/*
 * Finds the window holding the page stack and attaches a snackbar to it, so that callers can show
 * a message without having a widget at hand.
 */
#include "app/core/controller/page_snackbar.h"

#include <QApplication>
#include <QStackedWidget>

#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"

QWidget* pageWindow() {
  if (reactive::Navigator* navigator = appNavigator(); navigator && navigator->stack())
    return navigator->stack()->window();
  return QApplication::activeWindow();
}

reactive::Snackbar* showPageSnackbar(const QString& title, const QString& message) {
  QWidget* window = pageWindow();
  return window ? reactive::Snackbar::showIn(window, title, message) : nullptr;
}
