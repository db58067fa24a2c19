#include "ui/drop_down_wheel_guard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <utility>

namespace ui {

namespace {

// A wheel gives focus to a wheel-focus widget before any filter sees it; without that the
// drop-down only takes focus from a click or the keyboard.
void keepWheelFromFocusing(QWidget* widget) {
  if (widget->focusPolicy() == Qt::WheelFocus && qobject_cast<QComboBox*>(widget))
    widget->setFocusPolicy(Qt::StrongFocus);
}

// The drop-down `watched` is, or whose editor it is.
QComboBox* dropDownOf(QObject* watched) {
  if (auto* comboBox = qobject_cast<QComboBox*>(watched)) return comboBox;
  return watched->isWidgetType() ? qobject_cast<QComboBox*>(watched->parent()) : nullptr;
}

// Focus that only the user gives: a click or a shortcut.
bool isUsersChoice(Qt::FocusReason reason) {
  return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

// Tab's reasons also come from the program: a focused widget that is hidden or disabled hands
// the focus on as a Tab would.
bool isTabbing(Qt::FocusReason reason) { return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason; }

bool isTabKey(const QEvent* event) {
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// Focus back from the drop-down's own list or another window.
bool isReturning(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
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
    case QEvent::KeyPress:
      if (isTabKey(event)) tabKeyDown_ = true;
      break;
    case QEvent::KeyRelease:
      if (isTabKey(event)) tabKeyDown_ = false;
      break;
    case QEvent::FocusIn: {
      // Only how the focus comes matters: it leaves for the drop-down's own list and other
      // windows, and comes back from there unchanged. A Tab key moves the focus once.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool tabbed = isTabbing(reason) && std::exchange(tabKeyDown_, false);
      if (auto* comboBox = qobject_cast<QComboBox*>(watched)) {
        if (isUsersChoice(reason) || tabbed) chosen_ = comboBox;
        else if (!isReturning(reason) && chosen_ == comboBox) chosen_ = nullptr;
      }
      break;
    }
    case QEvent::MouseButtonPress:
      tabKeyDown_ = false;
      // A click on a drop-down that already had the program's focus chooses it too.
      if (QComboBox* comboBox = dropDownOf(watched)) chosen_ = comboBox;
      break;
    case QEvent::Wheel:
      if (auto* comboBox = qobject_cast<QComboBox*>(watched);
          (comboBox && !(comboBox == chosen_ && comboBox->hasFocus())) || qobject_cast<QTabBar*>(watched)) {
        // Taken from the drop-down or tab bar and left unaccepted: the application hands it to
        // the parents, up to the scroll area or list that moves.
        event->ignore();
        return true;
      }
      break;
    default: break;
  }
  return false;
}

}  // namespace ui
