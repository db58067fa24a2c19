/*
 * Runs the password form from typing to the request and the page's renewal. Each field and its
 * controller value mirror one another, and the new password also feeds the strength indicator,
 * whose signal sets strong_. A click starts submit, which does nothing while strong_ is false and
 * otherwise awaits the controller. After a success a timer calls renew, which puts a new page in
 * place of this one. Meanwhile the controller's isLoading decides whether the button can be
 * pressed and whether the arc turns on it.
 */
#include "app/ui/view/set_password/set_password_widget.h"

#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/controller/set_password/set_password_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/style/mystyle.h"
#include "app/ui/view/set_password/password_strength_indicator.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"

namespace {

// A turning arc: the Submit button's progress circle.
class ProgressCircle : public QWidget {
 public:
  explicit ProgressCircle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("submitProgress"));
    // The circle covers the whole button, so mouse events must pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One turn of 360 degrees per second, repeated until it is stopped.
    spin_.setStartValue(0);
    spin_.setEndValue(360);
    spin_.setDuration(1000);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  }

 protected:
  // The animation runs only while the circle is shown, so a hidden one asks for no repaints.
  void showEvent(QShowEvent*) override { spin_.start(); }
  void hideEvent(QHideEvent*) override { spin_.stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 4 on each side of the shorter dimension, room for the pen of 3. In the button of 150
    // by 50 the circle is 42 across and starts at 54, 4.
    const int size = qMin(width(), height()) - 8;
    const QRectF box((width() - size) / 2.0, (height() - size) / 2.0, size, size);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 3, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree and counter-clockwise, so the minus sign makes the
    // arc turn clockwise. At 90 degrees it starts at -1440 and spans 4320, three quarters of a
    // circle.
    painter.drawArc(box, -spin_.currentValue().toInt() * 16, 270 * 16);
  }

 private:
  QVariantAnimation spin_;
};

QLineEdit* passwordField(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setEchoMode(QLineEdit::Password);
  // No suggestions, no corrections, no capitals added: a password is typed as it is.
  field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                             Qt::ImhNoAutoUppercase);
  QFont font = field->font();
  font.setPixelSize(15);
  field->setFont(font);
  return field;
}

}  // namespace

SetPasswordWidget::SetPasswordWidget(reactive::Page* page, std::shared_ptr<SetPasswordController> controller,
                                     int userId, QWidget* parent)
    : QWidget(parent), page_(page), controller_(std::move(controller)), userId_(userId) {
  setObjectName(QStringLiteral("setPasswordWidget"));
  old_ = passwordField(QStringLiteral("oldPassword"), this);
  new_ = passwordField(QStringLiteral("newPassword"), this);
  confirm_ = passwordField(QStringLiteral("confirmPassword"), this);
  strength_ = new PasswordStrengthIndicator(this);
  submit_ = new QPushButton(this);
  submit_->setObjectName(QStringLiteral("submitButton"));
  myButtonStyle(*submit_, 150);
  submit_->setFixedSize(150, 50);
  progress_ = new ProgressCircle(submit_);
  // The circle is in no layout, so its geometry is set by hand, here and again in showLoading.
  progress_->setGeometry(submit_->rect());
  progress_->hide();

  auto* form = new QVBoxLayout(this);
  form->setContentsMargins(20, 20, 20, 20);
  form->setSpacing(16);
  form->addWidget(old_);
  form->addWidget(new_);
  form->addWidget(strength_, 0, Qt::AlignHCenter);
  form->addWidget(confirm_);
  form->addWidget(submit_, 0, Qt::AlignHCenter);
  form->addStretch(1);

  // The fields and the controller hold the same texts; the controller empties them after a change.
  const auto bind = [this](QLineEdit* field, reactive::Value<QString>& value) {
    // Filled before the connection is made, so the first text is not written back to the
    // controller.
    field->setText(value());
    // The captured reference points into the controller, which controller_ keeps alive.
    connect(field, &QLineEdit::textChanged, this, [&value](const QString& text) { value = text; });
    value.subscribe(this, [field](const QString& text) {
      // Stops the echo: typing sets the value, the value reports back, and the field already holds
      // that text. An unconditional setText would move the cursor to the end during typing in the
      // middle.
      if (field->text() != text) field->setText(text);
    });
  };
  bind(old_, controller_->oldPassword);
  bind(new_, controller_->newPassword);
  bind(confirm_, controller_->confirmPassword);
  connect(new_, &QLineEdit::textChanged, strength_, &PasswordStrengthIndicator::setPassword);
  connect(strength_, &PasswordStrengthIndicator::strengthChanged, this, [this](bool strong) { strong_ = strong; });
  connect(submit_, &QPushButton::clicked, this, [this] { startDetached(submit()); });
  controller_->isLoading.subscribe(this, [this](const bool& loading) { showLoading(loading); });
  showLoading(controller_->isLoading());
  retranslate();
}

SetPasswordWidget::~SetPasswordWidget() = default;

QCoro::Task<> SetPasswordWidget::submit() {
  if (!strong_) co_return;
  // The widget can be deleted during the co_await. self then reads as null, and the local copy of
  // the pointer keeps the controller alive until its call has finished.
  QPointer<SetPasswordWidget> self(this);
  const auto controller = controller_;
  const bool changed = co_await controller->getStatus(userId_);
  // self is tested first, because neither this nor a member may be touched once the widget is
  // gone.
  if (!self || !changed) co_return;
  // Runs whatever the user does meanwhile; gone with the page if it is left first.
  QTimer::singleShot(renewalDelay_, this, &SetPasswordWidget::renew);
}

void SetPasswordWidget::renew() {
  reactive::Navigator* navigator = appNavigator();
  // The user may have moved to another page during the delay, and replace would then act on that
  // one. page_ is a QPointer, so a deleted page reads as null here.
  if (!navigator || !page_ || navigator->current() != page_) return;
  navigator->replace(makeSetPasswordPage(userId_));
}

void SetPasswordWidget::showLoading(bool loading) {
  // A disabled button cannot start a second request while the first one runs.
  submit_->setEnabled(!loading);
  progress_->setGeometry(submit_->rect());
  progress_->setVisible(loading);
  const AppLocalizations texts(QLocale().name());
  submit_->setText(loading ? QString() : texts.submit());
}

void SetPasswordWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void SetPasswordWidget::retranslate() {
  const AppLocalizations texts(QLocale().name());
  myInputDecoration(*old_, texts.oldPasswordLabel());
  myInputDecoration(*new_, texts.newPasswordLabel());
  myInputDecoration(*confirm_, texts.confirmNewPasswordLabel());
  // During loading the text stays empty under the circle; showLoading sets it in the then current
  // language when loading ends.
  if (!controller_->isLoading()) submit_->setText(texts.submit());
}
