#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

// The signature sample's PKCS#12 identity: a self-signed certificate made once per run on a
// worker thread and packed under `password`. Nothing of it is written to disk or to the log.
QCoro::Task<QByteArray> sampleSigningIdentity(QString password);

// The certificate's subject common name.
inline const QString sampleSigningName = QStringLiteral("Veltrane Samples");
