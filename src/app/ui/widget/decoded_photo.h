#pragma once

class QString;
class QWidget;

// A photo view for a base64 picture decoded on a worker, with the decoder's refusal in its place
// when the picture cannot be shown (too large, not a picture), so the page is never left blank.
// The photo is named `photoName`, the refusal's label `refusalName`.
QWidget* decodedPhoto(const QString& base64, const char* photoName, const char* refusalName);
