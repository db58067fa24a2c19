#pragma once

#include <QToolButton>

class QVariantAnimation;

// The inbox screen's Sync button: its icon turns while a synchronisation runs.
class NotificationSyncButton : public QToolButton {
  Q_OBJECT
 public:
  explicit NotificationSyncButton(QWidget* parent = nullptr);

  void setTurning(bool turning);
  bool isTurning() const;

 private:
  QVariantAnimation* turning_;
};
