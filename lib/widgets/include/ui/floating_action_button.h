#pragma once

#include <QIcon>
#include <QToolButton>

namespace ui {

// A round button floating at the bottom trailing corner of its parent, 16 pixels in, above the
// parent's other children.
class FloatingActionButton : public QToolButton {
  Q_OBJECT
 public:
  FloatingActionButton(const QIcon& icon, const QString& tooltip, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();
};

}  // namespace ui
