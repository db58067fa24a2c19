#pragma once

#include <QObject>
#include <QPointer>

class QApplication;
class QComboBox;

namespace ui {

// Keeps the mouse wheel from changing a drop-down the user has not chosen: only a drop-down the
// user clicked or reached by the keyboard (Tab, Backtab, a shortcut) takes the wheel while it
// keeps the focus; focus the program gave it does not count, nor focus handed on from a widget
// the program hid or disabled. Over any other drop-down, and over every tab bar, the wheel
// scrolls the page or list around it instead. One guard per application watches every drop-down
// and tab bar, those made later included.
class DropDownWheelGuard : public QObject {
  Q_OBJECT
 public:
  // The application's guard, installed on the first call; the application owns it.
  static DropDownWheelGuard* install(QApplication& app);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DropDownWheelGuard(QApplication& app);

  // The drop-down the user chose last, while it keeps the focus.
  QPointer<QComboBox> chosen_;
  // A Tab or Backtab key is down and has not moved the focus yet.
  bool tabKeyDown_ = false;
};

}  // namespace ui
