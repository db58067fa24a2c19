#pragma once

#include <QObject>
#include <QPointer>
#include <QStackedWidget>

#include "reactive/page.h"

namespace reactive {

// The page stack of the main window, shown in a QStackedWidget. The navigator owns the pages
// it is given; a removed page is deleted later (it may be inside its own click handler) and the
// controllers it owns are deleted from the container at once. Register it in the container
// (put<Navigator>) to reach it from controllers.
class Navigator : public QObject {
  Q_OBJECT
 public:
  explicit Navigator(QStackedWidget* stack, QObject* parent = nullptr);
  ~Navigator() override;

  void push(Page* page);
  // Replaces the top page (pushes when the stack is empty).
  void replace(Page* page);
  // Removes every page, then shows `page`.
  void offAll(Page* page);
  // Removes the top page, which is popped with `result`; false (and nothing happens) when it
  // is the only one.
  bool back(const QVariant& result = {});

  Page* current() const;
  int depth() const { return int(pages_.size()); }
  const QList<Page*>& pages() const { return pages_; }
  QStackedWidget* stack() const { return stack_; }

 signals:
  void currentChanged(reactive::Page* page);

 private:
  void add(Page* page);
  // Takes the pages off the stack, deletes their controllers, tells each page it was popped
  // (with `result`) and schedules its deletion.
  void dispose(const QList<Page*>& removed, const QVariant& result = {});

  QPointer<QStackedWidget> stack_;
  QList<Page*> pages_;
};

}  // namespace reactive
