/*
 * Ties a host name field and a button to the server controller. Typing writes the controller's
 * host name, while changes to the host name or loading state come back to the field and button. A
 * click and the Return key share one handler, which starts getStatus.
 */
#include "app/ui/view/server/server_body.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/controller/server/server_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/ui/style/mystyle.h"
#include "l10n/app_localizations.h"

ServerWidget::Body::Body(std::shared_ptr<ServerController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("serverBody"));
  field_ = new QLineEdit;
  field_->setObjectName(QStringLiteral("hostField"));
  field_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhUrlCharactersOnly);
  QFont fieldFont = field_->font();
  fieldFont.setPixelSize(15);
  field_->setFont(fieldFont);
  field_->setMaximumWidth(kFieldWidth);
  field_->setText(controller_->hostName());

  button_ = new QPushButton;
  button_->setObjectName(QStringLiteral("registerButton"));
  myButtonStyle(*button_, 0);
  button_->setMaximumWidth(kFieldWidth);
  button_->setEnabled(!controller_->isLoading());

  // At most 800 wide, centred.
  auto* form = new QWidget;
  form->setMaximumWidth(kFieldWidth);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch();
  column->addWidget(field_);
  column->addSpacing(20);
  column->addWidget(button_);
  column->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addStretch(1);
  // The large stretch gives the form nearly all the width until it reaches its maximum. In a width
  // of 1000 it takes 800 and leaves 100 on each side.
  layout->addWidget(form, 1000);
  layout->addStretch(1);

  // The field and the controller's text follow each other.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_->hostName = text; });
  controller_->hostName.subscribe(this, [this](const QString& text) {
    // Setting equal text again would move the cursor to the end while the user types in the
    // middle.
    if (field_->text() != text) field_->setText(text);
  });
  controller_->isLoading.subscribe(this, [this](bool loading) { button_->setEnabled(!loading); });
  const auto registerHost = [this] {
    // Return still arrives while the button is disabled, so this check keeps a second request from
    // starting during a load.
    if (button_->isEnabled()) startDetached(controller_->getStatus());
  };
  connect(button_, &QPushButton::clicked, this, registerHost);
  connect(field_, &QLineEdit::returnPressed, this, registerHost);
  retranslate();
}

void ServerWidget::Body::setScreenHeight(int screenHeight, bool keyboardOpen) {
  // A screen height of 1000 gives 600, or 400 with the keyboard open.
  setFixedHeight(qRound(screenHeight * (keyboardOpen ? 0.40 : 0.60)));
}

void ServerWidget::Body::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void ServerWidget::Body::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (focused_) return;
  focused_ = true;
  // Focus is set once, after the first show event has been handled; later shows leave it alone.
  QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

void ServerWidget::Body::retranslate() {
  const AppLocalizations texts(QLocale().name());
  myInputDecoration(*field_, texts.hostNameLabel());
  button_->setText(texts.register_());
}
