/*
 * Adds pages through the owning document and gives the heights of optional top and bottom parts,
 * zero when unset.
 */
#include "pdf/section.h"

#include "pdf/document.h"
#include "pdf/page_template.h"

namespace pdf {

Page& Section::addPage() { return document_.addPage(*this); }
double Section::topHeight() const { return top_ ? top_->size().height() : 0; }
double Section::bottomHeight() const { return bottom_ ? bottom_->size().height() : 0; }

}  // namespace pdf
