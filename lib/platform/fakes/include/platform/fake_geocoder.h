#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include "platform/geocoder.h"

namespace platform {

// A scripted geocoder for the phone path in tests. An address in `failing` fails, one in
// `answers` finds those positions, any other finds none. While `hold` is set, lookups wait
// until release().
class FakeGeocoder : public QObject, public Geocoder {
  Q_OBJECT
 public:
  QCoro::Task<QList<GeoPosition>> locationFromAddress(QString address) override;
  // Lets every waiting lookup complete.
  void release();

  QHash<QString, QList<GeoPosition>> answers;
  QSet<QString> failing;
  bool hold = false;
  QStringList asked;      // addresses in the order their lookups started
  QStringList completed;  // addresses in the order their lookups completed

 signals:
  void released();
};

}  // namespace platform
