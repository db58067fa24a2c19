/*
 * Builds the welcome page: a faint background image with a greeting, two notices and the account's
 * dates laid over it. The stored preferences are read once, in the constructor, and decide which
 * rows exist; only the name follows the controller afterwards. Label and value pairs are recorded
 * in pairs_, so layoutPairs() can set them side by side or stacked as the width changes.
 * Translated texts are all set in retranslate(), which runs at the end of construction and on each
 * language change.
 */
#include "app/ui/view/welcome/welcome_view.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>

#include "app/controller/userauth/user_controller.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/widget/network_image.h"
#include "app/ui/widget/app_bar.h"
#include "helpers/time_functions.h"
#include "l10n/app_localizations.h"

WelcomePage::WelcomePage(std::shared_ptr<UserController> userController, std::shared_ptr<MyPreferences> myPreferences,
                         QWidget* parent)
    : reactive::Page(parent), userController_(std::move(userController)), myPreferences_(std::move(myPreferences)) {
  setObjectName(QLatin1String(kRouteName));
  ownController<UserController>();
  appBar_ = new AppBar(QString(), this, true);

  background_ = new NetworkImage;
  background_->setObjectName(QStringLiteral("welcomeBackground"));
  background_->setFit(NetworkImage::Fit::cover);
  background_->setOpacity(0.3);
  background_->setUrl(myPreferences_->getString(QStringLiteral("home_background_url")));

  title_ = label("welcomeTitle", 24, true, false);
  name_ = label("welcomeName", 24, true, true);
  firstNotice_ = label("firstNotice", 16, false, false);
  secondNotice_ = label("secondNotice", 16, false, false);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 0, 20, 0);
  column->setSpacing(16);
  // Together with the stretch at the end, this centres the texts vertically.
  column->addStretch();
  column->addLayout(pair(title_, name_));
  column->addWidget(firstNotice_);
  column->addWidget(secondNotice_);

  // The sign-in stores the server's texts unchanged; one that is not a date shows as it is.
  const QString createTime = myPreferences_->getString(QStringLiteral("create_time"));
  // Without a stored text there is no row at all, so retranslate() has to test createLabel_ before
  // using it.
  if (!createTime.isEmpty()) {
    createLabel_ = label("createTimeLabel", 16, false, false);
    QLabel* value = label("createTimeValue", 16, false, true);
    value->setText(formatDate(createTime));
    column->addLayout(pair(createLabel_, value));
  }
  const QString updateTime = myPreferences_->getString(QStringLiteral("update_time"));
  // Exactly one of the two is built: the row with the update time, or the notice that takes its
  // place.
  if (!updateTime.isEmpty()) {
    updateLabel_ = label("updateTimeLabel", 16, false, false);
    QLabel* value = label("updateTimeValue", 16, false, true);
    value->setText(updateTime);
    column->addLayout(pair(updateLabel_, value));
  } else {
    pendingNotice_ = label("pendingNotice", 16, false, false);
    column->addWidget(pendingNotice_);
  }
  column->addStretch();

  auto* body = new QGridLayout;
  // Both widgets share one grid cell and so overlap. The one added later is drawn on top, so the
  // background has to come first.
  body->addWidget(background_, 0, 0);
  body->addWidget(content, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar_);
  layout->addLayout(body, 1);

  name_->setText(userController_->name());
  userController_->name.subscribe(this, [this](const QString& name) { name_->setText(name); });
  // Has to come after the labels are created, because it fills the ones that exist.
  retranslate();
}

// The labels start without a parent; the layout they are added to gives them one. The size is in
// pixels, so it doesn't follow the system's point size.
QLabel* WelcomePage::label(const char* name, int pixelSize, bool bold, bool primary) {
  auto* label = new QLabel;
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  if (primary) label->setForegroundRole(QPalette::Highlight);
  return label;
}

// The pair is recorded for layoutPairs(), which later changes the direction of this same row. Left
// to right is mirrored by Qt in a right-to-left page, so the first label stays on the leading
// side.
QBoxLayout* WelcomePage::pair(QLabel* first, QLabel* second) {
  auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
  row->setSpacing(5);
  row->addWidget(first);
  row->addWidget(second);
  for (QLabel* label : {first, second}) label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  pairs_.append({row, first, second});
  return row;
}

bool WelcomePage::pairsSideBySide() const {
  // The first pair can speak for all, since layoutPairs() gives every pair the same direction.
  // Without pairs the answer is true.
  return pairs_.isEmpty() || pairs_.first().row->direction() == QBoxLayout::LeftToRight;
}

// The direction depends on the page's own width, so each resize checks it again.
void WelcomePage::resizeEvent(QResizeEvent* event) {
  reactive::Page::resizeEvent(event);
  layoutPairs();
}

void WelcomePage::layoutPairs() {
  // Side by side, the two halves meet in the middle: the label ends there, the value starts there.
  // The label's half is the leading one; each text keeps to the middle whatever its own script's
  // direction (a Latin name in an Arabic page), so the sides are absolute.
  const bool sideBySide = width() >= kSideBySideWidth;
  const Qt::Alignment towardsEnd = trailingEdge(*this);
  const Qt::Alignment towardsStart = leadingEdge(*this);
  for (const Pair& pair : pairs_) {
    // A width of exactly kSideBySideWidth still counts as side by side. When stacked, both labels
    // are centred instead of leaning towards the middle.
    pair.row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    pair.first->setAlignment(sideBySide ? towardsEnd | Qt::AlignVCenter : Qt::AlignCenter);
    pair.second->setAlignment(sideBySide ? towardsStart | Qt::AlignVCenter : Qt::AlignCenter);
  }
}

void WelcomePage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  // The edges used for alignment depend on the layout direction, which can change separately from
  // the language, so this event gets its own handling.
  if (event->type() == QEvent::LayoutDirectionChange) layoutPairs();
  reactive::Page::changeEvent(event);
}

void WelcomePage::retranslate() {
  // Looks up the default locale on each call, so a language change takes effect here. The name and
  // the date values are data and stay untouched.
  const AppLocalizations texts(QLocale().name());
  appBar_->setTitle(texts.welcome());
  title_->setText(texts.welcomeToVeltrane());
  firstNotice_->setText(texts.accountActivated());
  secondNotice_->setText(texts.accessRightsNotice());
  if (createLabel_) createLabel_->setText(texts.accountCreatedAt());
  if (updateLabel_) updateLabel_->setText(texts.accountLastUpdatedAt());
  if (pendingNotice_) pendingNotice_->setText(texts.accessRightsPending());
}
