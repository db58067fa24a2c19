/*
 * Drives message dialogs as a user would, with mouse clicks and the Enter key, and checks the
 * answer passed to the callback. Each dialog is opened on a shown window by a static function that
 * returns at once, so the tests act on the returned pointer. An answered dialog is deleted later
 * through the event queue, which most tests flush themselves.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include "reactive/message_dialog.h"

using namespace reactive;

TEST(MessageDialogTest, ConfirmReportsTheChosenButton) {
  QWidget window;
  window.show();
  for (const bool confirm : {true, false}) {
    // Starts empty, so a callback that was not called can be told from one that answered false.
    std::optional<bool> result;
    QPointer<MessageDialog> dialog = MessageDialog::confirm(&window, "Sign out", "Do you want to sign out?", "Yes",
                                                            "No", [&](bool ok) { result = ok; });
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogTitle")->text(), "Sign out");
    EXPECT_EQ(dialog->findChild<QLabel*>("dialogMessage")->text(), "Do you want to sign out?");
    EXPECT_EQ(dialog->cancelButton()->text(), "No");
    QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(result, confirm);
    // Deferred deletes wait for an event loop to take them up, and none runs here, so they are
    // sent by hand; only then does the guarded pointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
  }
}

TEST(MessageDialogTest, AlertHasOneButton) {
  QWidget window;
  window.show();
  bool closed = false;
  MessageDialog* dialog = MessageDialog::alert(&window, "Failed!", "No connection", "OK", [&] { closed = true; });
  EXPECT_EQ(dialog->cancelButton(), nullptr);
  EXPECT_EQ(dialog->confirmButton()->text(), "OK");
  QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
  EXPECT_TRUE(closed);
}

TEST(MessageDialogTest, EnterAnswersWithTheDefaultButton) {
  // A delete answers Enter with cancel; any other question with its confirm button.
  QWidget window;
  window.show();
  for (const bool cancelDefault : {false, true}) {
    std::optional<bool> result;
    const auto answer = [&](bool ok) { result = ok; };
    MessageDialog* dialog = cancelDefault
                                ? MessageDialog::confirmDelete(&window, "Are you sure?", {}, "DELETE", "CANCEL", answer)
                                : MessageDialog::confirm(&window, "Are you sure?", {}, "DELETE", "CANCEL", answer);
    // Exactly one of the two buttons is the default: cancel for a delete, confirm for a plain
    // question.
    EXPECT_EQ(dialog->cancelButton()->isDefault(), cancelDefault);
    EXPECT_EQ(dialog->confirmButton()->isDefault(), !cancelDefault);
    if (cancelDefault) {
      EXPECT_EQ(dialog->focusWidget(), dialog->cancelButton());
    }
    QTest::keyClick(dialog, Qt::Key_Return);
    // Enter on the delete dialog must give false and on the plain one true, the opposite of
    // cancelDefault in both rounds.
    EXPECT_EQ(result, !cancelDefault);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST(MessageDialogTest, ADeleteWithoutACancelTextStillOffersAWayOut) {
  QWidget window;
  window.show();
  std::optional<bool> result;
  MessageDialog* dialog =
      MessageDialog::confirmDelete(&window, "Delete", {}, "DELETE", {}, [&](bool ok) { result = ok; });
  ASSERT_TRUE(dialog->cancelButton());
  // With an empty cancel text the dialog supplies its own label instead of leaving the button out,
  // and that button still takes Enter, hence the false answer below.
  EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
  QTest::keyClick(dialog, Qt::Key_Return);
  EXPECT_EQ(result, false);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
