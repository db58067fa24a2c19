/*
 * Checks that a navigator over a stacked widget keeps pages and their controllers in step. A page
 * asks the container for its controller while it is being constructed; when the page leaves the
 * stack, the controller is closed and dropped unless a page still on the stack uses it. The page
 * widget itself goes later, through a deferred delete. Tests hold shared pointers to controllers
 * so they can look at them after the container has let go.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "reactive/navigator.h"

using namespace reactive;

namespace {
// The container tells controllers apart by type alone, so each kind of page needs a class of its
// own, even an empty one.
class ListController : public Controller {};
class DetailController : public Controller {};
class LoginController : public Controller {};

template <class C>
class TestPage : public Page {
 public:
  // The Page base is constructed first and receives the container, so useController can already
  // look the controller up in the initialiser of the member.
  TestPage(const QString& title, Container& container) : Page(nullptr, container), controller(useController<C>()) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(title, this));
  }
  std::shared_ptr<C> controller;
};

class NavigatorTest : public ::testing::Test {
 protected:
  // Lazy registration lets a controller that was closed with its page be built afresh when a later
  // page asks for it.
  NavigatorTest() {
    container.lazyPut<ListController>([] { return std::make_shared<ListController>(); });
    container.lazyPut<DetailController>([] { return std::make_shared<DetailController>(); });
    container.lazyPut<LoginController>([] { return std::make_shared<LoginController>(); });
    stack.resize(320, 240);
    stack.show();
  }
  template <class C>
  TestPage<C>* page(const QString& title) {
    return new TestPage<C>(title, container);
  }
  // Works because a test page holds a single label, its title.
  QString shownTitle() const { return stack.currentWidget()->findChild<QLabel*>()->text(); }
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Members are destroyed in reverse order: the navigator, then the stack with its pages, and last
  // the container those pages were built with.
  Container container;
  QStackedWidget stack;
  Navigator navigator{&stack};
};
}  // namespace

TEST_F(NavigatorTest, BackRemovesTheTopPageAndItsControllers) {
  auto* list = page<ListController>("Tickets");
  navigator.push(list);
  QPointer<Page> detail = page<DetailController>("Ticket 7");
  navigator.push(detail);
  EXPECT_EQ(shownTitle(), "Ticket 7");
  // Taken before back() so the closed controller can still be examined; a lookup afterwards would
  // build a new one.
  const auto detailController = container.find<DetailController>();

  EXPECT_TRUE(navigator.back());
  EXPECT_EQ(shownTitle(), "Tickets");
  EXPECT_EQ(navigator.depth(), 1);
  EXPECT_TRUE(detailController->isClosed());
  // Built, not registered, is the question here: the factory stays, only the object is gone.
  EXPECT_FALSE(container.isBuilt<DetailController>());
  EXPECT_TRUE(container.isBuilt<ListController>());
  flushDeletes();
  EXPECT_TRUE(detail.isNull());

  // The last page stays.
  EXPECT_FALSE(navigator.back());
  EXPECT_EQ(navigator.current(), list);
}

TEST_F(NavigatorTest, ReplaceAndOffAllRemoveWhatTheyReplace) {
  navigator.push(page<LoginController>("Sign in"));
  const auto login = container.find<LoginController>();
  navigator.replace(page<ListController>("Modules"));
  EXPECT_EQ(shownTitle(), "Modules");
  EXPECT_EQ(navigator.depth(), 1);
  EXPECT_TRUE(login->isClosed());

  navigator.push(page<DetailController>("Detail"));
  const auto list = container.find<ListController>();
  const auto detail = container.find<DetailController>();
  navigator.offAll(page<LoginController>("Sign in again"));
  EXPECT_EQ(navigator.depth(), 1);
  EXPECT_EQ(shownTitle(), "Sign in again");
  EXPECT_TRUE(list->isClosed());
  EXPECT_TRUE(detail->isClosed());
  // The first login controller was closed by replace, so the new sign-in page got another one.
  // offAll must leave that one open although it closes everything that was on the stack.
  EXPECT_NE(container.find<LoginController>(), login);
  EXPECT_FALSE(container.find<LoginController>()->isClosed());
  flushDeletes();
  EXPECT_EQ(stack.count(), 1);
}

TEST_F(NavigatorTest, ControllerSharedWithAPageStillOnTheStackStays) {
  auto* first = page<ListController>("List");
  navigator.push(first);
  navigator.push(page<ListController>("List again"));
  // Both pages looked up the same type, so they share one object and the count of users matters
  // when either leaves.
  EXPECT_EQ(static_cast<TestPage<ListController>*>(navigator.current())->controller, first->controller);
  navigator.back();
  EXPECT_FALSE(first->controller->isClosed());

  // Replacing a page by one that uses the same controller keeps it as well.
  navigator.replace(page<ListController>("List replaced"));
  // The new page took the controller before the old one left, so at no time was it without a user.
  EXPECT_FALSE(first->controller->isClosed());
  EXPECT_EQ(container.find<ListController>(), first->controller);
}

TEST_F(NavigatorTest, APoppedPageTellsItsResultOnce) {
  navigator.push(page<ListController>("Modules"));
  auto* notifications = page<DetailController>("Notifications");
  QList<QVariant> results;
  // Connected before the push, so a signal sent too early would show up in the list as well.
  QObject::connect(notifications, &Page::popped, [&](const QVariant& result) { results.append(result); });
  navigator.push(notifications);
  EXPECT_TRUE(results.isEmpty());

  navigator.back(true);
  // Exactly one entry: popping and the later deletion of the page must not both report.
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results.first(), QVariant(true));
  // The controllers are gone by the time the waiter hears of it.
  EXPECT_FALSE(container.isBuilt<DetailController>());

  // A page that leaves any other way answers with no result.
  auto* other = page<DetailController>("Other");
  QList<QVariant> otherResults;
  QObject::connect(other, &Page::popped, [&](const QVariant& result) { otherResults.append(result); });
  navigator.push(other);
  navigator.offAll(page<LoginController>("Sign in"));
  ASSERT_EQ(otherResults.size(), 1);
  // An invalid QVariant stands for no result, which a waiter can tell from a real false.
  EXPECT_FALSE(otherResults.first().isValid());
}
