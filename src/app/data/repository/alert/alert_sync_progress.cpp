#include "app/data/repository/alert/alert_sync_progress.h"

void AlertSyncProgress::begin() {
  if (underWay_++ == 0) emit started();
}

void AlertSyncProgress::end(const QString& failure) {
  if (--underWay_ == 0) emit ended(failure);
}
