#include "app/core/controller/page_snackbar.h"

#include <QApplication>
#include <QStackedWidget>

#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"

reactive::Snackbar* showPageSnackbar(const QString& title, const QString& message) {
  QWidget* window = nullptr;
  if (reactive::Navigator* navigator = appNavigator(); navigator && navigator->stack())
    window = navigator->stack()->window();
  if (!window) window = QApplication::activeWindow();
  return window ? reactive::Snackbar::showIn(window, title, message) : nullptr;
}
