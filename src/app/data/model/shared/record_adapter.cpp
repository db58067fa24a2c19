/*
 * Formats a record adapter's field failure as a BoxError; as a plain function, it serves every
 * RecordAdapter<T>.
 */
#include "app/data/model/shared/record_adapter.h"

void throwFieldError(const char* record, quint8 number, const char* name, const QString& what) {
  throw boxstore::BoxError(QStringLiteral("Type error in %1, field %2 (%3): %4.")
                               .arg(QLatin1String(record))
                               .arg(number)
                               .arg(QLatin1String(name), what));
}
