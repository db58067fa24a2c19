/*
 * Keeps pages_ as the order of the navigation, its last entry being the page on show, and mirrors
 * it in the stacked widget. Every removal takes pages out of pages_ first and then goes through
 * dispose(); currentChanged comes last.
 */
#include "reactive/navigator.h"

namespace reactive {

Navigator::Navigator(QStackedWidget* stack, QObject* parent) : QObject(parent), stack_(stack) {}

Navigator::~Navigator() {
  const QList<Page*> removed = pages_;
  pages_.clear();
  dispose(removed);
}

Page* Navigator::current() const { return pages_.isEmpty() ? nullptr : pages_.last(); }

void Navigator::push(Page* page) {
  add(page);
  emit currentChanged(page);
}

void Navigator::replace(Page* page) {
  QList<Page*> removed;
  if (!pages_.isEmpty()) removed.append(pages_.takeLast());
  // Added before dispose(), which checks the pages still in pages_: a controller that the new page
  // owns too survives the change.
  add(page);
  dispose(removed);
  emit currentChanged(page);
}

void Navigator::offAll(Page* page) {
  const QList<Page*> removed = std::exchange(pages_, {});
  add(page);
  dispose(removed);
  emit currentChanged(page);
}

bool Navigator::back(const QVariant& result) {
  // The last remaining page can't be popped, so the stack never becomes empty this way.
  if (pages_.size() < 2) return false;
  Page* top = pages_.takeLast();
  stack_->setCurrentWidget(pages_.last());
  dispose({top}, result);
  emit currentChanged(pages_.last());
  return true;
}

void Navigator::add(Page* page) {
  pages_.append(page);
  if (stack_) {
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
  }
}

void Navigator::dispose(const QList<Page*>& removed, const QVariant& result) {
  for (Page* page : removed) {
    for (const std::type_index& type : page->ownedControllers()) {
      const bool stillOwned = std::any_of(pages_.cbegin(), pages_.cend(),
                                          [&](const Page* other) { return other->ownedControllers().contains(type); });
      if (!stillOwned) page->container().remove(type);
    }
    // removeWidget() neither deletes nor reparents the page, hence the explicit hide() and
    // deleteLater().
    if (stack_) stack_->removeWidget(page);
    page->hide();
    emit page->popped(result);
    page->deleteLater();
  }
}

}  // namespace reactive
