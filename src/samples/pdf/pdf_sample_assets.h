#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

// Reads one of the application's assets ("assets/fonts/...", "images/pdf/...") as bytes;
// throws std::runtime_error naming the path when it is missing.
QByteArray readSampleAsset(const QString& path);

// Runs `make` on a worker and gives its bytes back on the calling thread, throwing again what it
// threw: opening a document goes through the document checker, which the window's thread must not
// wait for. The worker runs a copy of `make`, made before the first wait. Callers pass a named
// function: g++ 12 destroyed a temporary one in the awaiting expression twice.
QCoro::Task<QByteArray> madeOnWorker(const std::function<QByteArray()>& make);
