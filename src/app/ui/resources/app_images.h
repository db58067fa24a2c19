#pragma once

class QPixmap;
class QString;

// Registers the program's images (":/images/..."); every page that draws one calls it first.
void initAppImages();

// One of the program's images, read by the decoder its file name's suffix names: null when the
// image cannot be read. Reading an image without a decoder chosen first asks every image plugin
// whether it reads the format and so loads them all, which the first window cannot afford.
QPixmap appImage(const QString& path);
