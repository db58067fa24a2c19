#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "grab_path.h"
#include "app/controller/set_password/set_password_controller.h"
#include "app/ui/app/app.h"
#include "app/ui/pages/set_password/set_password_page.h"
#include "app/ui/view/set_password/password_strength_indicator.h"
#include "app/ui/view/set_password/set_password_view.h"
#include "app/ui/view/set_password/set_password_widget.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"
#include <nlohmann/json.hpp>

#include "settings_fixture.h"
#include "task_outcome.h"

namespace {

const QString kNewPassword = QStringLiteral("Fresh#Pass456");

class PasswordChange : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    app().show();
    // app() builds the window on its first call, so the controller is taken from the container
    // once the window exists.
    controller = reactive::Container::instance().find<SetPasswordController>();
  }
  void TearDown() override {
    // The fixture gives up its share before the base destroys the window, so the test does not
    // keep the controller alive beyond it.
    controller.reset();
    SettingsFixture::TearDown();
  }

  // Runs one whole submission without the page. waitFor spins an event loop until the coroutine is
  // done, so the fields, the snackbar and the server's log can be checked as soon as this returns.
  bool change(const QString& oldPassword, const QString& password, const QString& confirm) {
    controller->oldPassword = oldPassword;
    controller->newPassword = password;
    controller->confirmPassword = confirm;
    return QCoro::waitFor(controller->getStatus(int(kLoginId)));
  }
  // The title and message of the snackbar on show, or two empty texts.
  std::pair<QString, QString> snackbar() {
    const reactive::Snackbar* bar = reactive::Snackbar::current(&app());
    return bar ? std::pair{bar->title(), bar->message()} : std::pair<QString, QString>{};
  }
  // SetUp empties the server's log, so the counts taken from this list start at zero in each test.
  std::vector<standin::LoggedRequest> posts() const { return server().requestsTo("/set-new-password"); }
  // Checks as well that the loading flag is down again after the attempt. Three empty texts check
  // a cleared form, since Qt compares a null QString equal to an empty one.
  void expectFieldsKept(const QString& oldPassword, const QString& password, const QString& confirm) {
    EXPECT_EQ(controller->oldPassword(), oldPassword);
    EXPECT_EQ(controller->newPassword(), password);
    EXPECT_EQ(controller->confirmPassword(), confirm);
    EXPECT_FALSE(controller->isLoading());
  }

  std::shared_ptr<SetPasswordController> controller;
};

TEST_F(PasswordChange, SuccessSendsTheFormAsTypedShowsTheServersMessageAndEmptiesTheFields) {
  // A blank typed in both fields is part of the password and travels with it.
  const QString password = QStringLiteral(" ") + kNewPassword;
  ASSERT_TRUE(change(QLatin1String(kDemoPassword), password, password));

  EXPECT_EQ(snackbar(), std::pair(QStringLiteral("Successed!"), QStringLiteral("Password changed successfully.")));
  expectFieldsKept({}, {}, {});
  ASSERT_TRUE(controller->answer().has_value());
  EXPECT_TRUE(controller->answer()->status);

  ASSERT_EQ(posts().size(), 1u);
  const auto body = nlohmann::ordered_json::parse(posts().front().body);
  // Comparing the dumped text of ordered JSON checks the order of the keys and the kind of each
  // value too: a user_id sent as a quoted string would not match the number.
  EXPECT_EQ(body.dump(), nlohmann::ordered_json({{"old_password", kDemoPassword},
                                                 {"password", password.toStdString()},
                                                 {"user_id", kLoginId},
                                                 {"form_type", "change_password_form"}})
                             .dump());
  // The form names the login itself: no bearer goes with it.
  EXPECT_EQ(posts().front().header("Authorization"), "");

  // The server now knows the new password only: the old one is refused, the new one works.
  EXPECT_FALSE(change(QLatin1String(kDemoPassword), kNewPassword, kNewPassword));
  // This also restores the demo password, which the next tests on the same server start from.
  EXPECT_TRUE(change(password, QLatin1String(kDemoPassword), QLatin1String(kDemoPassword)));
}

TEST_F(PasswordChange, PasswordsThatDifferInAnyCharacterDoNotMatchAndNothingIsSent) {
  // A leading blank, a trailing blank and a difference in case: the two texts must match exactly,
  // with no trimming before the comparison.
  for (const auto& [password, confirm] :
       std::vector<std::pair<QString, QString>>{{QStringLiteral(" ") + kNewPassword, kNewPassword},
                                                {kNewPassword, kNewPassword + QStringLiteral(" ")},
                                                {kNewPassword, kNewPassword.toLower()}}) {
    EXPECT_FALSE(change(QLatin1String(kDemoPassword), password, confirm));
    EXPECT_EQ(snackbar(), std::pair(QStringLiteral("Failed!"), QStringLiteral("Password didn't match")));
    expectFieldsKept(QLatin1String(kDemoPassword), password, confirm);
  }
  // The log is not cleared between the rounds, so one check at the end covers all three.
  EXPECT_TRUE(posts().empty());
}

TEST_F(PasswordChange, AnEmptyFieldSendsAndShowsNothing) {
  // Blanks alone count as empty. The third case also differs between password and confirmation,
  // yet no mismatch message is expected, so the check for empty fields has to come before the
  // comparison.
  for (const auto& [oldPassword, password, confirm] : std::vector<std::tuple<QString, QString, QString>>{
           {QStringLiteral("   "), kNewPassword, kNewPassword},
           {QLatin1String(kDemoPassword), QStringLiteral("  "), QStringLiteral("  ")},
           {QLatin1String(kDemoPassword), kNewPassword, QString()}}) {
    EXPECT_FALSE(change(oldPassword, password, confirm));
    expectFieldsKept(oldPassword, password, confirm);
  }
  EXPECT_EQ(reactive::Snackbar::current(&app()), nullptr);
  EXPECT_TRUE(posts().empty());
}

TEST_F(PasswordChange, ARefusalShowsTheServersMessageAndKeepsTheFields) {
  // The new password and its confirmation agree and no field is empty, so the local checks pass
  // and the refusal comes from the server.
  EXPECT_FALSE(change(QStringLiteral("Wrong#Pass999"), kNewPassword, kNewPassword));
  EXPECT_EQ(snackbar(), std::pair(QStringLiteral("Failed!"), QStringLiteral("The old password is incorrect.")));
  expectFieldsKept(QStringLiteral("Wrong#Pass999"), kNewPassword, kNewPassword);
  ASSERT_TRUE(controller->answer().has_value());
  EXPECT_FALSE(controller->answer()->status);
}

TEST_F(PasswordChange, TransportErrorsAndUnreadableAnswersFailWithOneMessage) {
  struct Case {
    standin::Fault fault;
    QString message;
  };
  standin::Fault serverError;
  serverError.status = 500;
  standin::Fault notJson;
  notJson.malformedBody = true;
  standin::Fault noMessage;
  noMessage.status = 200;
  // Valid JSON that even reports success, but without a message: it still has to count as a
  // failure.
  noMessage.body = R"({"status": true})";
  standin::Fault unauthorized;
  unauthorized.unauthorized = true;
  const std::vector<Case> cases{{serverError, QStringLiteral("Internal server error")},
                                // The client itself refuses a body that is not JSON.
                                {notJson, QStringLiteral("Unexpected error occurred")},
                                {noMessage, QLatin1String(SetPasswordController::kUnreadableAnswer)},
                                // No 401 rule here: the message is shown and the session stays.
                                {unauthorized, QStringLiteral("Unauthorized")}};
  for (const Case& c : cases) {
    // Each fault is set just before its attempt and cleared after it, so the cases do not mix.
    server().setFault("POST", "/set-new-password", c.fault);
    EXPECT_FALSE(change(QLatin1String(kDemoPassword), kNewPassword, kNewPassword));
    EXPECT_EQ(snackbar(), std::pair(QStringLiteral("Failed!"), c.message));
    expectFieldsKept(QLatin1String(kDemoPassword), kNewPassword, kNewPassword);
    server().clearFaults();
  }
  // Checked after the unauthorized case, which runs last: the login flag is still set, and a depth
  // of 1 means that no page was pushed.
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
  EXPECT_EQ(app().navigator().depth(), 1);
}

TEST_F(PasswordChange, ThePageRenewsItselfAfterASuccessWithTheSameLogin) {
  auto* first = makeSetPasswordPage(int(kLoginId));
  app().navigator().push(first);
  EXPECT_EQ(first->objectName(), QStringLiteral("SetPasswordPage"));
  EXPECT_EQ(first->property("user_id").toInt(), kLoginId);

  // Fills the form with key events, as a user would, and submits it. The page passed in must be a
  // SetPasswordPage, because the cast is unchecked. The delay of zero lets the renewed page come
  // without a wait.
  const auto submitOn = [](reactive::Page* page, const QString& oldPassword, const QString& password) {
    SetPasswordWidget* form = static_cast<SetPasswordPage*>(page)->view()->form();
    form->setRenewalDelay(std::chrono::milliseconds(0));
    QTest::keyClicks(form->oldPasswordField(), oldPassword);
    QTest::keyClicks(form->newPasswordField(), password);
    QTest::keyClicks(form->confirmPasswordField(), password);
    EXPECT_TRUE(form->isStrongEnough());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    return form;
  };

  submitOn(first, QLatin1String(kDemoPassword), kNewPassword);
  // From here on the first page is only compared by address, since another one has taken its
  // place.
  ASSERT_TRUE(waitUntil([&] { return app().navigator().current() != first; }));
  auto* renewed = qobject_cast<SetPasswordPage*>(app().navigator().current());
  ASSERT_NE(renewed, nullptr);
  EXPECT_EQ(renewed->property("user_id").toInt(), kLoginId);
  // Renewal replaces the page instead of stacking one on top: a plain push would have made the
  // depth 3.
  EXPECT_EQ(app().navigator().depth(), 2);
  SetPasswordWidget* form = renewed->view()->form();
  EXPECT_TRUE(form->newPasswordField()->text().isEmpty());
  EXPECT_FALSE(form->strengthIndicator()->changed());
  EXPECT_FALSE(form->isStrongEnough());

  // A second change from the fresh page goes out for the same login (and restores the demo).
  submitOn(renewed, kNewPassword, QLatin1String(kDemoPassword));
  // Waits for both conditions, because the request is logged before the answer can lead to a new
  // page.
  ASSERT_TRUE(waitUntil([&] { return posts().size() == 2 && app().navigator().current() != renewed; }));
  for (const auto& post : posts()) EXPECT_EQ(nlohmann::ordered_json::parse(post.body)["user_id"], kLoginId);
  EXPECT_EQ(snackbar().first, QStringLiteral("Successed!"));
}

TEST_F(PasswordChange, AWeakNewPasswordIsNotSubmitted) {
  auto* page = makeSetPasswordPage(int(kLoginId));
  app().navigator().push(page);
  SetPasswordWidget* form = static_cast<SetPasswordPage*>(page)->view()->form();
  QTest::keyClicks(form->oldPasswordField(), QLatin1String(kDemoPassword));
  // Eight characters with upper case, lower case, a digit and a symbol are still not strong
  // enough.
  QTest::keyClicks(form->newPasswordField(), QStringLiteral("Abcdef!1"));
  QTest::keyClicks(form->confirmPasswordField(), QStringLiteral("Abcdef!1"));
  EXPECT_FALSE(form->isStrongEnough());
  // The fields never show what is typed.
  EXPECT_EQ(form->newPasswordField()->echoMode(), QLineEdit::Password);
  EXPECT_NE(form->newPasswordField()->displayText(), QStringLiteral("Abcdef!1"));
  QTest::mouseClick(form->submitButton(), Qt::LeftButton);
  // Gives anything the click may have queued a chance to run before the log is checked for
  // requests.
  QCoreApplication::processEvents();
  EXPECT_TRUE(posts().empty());
  app().grab().save(grabPath(QStringLiteral("settings-password-page")));
  EXPECT_EQ(app().navigator().current(), page);
}

}  // namespace
