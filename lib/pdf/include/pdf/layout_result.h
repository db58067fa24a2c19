#pragma once

#include <QRectF>

namespace pdf {

class Page;

// Where flowing content ended: the last page it used and its bounds there (client coordinates).
struct LayoutResult {
  Page* page = nullptr;
  QRectF bounds;
};

}  // namespace pdf
