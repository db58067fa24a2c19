/*
 * Runs the sign-in page: a form over a footer, with a loading page stacked behind it. Typed text
 * goes to the controller, and the controller's changes come back to the fields. Both ways of
 * signing in end in the controller's getStatus, called with false from the button or the Return
 * key and with true after a successful scan. Its isLoading then decides which page shows. The
 * stored preferences supply the background address, the biometric switch and the last login name.
 */
#include "app/ui/view/login/login_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/controller/detached_task.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/style/mystyle.h"
#include "app/ui/view/login/login_header.h"
#include "app/ui/view/login/my_biometric.h"
#include "app/ui/widget/network_image.h"
#include "app/ui/view/server/footer.h"
#include "app/ui/resources/app_images.h"
#include "app/ui/widget/three_dot_animation.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "platform/biometric_authenticator.h"
#include "platform/platform.h"
#include "reactive/container.h"
#include "reactive/navigator.h"

namespace {
constexpr char32_t kAllInboxIcon = 0xE97F;  // all_inbox
}

// The order of the steps matters. buildContent lays out what buildFields has made, and
// bindController switches pages in a stack that must already hold both. The biometric state is
// worked out after that, and retranslate fills in the texts once all the fields exist.
LoginView::LoginView(bool biometricOnTap, QWidget* parent) : QWidget(parent), biometricOnTap_(biometricOnTap) {
  initAppImages();
  setObjectName(QStringLiteral("LoginView"));
  auto& container = reactive::Container::instance();
  controller_ = container.find<LoginController>();
  myPreferences_ = container.find<MyPreferences>();
  authenticator_ = controller_->authenticator;
  // Read before buildContent, which chooses the background by it.
  homeBackgroundUrl_ = myPreferences_->getString(QStringLiteral("home_background_url"));

  buildFields();
  QWidget* content = buildContent();

  loading_ = new ThreeDotAnimation;
  stack_ = new QStackedLayout(this);
  stack_->addWidget(content);
  stack_->addWidget(loading_);
  bindController(content);

  const auto signIn = [this] {
    // Return in the password field gets here without going through the button, so the button's
    // state is checked: while loading it is disabled, and no second request starts.
    if (login_->isEnabled()) startDetached(controller_->getStatus(false));
  };
  connect(login_, &QPushButton::clicked, this, signIn);
  connect(password_, &QLineEdit::returnPressed, this, signIn);
  connect(biometric_, &MyBiometric::tapped, this, &LoginView::biometricCheck);
  connect(goToServer_, &QToolButton::clicked, this, &LoginView::goToServer);

  if (platform::isPhone()) {
    // Must precede bioMetricProcess, which decides from this switch whether the button shows. The
    // automatic scan is put off by a zero timer, so it runs from the event loop and not inside
    // this constructor.
    storedBiometricSwitch_ = myPreferences_->getBool(QStringLiteral("isBiomatricEnabled"));
    bioMetricProcess();
    // A user who enabled biometrics is asked for the scan as soon as the app starts.
    if (!biometricOnTap_) QTimer::singleShot(0, this, &LoginView::biometricCheck);
  }
  retranslate();
}

// The form's fields and buttons.
void LoginView::buildFields() {
  // The height is just a starting value; resizeEvent passes the real one.
  header_ = new Header(height(), controller_);
  userName_ = new QLineEdit;
  userName_->setObjectName(QStringLiteral("userNameField"));
  userName_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhEmailCharactersOnly);
  password_ = new QLineEdit;
  password_->setObjectName(QStringLiteral("passwordField"));
  password_->setEchoMode(QLineEdit::Password);
  // The echo mode hides the characters on screen, while the hints ask the input method not to
  // predict, capitalise or remember them.
  password_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData |
                                 Qt::ImhHiddenText);
  for (QLineEdit* field : {userName_, password_}) {
    QFont font = field->font();
    font.setPixelSize(15);
    field->setFont(font);
    field->setMaximumWidth(kFieldWidth);
  }
  login_ = new QPushButton(QStringLiteral("Login"));
  login_->setObjectName(QStringLiteral("loginButton"));
  myButtonStyle(*login_, 0);
  login_->setMaximumWidth(kFieldWidth);
  biometric_ = new MyBiometric;
  // Stays hidden until updateBiometric says otherwise, which the constructor brings about on
  // phones only.
  biometric_->setVisible(false);
  goToServer_ = new QToolButton;
  goToServer_->setObjectName(QStringLiteral("goToServerButton"));
  goToServer_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  goToServer_->setAutoRaise(true);
  goToServer_->setCursor(Qt::PointingHandCursor);
  goToServer_->setIcon(IconFont::themedIcon(kAllInboxIcon));
  QFont linkFont = goToServer_->font();
  linkFont.setPixelSize(14);
  goToServer_->setFont(linkFont);
}

// The form column at most 800 wide, centred, beside the home background on a desktop.
QWidget* LoginView::buildContent() {
  form_ = new QWidget;
  form_->setObjectName(QStringLiteral("loginForm"));
  // At most 800 wide, centred.
  auto* fields = new QWidget;
  fields->setMaximumWidth(kFieldWidth);
  auto* centred = new QHBoxLayout(form_);
  centred->addStretch(1);
  // With 1000 parts against 1 on each side, the fields take nearly the whole width until they
  // reach their maximum. Beyond it the stretches share the rest: a form 1200 wide leaves about 200
  // on either side.
  centred->addWidget(fields, 1000);
  centred->addStretch(1);
  auto* formLayout = new QVBoxLayout(fields);
  formLayout->setContentsMargins(0, 0, 0, 0);
  // This stretch and the one at the end centre the fields in the form, whose height resizeEvent
  // fixes.
  formLayout->addStretch();
  formLayout->addWidget(userName_);
  formLayout->addSpacing(10);
  formLayout->addWidget(password_);
  formLayout->addSpacing(20);
  formLayout->addWidget(login_);
  formLayout->addWidget(biometric_);
  formLayout->addSpacing(10);
  formLayout->addWidget(goToServer_, 0, Qt::AlignHCenter);
  formLayout->addStretch();
  footer_ = new Footer;

  auto* column = new QWidget;
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(0);
  columnLayout->addWidget(header_);
  columnLayout->addWidget(form_);
  // Pushes the footer down to the bottom edge, below the header and the form.
  columnLayout->addStretch();
  columnLayout->addWidget(footer_);

  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(column, 1);
  // The background takes two parts of the width to the form's one, so a window 1200 wide splits
  // into about 800 and 400. Elsewhere the form has the whole width.
  if (platform::isDesktop()) {
    background_ = new NetworkImage;
    background_->setObjectName(QStringLiteral("homeBackground"));
    background_->setFit(NetworkImage::Fit::cover);
    // Without a stored address the picture comes from the app's own images.
    if (homeBackgroundUrl_.isEmpty()) background_->setPixmap(appImage(QLatin1String(kBackground)));
    else background_->setUrl(homeBackgroundUrl_);
    row->addWidget(background_, 2);
  }
  return content;
}

// The loading state, and the fields and the controller's texts following each other.
void LoginView::bindController(QWidget* content) {
  // Page and button change together, as the sign-in handler relies on the button being disabled
  // during loading. The form page is passed in because the layout, not a member, holds it.
  const auto showLoading = [this, content](bool loading) {
    stack_->setCurrentWidget(loading ? static_cast<QWidget*>(loading_) : content);
    login_->setEnabled(!loading);
  };
  // Applies the present value first, so a page opened during a running request starts with the
  // loading animation.
  showLoading(controller_->isLoading());
  controller_->isLoading.subscribe(this, showLoading);

  // The fields and the controller's texts follow each other.
  userName_->setText(controller_->userName());
  password_->setText(controller_->password());
  // textEdited reports the user's typing but not setText, so a text written by the controller is
  // not sent back to it.
  connect(userName_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_->userName = text; });
  connect(password_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_->password = text; });
  controller_->userName.subscribe(this, [this](const QString& text) {
    // The user's own typing comes back through this subscription. Setting the same text again
    // would move the cursor to the end, which disturbs an edit in the middle of a word.
    if (userName_->text() != text) userName_->setText(text);
  });
  controller_->password.subscribe(this, [this](const QString& text) {
    if (password_->text() != text) password_->setText(text);
  });
}

// Collects the support state and the stored login name, then updates the button; updateBiometric
// reads both, so it comes last.
void LoginView::bioMetricProcess() {
  supportState_ = authenticator_->canAuthenticate() ? LoginController::SupportState::supported
                                                    : LoginController::SupportState::unsupported;
  storedLoginName_ = myPreferences_->getString(QStringLiteral("login_name"));
  updateBiometric();
}

// One failed condition is enough to hide the button. With the switch on but no stored login name
// it stays hidden, and likewise when the page was opened for an automatic scan.
void LoginView::updateBiometric() {
  // The desktop never offers it; the phone has no keyboard state to hide it for here.
  biometric_->setVisible(platform::isPhone() && supportState_ == LoginController::SupportState::supported &&
                         !storedLoginName_.isEmpty() && biometricOnTap_ && storedBiometricSwitch_);
}

// Serves the tap and the automatic start alike; with the switch off, neither asks for a scan.
void LoginView::biometricCheck() {
  if (storedBiometricSwitch_) biometricsProcess();
}

// The request waits for the scan's result: getStatus starts only after true, and a failed scan
// leaves the form as it was.
void LoginView::biometricsProcess() {
  if (authenticateWithBiometrics()) startDetached(controller_->getStatus(true));
}

// Off the phone, or without an authenticator, this counts as a failed scan and no prompt appears.
bool LoginView::authenticateWithBiometrics() {
  if (!platform::isPhone() || !authenticator_) return false;
  return authenticator_->authenticate(QLatin1String(LoginController::kBiometricReason));
}

bool LoginView::showsLoading() const { return stack_->currentWidget() == loading_; }

// Removing the controller from the container does not destroy it under this page, which holds a
// shared pointer of its own. The server page then replaces the whole stack of pages.
void LoginView::goToServer() {
  reactive::Container::instance().remove<LoginController>();
  if (reactive::Navigator* navigator = appNavigator()) navigator->offAll(makeServerPage());
}

// Qt sends this event when the language changes; the base class still gets it afterwards.
void LoginView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Shares out the new height: of 800 the header takes 240 and the form 480, which leaves 80 for the
// footer. The header is told of no keyboard, so it stays at 30 %.
void LoginView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize screen = event->size();
  header_->setScreenHeight(screen.height());
  form_->setFixedHeight(qRound(screen.height() * 0.60));
  footer_->setScreenSize(screen);
}

// Runs at construction and again at each change of language. The bullet rule is appended to the
// style sheet the field has at that moment, so it has to follow the decoration.
void LoginView::retranslate() {
  const AppLocalizations texts(QLocale().name());
  myInputDecoration(*userName_, texts.usernameLabel());
  myInputDecoration(*password_, texts.passwordLabel());
  // The bullet of the password field, whatever the style's default.
  password_->setStyleSheet(password_->styleSheet() +
                           QStringLiteral("\nQLineEdit { lineedit-password-character: 8226; }"));
  goToServer_->setText(texts.goToServer());
}
