/*
 * Follows a status from an observable value, which reports only real changes, to the panel that
 * shows one widget per kind of status and the caller's content on success.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "reactive/status.h"
#include "reactive/status_panel.h"
#include "reactive/value.h"

using namespace reactive;

TEST(StatusTest, ANewStatusNotifiesOnlyWhenItDiffers) {
  Value<Status<int>> status;
  int calls = 0;
  auto subscription = status.subscribe([&](const Status<int>&) { ++calls; });
  // Equal to the starting value, so it is silent, as is the second success(3); success and error
  // make the two calls.
  status.set(Status<int>::loading());  // the initial status
  status.set(Status<int>::success(3));
  status.set(Status<int>::success(3));
  status.set(Status<int>::error("Status Failed"));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(status.get().isError());
  EXPECT_EQ(status.get().message, "Status Failed");
  EXPECT_FALSE(status.get().value.has_value());
}

TEST(StatusTest, PanelShowsTheDefaultsAndTheContentOnSuccess) {
  StatusPanel panel;
  auto* content = new QLabel("rows");
  panel.setContent(content);
  panel.resize(300, 200);
  panel.show();
  EXPECT_EQ(panel.shownKind(), StatusKind::Loading);
  EXPECT_NE(panel.currentWidget(), content);

  panel.showStatus(Status<int>::error("No Records"));
  EXPECT_EQ(panel.errorText(), "A error occurred: No Records");
  // The error view is itself the label, not a container around one.
  EXPECT_TRUE(qobject_cast<QLabel*>(panel.currentWidget()));

  panel.showStatus(Status<int>::success(1));
  EXPECT_EQ(panel.currentWidget(), content);
  // A bare kind works as a status too, and leaving the error state must clear its text.
  panel.showStatus(StatusKind::Empty);
  EXPECT_NE(panel.currentWidget(), content);
  EXPECT_TRUE(panel.errorText().isEmpty());
}
