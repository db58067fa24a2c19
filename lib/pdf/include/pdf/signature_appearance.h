#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

namespace pdf {

class LoadedDocument;

// What a signature field shows, in the field's own top-left coordinates (points): a black frame,
// a picture and lines of black Helvetica ("\r\n" or "\n" between lines) centred vertically.
struct SignatureAppearance {
  bool frame = true;
  QByteArray image;  // PNG or JPEG; none when empty
  QRectF imageRect;
  QString text;
  QRectF textRect;
  qreal fontSize = 7;
};

// Replaces the normal appearance of the named field's widget. Text Helvetica cannot encode puts
// every line in the embedded fallback faces, so the box keeps one typeface. Returns the characters
// no installed face has (drawn as the replacement character), empty when all were drawn. Throws
// std::invalid_argument when no signature field has the name and std::runtime_error for an image
// it cannot read.
QString drawSignatureAppearance(LoadedDocument& document, const QString& fieldName, const SignatureAppearance& look);

}  // namespace pdf
