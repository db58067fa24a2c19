/*
 * Runs the password-change form: the typed fields are checked locally, sent in one request, and
 * the reply is shown in a snackbar that slides into place. The passwords reach the repository
 * through a model registered in the shared container just before the request, not as arguments. A
 * successful change empties the fields.
 */
#include "app/controller/set_password/set_password_controller.h"

#include <QEasingCurve>
#include <QPointer>
#include <QPropertyAnimation>

#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/data/model/set_password/set_password_post_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/repository/set_password/set_password_repository.h"
#include "app/data/shared/my_preferences.h"
#include "reactive/container.h"
#include "reactive/snackbar.h"

SetPasswordController::SetPasswordController(std::shared_ptr<SetPasswordRepository> setPasswordRepository)
    : setPasswordRepository(std::move(setPasswordRepository)) {}

void SetPasswordController::onInit() {
  BaseController::onInit();
  clearFields();
  logoUrl = myPreferences->getString(QStringLiteral("logo_url"));
}

void SetPasswordController::clearFields() {
  oldPassword = QString();
  newPassword = QString();
  confirmPassword = QString();
}

QCoro::Task<bool> SetPasswordController::getStatus(int userId) {
  // The confirmation is not trimmed: with "abc" as the new password and a single blank as the
  // confirmation this check passes, and the comparison below reports the mismatch.
  if (oldPassword().trimmed().isEmpty() || newPassword().trimmed().isEmpty() || confirmPassword().isEmpty())
    co_return false;
  isLoading = true;
  // Compared exactly as they are sent: a blank typed in one field only is a different password.
  if (newPassword() != confirmPassword()) {
    showSnackbar(QLatin1String(kFailedTitle), QLatin1String(kMismatch));
    isLoading = false;
    co_return false;
  }

  auto model = std::make_shared<SetPasswordPostModel>();
  model->oldPassword = oldPassword();
  model->password = newPassword();
  model->userId = userId;
  reactive::Container::instance().put<SetPasswordPostModel>(model);

  // The controller may be deleted during the wait, so self is tested before a member is used
  // again, and the local copy keeps the repository alive.
  QPointer<SetPasswordController> self(this);
  const auto repository = setPasswordRepository;
  std::optional<SetPasswordModel> result;
  QString failure;
  try {
    result = co_await repository->postSetPassword();
  } catch (const UserMessage& message) {
    failure = message.message();
  } catch (const FormatError&) {
    failure = QLatin1String(kUnreadableAnswer);
  }
  // The passwords are needed for the one request only.
  reactive::Container::instance().remove<SetPasswordPostModel>(true);
  // With the page gone the caller still learns the real outcome; a missing answer counts as false.
  if (!self) co_return result && result->status;

  if (!result) {
    showSnackbar(QLatin1String(kFailedTitle), failure);
    isLoading = false;
    co_return false;
  }
  answer = result;
  if (result->status) {
    showSnackbar(QLatin1String(kSucceededTitle), result->message);
    // A refused change keeps what was typed, so it can be corrected.
    clearFields();
  } else {
    showSnackbar(QLatin1String(kFailedTitle), result->message);
  }
  isLoading = false;
  co_return result->status;
}

void SetPasswordController::showSnackbar(const QString& title, const QString& message) {
  auto* bar = showPageSnackbar(title, message);
  if (!bar) return;
  const QWidget* window = bar->parentWidget();
  // Slides up from below the window's bottom edge into its place.
  auto* slide = new QPropertyAnimation(bar, "pos", bar);
  slide->setDuration(600);
  // The position is relative to the parent: in a window 800 high, a bar resting at y 700 moves
  // from 800 to 700 with x unchanged.
  slide->setStartValue(QPoint(bar->x(), window->height()));
  slide->setEndValue(bar->pos());
  slide->setEasingCurve(QEasingCurve::InOutElastic);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}
