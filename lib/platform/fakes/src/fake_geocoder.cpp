/*
 * Answers address lookups from scripted results, noting each address when asked and again when
 * completed, failures included.
 */
#include "platform/fake_geocoder.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace platform {

QCoro::Task<QList<GeoPosition>> FakeGeocoder::locationFromAddress(QString address) {
  asked.append(address);
  QPointer<FakeGeocoder> self(this);
  if (hold) co_await qCoro(this, &FakeGeocoder::released);
  // A fake destroyed meanwhile answers nothing.
  if (!self) co_return {};
  completed.append(address);
  if (failing.contains(address)) throw std::runtime_error("Scripted geocoder failure");
  co_return answers.value(address);
}

void FakeGeocoder::release() {
  // Cleared before the signal, so a lookup started by a resumed caller does not wait again.
  hold = false;
  emit released();
}

}  // namespace platform
