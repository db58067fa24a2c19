#pragma once

#include <QObject>

class QApplication;

namespace ui {

// Keeps the mouse wheel from changing a drop-down the user has not chosen: over a drop-down
// without keyboard focus the wheel scrolls the page or list around it instead. One guard per
// application watches every drop-down, those made later included.
class DropDownWheelGuard : public QObject {
  Q_OBJECT
 public:
  // The application's guard, installed on the first call; the application owns it.
  static DropDownWheelGuard* install(QApplication& app);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DropDownWheelGuard(QApplication& app);
};

}  // namespace ui
