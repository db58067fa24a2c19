#pragma once

#include <QWidget>

class QDialog;

namespace reactive {

// Dims `window` under an open dialog (objectName "modalBarrier"), as far as the window reaches,
// until the dialog finishes or goes. Clicks pass through to whatever the dialog does with them.
class ModalBarrier : public QWidget {
  Q_OBJECT
 public:
  ModalBarrier(QWidget* window, QDialog* dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace reactive
