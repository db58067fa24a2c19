#include "ui/drop_down_wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace ui {

namespace {

// A wheel gives focus to a wheel-focus widget before any filter sees it; without that the
// drop-down only takes focus from a click or the keyboard.
void keepWheelFromFocusing(QWidget* widget) {
  if (widget->focusPolicy() == Qt::WheelFocus && qobject_cast<QComboBox*>(widget))
    widget->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace

DropDownWheelGuard::DropDownWheelGuard(QApplication& app) : QObject(&app) {
  setObjectName(QStringLiteral("dropDownWheelGuard"));
  // Drop-downs polished before the guard came.
  for (QWidget* widget : QApplication::allWidgets()) keepWheelFromFocusing(widget);
  app.installEventFilter(this);
}

DropDownWheelGuard* DropDownWheelGuard::install(QApplication& app) {
  if (auto* guard = app.findChild<DropDownWheelGuard*>(QString(), Qt::FindDirectChildrenOnly)) return guard;
  return new DropDownWheelGuard(app);
}

bool DropDownWheelGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
      if (watched->isWidgetType()) keepWheelFromFocusing(static_cast<QWidget*>(watched));
      break;
    case QEvent::Wheel:
      if (auto* comboBox = qobject_cast<QComboBox*>(watched); comboBox && !comboBox->hasFocus()) {
        // Taken from the drop-down and left unaccepted: the application hands it to the
        // parents, up to the scroll area or list that moves.
        event->ignore();
        return true;
      }
      break;
    default: break;
  }
  return false;
}

}  // namespace ui
