#pragma once

#include <QWidget>

class QIcon;
class QToolButton;

// A row of icon buttons floating at the bottom trailing corner of its parent, 16 pixels in (where
// a floating action button sits), above the parent's other children.
class FloatingButtonRow : public QWidget {
  Q_OBJECT
 public:
  FloatingButtonRow(QSize size, QWidget* parent);

  // A flat button in a box of `box`, its icon `iconSize` square, after a gap of `gap`.
  QToolButton* addIconButton(const QIcon& icon, QSize box, int iconSize, const QString& name, int gap = 0);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
};
