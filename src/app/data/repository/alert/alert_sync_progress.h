#pragma once

#include <QObject>
#include <QString>

// Whether a Sync is rewriting the alert boxes, shared by the alert repositories over those boxes:
// a screen whose repository did not start it still sees it under way. Nested ones count as one.
class AlertSyncProgress : public QObject {
  Q_OBJECT
 public:
  bool isUnderWay() const { return underWay_ > 0; }
  void begin();
  // `failure`: the text of its failure, or empty.
  void end(const QString& failure);

 signals:
  // None was under way and one is now.
  void started();
  // The last one under way ended; the text of its failure, or empty.
  void ended(const QString& failure);

 private:
  int underWay_ = 0;
};
