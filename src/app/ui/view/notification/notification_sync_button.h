#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QToolButton>

class QVariantAnimation;

// The inbox screen's Sync button: its icon turns while a synchronisation runs, through a fixed set
// of turned icons kept for the button's life. A new icon for every animation frame (or a new set
// for every Sync) leaves entries in the shared pixmap cache for each, and the program's heap grew
// with every Sync until that cache was full.
class NotificationSyncButton : public QToolButton {
  Q_OBJECT
 public:
  explicit NotificationSyncButton(QWidget* parent = nullptr);

  void setTurning(bool turning);
  bool isTurning() const;

 private:
  void makeFrames();
  void showFrame(double angle);

  QVariantAnimation* turning_;
  QList<QIcon> frames_;  // the icon turned by 360 / size() degrees more each
  QColor framesColor_;   // what the frames were drawn with
  qreal framesRatio_ = 0;
  qsizetype shown_ = -1;
};
