#pragma once

#include <QByteArray>

namespace pdf {

// A one-page document holding an image (PNG or JPEG) at one point per pixel, without margins.
// The page is landscape or portrait as asked; when that turns the image's sides round, the
// image keeps its proportions, centred, rather than being stretched over the page.
QByteArray imagePageDocument(const QByteArray& encoded, bool landscape);

}  // namespace pdf
