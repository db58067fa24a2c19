/*
 * Ties a page to its container, which must outlive it.
 */
#include "reactive/page.h"

namespace reactive {

Page::Page(QWidget* parent, Container& container) : QWidget(parent), container_(container) {}

}  // namespace reactive
