#pragma once

#include <QIcon>
#include <QToolButton>

namespace ui {

// A round button floating at the bottom trailing corner (or the bottom centre) of its parent,
// 16 pixels in, above the parent's other children.
class FloatingActionButton : public QToolButton {
  Q_OBJECT
 public:
  FloatingActionButton(const QIcon& icon, const QString& tooltip, QWidget* parent);

  void setCentred(bool centred);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  bool centred_ = false;
};

}  // namespace ui
