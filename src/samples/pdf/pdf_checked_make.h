#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

#include "pdf/document_check.h"

class QWidget;

// Makes the result from `bytes`, which `checked` has passed for editing.
using CheckedPdfMake = std::function<QByteArray(const QByteArray& bytes, const pdf::DocumentCheck::Outcome& checked)>;

// What a screen makes of an existing PDF. The checker reads `bytes` for editing first, on the
// window's thread over `screen` (a long check shows that it runs, with Cancel), then `make` runs
// on a worker with the passed outcome, so that the document is not checked a second time. A check
// that does not pass, or a make that throws, is told in a result dialog titled `title` over the
// screen while that is there, and gives no bytes. Never throws.
QCoro::Task<std::optional<QByteArray>> madeFromCheckedPdf(QPointer<QWidget> screen, QByteArray bytes,
                                                          CheckedPdfMake make, QString title);
