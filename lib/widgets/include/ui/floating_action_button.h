#pragma once

#include <QIcon>
#include <QToolButton>

namespace ui {

// A round button floating at the bottom trailing corner (or the bottom centre) of its parent,
// 16 pixels in, above the parent's other children; 56 across unless given a size of its own.
class FloatingActionButton : public QToolButton {
  Q_OBJECT
 public:
  // How far in from the parent's edges it floats.
  static constexpr int kMargin = 16;

  FloatingActionButton(const QIcon& icon, const QString& tooltip, QWidget* parent);

  void setCentred(bool centred);
  // How far in from the side and the bottom edge it floats (kMargin each unless set).
  void setInsets(int side, int bottom);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  bool centred_ = false;
  int side_ = kMargin;
  int bottom_ = kMargin;
};

}  // namespace ui
