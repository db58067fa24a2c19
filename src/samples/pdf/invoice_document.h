#pragma once

#include <QByteArray>
#include <QString>

#include "pdf/conformance.h"

namespace pdf {
class Grid;
}

// The one-page invoice both invoice samples draw. With no font bytes it uses Helvetica and the
// grid's built-in look; with a TrueType font (the PDF/A variant) every text uses that font and the
// grid is styled cell by cell. PDF/A-3 documents carry the company text as an attachment.
QByteArray makeInvoicePdf(pdf::Conformance conformance, const QByteArray& trueTypeFont = {});

// The sum of the last column over the data rows; a cell that is no decimal number throws
// std::runtime_error("Invalid double").
double invoiceGrandTotal(const pdf::Grid& grid);

// The shortest decimal text with at least one fractional digit (19 → "19.0").
QString invoiceDecimalText(double value);
