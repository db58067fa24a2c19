/*
 * Shows the settings as a column that is thrown away and made anew: build() reads the current
 * choices from the theme, locale and preference objects, creates fresh group cards and swaps them
 * into the scroll area. The notification, biometric, language and colour handlers do not patch
 * rows; they store the choice and have the column rebuilt, directly or through the theme's change
 * signal. What must outlast a rebuild, such as the expanded notification group and the biometric
 * support answer, lives in members. The colour sheet and version dialog are layers on the window,
 * so a rebuild leaves them alone.
 */
#include "app/ui/view/settings/setting_widget.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

#include <boxstore/box.h>

#include "app/controller/userauth/user_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/notification/notification_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/resources/app_images.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/settings/bottom_gradient_container.h"
#include "app/ui/view/settings/box_switch_tile.h"
#include "app/ui/view/settings/color_swatch.h"
#include "app/ui/view/settings/gradient_card.h"
#include "app/ui/view/settings/setting_group.h"
#include "app/ui/view/settings/setting_tile.h"
#include "app/ui/view/settings/sheet_overlay.h"
#include "app/ui/view/settings/version_panel.h"
#include "app/ui/widget/mywidget.h"
#include "app/ui/widget/mywidget_switch_button.h"
#include "helpers/box_functions.h"
#include "helpers/locator_functions.h"
#include "helpers/web_page.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "platform/biometric_authenticator.h"
#include "platform/platform.h"
#include "platform/url_launcher.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"

namespace {

// These code points lie in Unicode's private use area, so they stand for pictures only in the icon
// font that SettingTile::icon draws with.
constexpr char32_t kPaletteIcon = 0xE40A;
constexpr char32_t kEyeIcon = 0xE417;
constexpr char32_t kFingerprintIcon = 0xE90D;
constexpr char32_t kBellIcon = 0xE7F4;
constexpr char32_t kBellRingingIcon = 0xE7F7;
constexpr char32_t kBellOffIcon = 0xE7F6;
constexpr char32_t kVibrationIcon = 0xE62D;
constexpr char32_t kPhoneIcon = 0xE324;
constexpr char32_t kVolumeOffIcon = 0xE04F;
constexpr char32_t kVolumeUpIcon = 0xE050;
constexpr char32_t kGlobeIcon = 0xE894;
constexpr char32_t kModulesIcon = 0xE8F0;
constexpr char32_t kPersonIcon = 0xE7FD;
constexpr char32_t kExpandIcon = 0xE5CF;
constexpr char32_t kCollapseIcon = 0xE5CE;
constexpr int kIconSize = SettingTile::kIconSize;

const QString kProductImage = QStringLiteral(":/images/veltrane.jpeg");

// The strings are the keys the choices are stored under. Changing the spelling of one would leave
// the saved value unread, and getBool would fall back on the default passed at the call.
const char* const kNotificationEnabled = "isNotificationEnabled";
const char* const kNotificationMuted = "isNotificationMuted";
const char* const kNotificationVibrate = "isNotificationVibrate";
const char* const kBiometricEnabled = "isBiomatricEnabled";

// Returns a button without a parent; the tile it is handed to has to take it in. The state is set
// before the caller connects to clicked, so drawing a stored value never runs the handler that
// stores it.
SwitchButton* switchButton(const QString& name, bool on, const QColor& accent) {
  auto* button = new SwitchButton;
  button->setObjectName(name);
  button->setAccent(accent);
  button->setChecked(on);
  return button;
}

}  // namespace

// The names are more than labels: openColorSheet passes them to MyTheme::getColor, compares them
// with the theme's current colour name, and hands them to switchColor. They must therefore stay
// spelled as the theme knows them and are not translated. The list is created once, on the first
// call.
const QStringList& SettingWidget::sheetColorNames() {
  static const QStringList names = {"Red",         "Blue",   "Green",       "Yellow", "Orange", "Purple",
                                    "Deep Purple", "Indigo", "Light Blue",  "Cyan",   "Teal",   "Light Green",
                                    "Lime",        "Amber",  "Deep Orange", "Pink"};
  return names;
}

// Each hue is one column of the sheet, so 16 names and 4 hues give 64 swatches.
const QList<int>& SettingWidget::sheetHues() {
  static const QList<int> hues = {100, 200, 400, 700};
  return hues;
}

QString SettingWidget::aboutAddress() { return QStringLiteral("https://www.harrowfield.example"); }

SettingWidget::SettingWidget(QWidget* parent) : QWidget(parent) {
  initAppImages();
  setObjectName(QStringLiteral("settingWidget"));

  // The shared objects are fetched before anything is drawn, because build() reads the theme,
  // locale, preferences and settings box without checking them for null. The same goes for
  // scroll_, which build() takes the old column from.
  auto& container = reactive::Container::instance();
  user_ = container.find<UserController>();
  notificationRepository_ = container.find<NotificationRepository>();
  preferences_ = container.find<MyPreferences>();
  theme_ = reactive::ServiceLocator::instance().get<MyTheme>();
  locale_ = reactive::ServiceLocator::instance().get<MyLocale>();
  biometric_ = biometricAuthenticator();
  settingsBox_ = openSettingsBox();

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("settingScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);

  // The app re-themes itself first (it listens from before this page existed), then this page
  // draws with the new theme.
  connect(theme_.get(), &MyTheme::changed, this, &SettingWidget::build);
  // This first column has no biometric row, since support_ is still unknown. On phones the query
  // started next fills it in and builds again.
  build();
  if (platform::isPhone()) startDetached(checkDeviceStatus());
}

SettingWidget::~SettingWidget() = default;

QWidget* SettingWidget::content() const { return scroll_->widget(); }

// Runs past a suspension, during which the page may be closed. The QPointer tells whether the
// widget still exists, and the local shared_ptr keeps the authenticator usable without touching a
// member.
QCoro::Task<> SettingWidget::checkDeviceStatus() {
  QPointer<SettingWidget> self(this);
  const auto authenticator = biometric_;
  // Answers on a later turn of the event loop, as a device query does.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  // Nothing of this object may be used after the wait until this check has passed.
  if (!self) co_return;
  bool supported = false;
  try {
    // A query that throws is logged and leaves support_ as it was, so after a failed first query
    // the biometric row stays hidden just as it does for an unsupported device.
    supported = authenticator->canAuthenticate();
  } catch (const std::exception& error) {
    qWarning("The biometric support query failed: %s", error.what());
    co_return;
  }
  support_ = supported ? SupportState::supported : SupportState::unsupported;
  build();
}

// The texts are fixed when the rows are created, so a language switch needs new rows. Qt sends
// LanguageChange to widgets when a translator is installed or removed.
void SettingWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) build();
  QWidget::changeEvent(event);
}

void SettingWidget::build() {
  // The choices as they stand now, whoever made them.
  colorName_ = theme_->colorName();
  colorHue_ = theme_->colorHue();
  languageName_ = locale_->languageName();
  // Read before takeWidget, because an area without a widget has nothing to scroll and its bar
  // falls back to zero.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // Builds may start inside a handler of the old column: it goes once that handler is done.
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("settingColumn"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(kGroupGap, kGroupGap, kGroupGap, kGroupGap);
  layout->setSpacing(kGroupGap);
  layout->addWidget(themeGroup());
  // An unknown answer counts as no support here, so the row appears only after checkDeviceStatus
  // has set supported.
  if (support_ == SupportState::supported) layout->addWidget(biometricTile());
  if (platform::isPhone()) layout->addWidget(notificationGroup());
  layout->addWidget(languageTile());
  layout->addWidget(modulesTile());
  layout->addWidget(aboutGroup());
  layout->addWidget(userGroup());
  // The stretch takes up the spare height, which keeps the cards at the top when the column is
  // shorter than the view.
  layout->addStretch(1);
  scroll_->setWidget(column);
  // The bar's range is settled only once the new column has been laid out, so the old position is
  // put back on a later turn of the event loop. QScrollBar clamps the value: with 500 saved and a
  // new maximum of 320, for instance after collapsing the notifications, the view ends at 320. The
  // scroll area as context cancels the call if it is destroyed first.
  QTimer::singleShot(0, scroll_, [bar = QPointer<QScrollBar>(scroll_->verticalScrollBar()), scrolled] {
    if (bar) bar->setValue(scrolled);
  });
}

QWidget* SettingWidget::themeGroup() {
  // QLocale() is the application's default locale at this moment, so it has to be switched before
  // a build for the texts to follow. Icon colours are likewise taken from the palette now and stay
  // fixed until the next build.
  const AppLocalizations texts(QLocale().name());
  const ThemeData data = AppTheme::currentThemeData(*theme_);
  const QColor iconColor = palette().color(QPalette::WindowText);

  auto* swatch = new QLabel;
  swatch->setObjectName(QStringLiteral("colorSwatchIndicator"));
  // The circle is 18 pixels wide inside a 20-pixel pixmap, which leaves one pixel on each side for
  // its smoothed edge.
  QPixmap dot(20, 20);
  dot.fill(Qt::transparent);
  {
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(data.iconColor);
    painter.drawEllipse(QRectF(1, 1, 18, 18));
  }
  swatch->setPixmap(dot);
  auto* colorTile =
      new SettingTile(QStringLiteral("colorTile"), SettingTile::icon(kPaletteIcon, iconColor, this), texts.color(),
                      QStringLiteral("%1, %2").arg(colorName_).arg(colorHue_), swatch, [this] { openColorSheet(); });

  // The tile gets the box, key and default, and this callback adds what else a change means: a
  // choice made by hand ends following the system theme. That flag is cleared before switchTheme,
  // so code reading the box during the switch already finds it false. The theme is captured by
  // shared_ptr, so the callback does not depend on this page.
  auto* darkSwitch = new BoxSwitchTile(settingsBox_, QLatin1String(MyTheme::kDarkModeKey), MyTheme::kDefaultDarkMode,
                                       [theme = theme_](bool value, boxstore::Box& box) {
                                         box.put(MyTheme::kUseSystemThemeKey, false);
                                         theme->switchTheme(value);
                                       });
  darkSwitch->setObjectName(QStringLiteral("darkModeSwitchTile"));
  darkSwitch->switchButton()->setAccent(data.iconColor);
  // The empty function means a tap on the row itself does nothing; only the switch changes the
  // mode.
  auto* darkTile = new SettingTile(QStringLiteral("darkModeTile"), SettingTile::icon(kEyeIcon, iconColor, this),
                                   texts.darkMode(), QString(), darkSwitch, {});
  return SettingGroup::card(QStringLiteral("themeGroup"),
                            {SettingGroup::title(texts.theme(), this), colorTile, darkTile});
}

QWidget* SettingWidget::biometricTile() {
  const ThemeData data = AppTheme::currentThemeData(*theme_);
  // Without a stored value the login counts as off.
  auto* toggle = switchButton(QStringLiteral("biometricSwitch"),
                              preferences_->getBool(QLatin1String(kBiometricEnabled), false), data.iconColor);
  connect(toggle, &SwitchButton::clicked, this, [this](bool on) {
    preferences_->preferences->setBool(QLatin1String(kBiometricEnabled), on);
    // The password kept for biometric sign-in goes with it; the next sign-in keeps it again.
    if (!on)
      reactive::Container::instance().find<MySecureStorage>()->remove(QLatin1String(MySecureStorage::kLoginPass));
    // The handler belongs to a switch in the column being replaced; this works because build()
    // defers the deletion of that column.
    build();
  });
  auto* tile = new SettingTile(QStringLiteral("biometricTile"),
                               SettingTile::icon(kFingerprintIcon, palette().color(QPalette::WindowText), this),
                               QStringLiteral("Biometric Login"), QString(), toggle, {});
  return SettingGroup::card(QStringLiteral("biometricGroup"), {tile});
}

// The rows depend on three stored flags and on whether the group is open. Closed, it is the header
// alone. Open with notifications off, it has the header, the notification row and the vibrate row;
// with them on, the mute row joins, and when muted the time range picker too, for five in all.
QWidget* SettingWidget::notificationGroup() {
  const ThemeData data = AppTheme::currentThemeData(*theme_);
  const QColor iconColor = palette().color(QPalette::WindowText);
  const bool enabled = preferences_->getBool(QLatin1String(kNotificationEnabled), true);
  const bool muted = preferences_->getBool(QLatin1String(kNotificationMuted), false);
  const bool vibrate = preferences_->getBool(QLatin1String(kNotificationVibrate), false);

  auto* arrow = SettingTile::icon(notificationsExpanded_ ? kCollapseIcon : kExpandIcon, iconColor, this);
  auto* header = new SettingTile(QStringLiteral("notificationHeader"), SettingTile::icon(kBellIcon, iconColor, this),
                                 QStringLiteral("Notification"), QString(), arrow, [this] {
                                   // The open state is kept only in the member, not in the
                                   // preferences, so it survives rebuilds but a new page starts
                                   // closed.
                                   notificationsExpanded_ = !notificationsExpanded_;
                                   build();
                                 });
  QList<QWidget*> rows{header};
  if (notificationsExpanded_) {
    // The wider left margin of 40 sets these rows under the header. It relies on the tile having
    // installed its layout in its constructor.
    const auto indented = [](SettingTile* tile) {
      tile->layout()->setContentsMargins(40, 4, 16, 4);
      return tile;
    };
    auto* notifySwitch = switchButton(QStringLiteral("notificationSwitch"), enabled, data.iconColor);
    connect(notifySwitch, &SwitchButton::clicked, this, &SettingWidget::setNotificationsEnabled);
    auto* notify = indented(
        new SettingTile(QStringLiteral("notificationTile"),
                        SettingTile::icon(enabled ? kBellRingingIcon : kBellOffIcon, iconColor, this),
                        enabled ? QStringLiteral("ON") : QStringLiteral("OFF"),
                        QStringLiteral("Notifications will be not received if this turned off"), notifySwitch, {}));
    // The title is dimmed only in the off state, while the subtitle is dimmed in both. The vibrate
    // and mute rows below follow the same pattern.
    if (!enabled) notify->dim(notify->title());
    notify->dim(notify->subtitle());
    rows.append(notify);

    auto* vibrateSwitch = switchButton(QStringLiteral("vibrateSwitch"), vibrate, data.iconColor);
    connect(vibrateSwitch, &SwitchButton::clicked, this, &SettingWidget::setVibrate);
    auto* vibrateTile = indented(new SettingTile(
        QStringLiteral("vibrateTile"), SettingTile::icon(vibrate ? kVibrationIcon : kPhoneIcon, iconColor, this),
        vibrate ? QStringLiteral("VIBRATE ON") : QStringLiteral("VIBRATE OFF"),
        QStringLiteral("Phone will vibrate when this is turned on"), vibrateSwitch, {}));
    if (!vibrate) vibrateTile->dim(vibrateTile->title());
    vibrateTile->dim(vibrateTile->subtitle());
    rows.append(vibrateTile);

    // Muting makes sense only while notifications are on. setNotificationsEnabled clears the mute
    // flag when they go off, so no hidden row keeps a true value.
    if (enabled) {
      auto* muteSwitch = switchButton(QStringLiteral("muteSwitch"), muted, data.iconColor);
      connect(muteSwitch, &SwitchButton::clicked, this, &SettingWidget::setMuted);
      auto* muteTile = indented(new SettingTile(
          QStringLiteral("muteTile"), SettingTile::icon(muted ? kVolumeOffIcon : kVolumeUpIcon, iconColor, this),
          muted ? QStringLiteral("MUTED") : QStringLiteral("UNMUTED"),
          QStringLiteral("Muted notifications will have no sounds"), muteSwitch, {}));
      if (!muted) muteTile->dim(muteTile->title());
      muteTile->dim(muteTile->subtitle());
      rows.append(muteTile);
      if (muted) {
        auto* picker = new TimeRangePicker;
        picker->layout()->setContentsMargins(40, 4, 16, 4);
        picker->periodSwitch()->setAccent(data.iconColor);
        rows.append(picker);
      }
    }
  }
  return SettingGroup::card(QStringLiteral("notificationGroup"), rows);
}

QWidget* SettingWidget::languageTile() {
  const AppLocalizations texts(QLocale().name());
  auto* list = new QComboBox;
  list->setObjectName(QStringLiteral("languageList"));
  list->setFrame(false);
  for (const auto& language : MyLocale::languages()) list->addItem(language.first);
  // findText gives -1 for a name that is not in the list, and the box then shows no selection.
  // Setting the index in code does not emit activated, so building the row never switches the
  // language.
  list->setCurrentIndex(list->findText(languageName_));
  // Only a choice the user makes counts; opening the list changes nothing.
  connect(list, &QComboBox::activated, this, [this, list](int index) { chooseLanguage(list->itemText(index)); });
  auto* tile = new SettingTile(QStringLiteral("languageTile"),
                               SettingTile::icon(kGlobeIcon, palette().color(QPalette::WindowText), this),
                               texts.language(), QString(), list, {});
  return SettingGroup::card(QStringLiteral("languageGroup"), {tile});
}

QWidget* SettingWidget::modulesTile() {
  const AppLocalizations texts(QLocale().name());
  auto* tile = new SettingTile(QStringLiteral("modulesTile"),
                               SettingTile::icon(kModulesIcon, palette().color(QPalette::WindowText), this),
                               texts.veltraneModules(), QString(), nullptr, [] {
                                 // The navigator is looked up at the tap rather than at the build,
                                 // and without one the tap does nothing.
                                 if (reactive::Navigator* navigator = appNavigator())
                                   navigator->push(makeModulesPage());
                               });
  return SettingGroup::card(QStringLiteral("modulesGroup"), {tile});
}

QWidget* SettingWidget::aboutGroup() {
  const AppLocalizations texts(QLocale().name());
  const QColor iconColor = palette().color(QPalette::WindowText);
  auto* visit = new SettingTile(QStringLiteral("visitTile"), SettingTile::icon(kGlobeIcon, iconColor, this),
                                texts.visitUs(), QString(), nullptr, [this] { visitUs(); });
  auto* image = new QLabel;
  image->setObjectName(QStringLiteral("productImage"));
  image->setFixedSize(kIconSize, kIconSize);
  // The picture keeps its proportions inside the 24-pixel square: a 480 by 240 image becomes 24 by
  // 12.
  image->setPixmap(QPixmap(kProductImage).scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto* product = new SettingTile(QStringLiteral("productTile"), image, QLatin1String(kProductName), QString(), nullptr,
                                  [this] { quillVersion(); });
  return SettingGroup::card(QStringLiteral("aboutGroup"), {SettingGroup::title(texts.about(), this), visit, product});
}

QWidget* SettingWidget::userGroup() {
  const AppLocalizations texts(QLocale().name());
  const QColor iconColor = palette().color(QPalette::WindowText);
  // The tap handlers hold the controller weakly, so they do not prolong its life; each one locks
  // it when tapped and does nothing if it is gone.
  const std::weak_ptr<UserController> user = user_;
  auto* password =
      new SettingTile(QStringLiteral("changePasswordTile"), SettingTile::icon(kPersonIcon, iconColor, this),
                      texts.changePassword(), QString(), nullptr, [user] {
                        const auto controller = user.lock();
                        reactive::Navigator* navigator = appNavigator();
                        if (controller && navigator) navigator->push(makeSetPasswordPage(controller->userLoginId()));
                      });
  auto* logout =
      new SettingTile(QStringLiteral("logoutTile"), SettingTile::icon(IconFont::logoutIcon(), iconColor, this),
                      texts.logout(), QString(), nullptr, [user] {
                        // The locked pointer keeps the controller alive until logout() returns,
                        // even if logging out destroys this page and its own reference.
                        if (const auto controller = user.lock()) controller->logout();
                      });
  return SettingGroup::card(QStringLiteral("userGroup"), {SettingGroup::title(texts.user(), this), password, logout});
}

SheetOverlay* SettingWidget::openColorSheet() {
  // A swatch is an eighth of the window's width but at least 24 pixels: a 400-pixel window gives
  // 50, a 160-pixel one would give 20 and gets 24.
  const int swatch = qMax(24, window()->width() / 8);
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("colorRows"));
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (const QString& name : sheetColorNames()) {
    auto* row = new QHBoxLayout;
    for (const int hue : sheetHues()) {
      // Both parts must match, so at most one swatch is marked. The mark is set when the sheet
      // opens and is not updated later, as choosing a colour closes the sheet.
      const bool selected = name == colorName_ && hue == colorHue_;
      auto* button = new ColorSwatch(name, hue, theme_->getColor(name, hue), selected, swatch, rows);
      // The name and hue are copied into the handler, since the loop variables are gone by the
      // time of a click.
      connect(button, &QAbstractButton::clicked, this, [this, name, hue] { chooseColor(name, hue); });
      row->addStretch(1);
      row->addWidget(button);
    }
    // With a stretch before each swatch and this one after the last, the free width is split into
    // five equal parts and the row is evenly spaced.
    row->addStretch(1);
    column->addLayout(row);
  }
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(rows);
  // The panel's gradient shows through the list: the viewport and the rows fill with nothing.
  QPalette clear = scroll->viewport()->palette();
  clear.setColor(QPalette::Base, Qt::transparent);
  clear.setColor(QPalette::Window, Qt::transparent);
  scroll->viewport()->setPalette(clear);
  rows->setPalette(clear);
  for (QWidget* layer : {scroll->viewport(), rows}) {
    layer->setAttribute(Qt::WA_OpaquePaintEvent, false);
    layer->setAttribute(Qt::WA_NoSystemBackground, false);
  }
  auto* panel = new BottomGradientContainer(scroll, 20);
  panel->setObjectName(QStringLiteral("colorSheet"));
  // Set before the overlay is created, because its constructor already reads the property. With
  // 50-pixel swatches the 16 rows ask for 16 * 58 + 20 = 948 pixels; SheetOverlay::place() then
  // limits this to three quarters of the window's height, and the list scrolls.
  panel->setProperty("preferredHeight", int(sheetColorNames().size()) * (swatch + 8) + 20);
  // The overlay deletes itself after closing, and the QPointer then turns null, which is what
  // chooseColor tests for.
  colorSheet_ = new SheetOverlay(window(), panel, SheetOverlay::Placement::Bottom, BottomGradientContainer::kInset);
  return colorSheet_;
}

// Called from a swatch inside the sheet. The sheet outlives this call because dismiss() only
// schedules its deletion, so the handler's copy of the name stays valid throughout.
void SettingWidget::chooseColor(const QString& name, int hue) {
  colorName_ = name;
  colorHue_ = hue;
  // The theme notifies, and this page builds again with the new subtitle.
  theme_->switchColor(name, hue);
  if (colorSheet_) colorSheet_->dismiss();
}

void SettingWidget::chooseLanguage(const QString& name) {
  // QComboBox::itemText returns an empty string for an index out of range, and that must not reach
  // the locale.
  if (name.isEmpty()) return;
  languageName_ = name;
  // Stores "lang" and switches every window's language.
  locale_->switchLocal(name);
  build();
}

// Turning notifications off also resets the mute flag and the time range flag, so turning them on
// again starts unmuted. The vibrate choice is left as it is, and its row stays visible. The flags
// are written before the rebuild, which reads them back to pick the rows.
void SettingWidget::setNotificationsEnabled(bool on) {
  auto& store = *preferences_->preferences;
  store.setBool(QLatin1String(kNotificationEnabled), on);
  if (!on) {
    store.setBool(QLatin1String(kNotificationMuted), false);
    store.setBool(QLatin1String(TimeRangePicker::kEnabledKey), false);
  }
  postNotificationSettings();
  build();
}

void SettingWidget::setVibrate(bool on) {
  preferences_->preferences->setBool(QLatin1String(kNotificationVibrate), on);
  postNotificationSettings();
  build();
}

void SettingWidget::setMuted(bool on) {
  auto& store = *preferences_->preferences;
  store.setBool(QLatin1String(kNotificationMuted), on);
  // The time range picker is shown only while muted, so its flag is cleared with the mute;
  // otherwise it would stay set with no row to change it.
  if (!on) store.setBool(QLatin1String(TimeRangePicker::kEnabledKey), false);
  postNotificationSettings();
  build();
}

void SettingWidget::postNotificationSettings() {
  // Not waited for; a failure is logged by the detached task and the stored choice stays.
  startDetached([](std::shared_ptr<NotificationRepository> repository) -> QCoro::Task<> {
    // The repository comes in as a parameter because a coroutine copies its parameters into its
    // own frame. A capture would live in the lambda object, which is destroyed at the end of the
    // statement while the request may still be waiting.
    co_await repository->updateNotificationSettings();
  }(notificationRepository_));
}

bool SettingWidget::openAboutAddress(platform::UrlLauncher& launcher) { return openWebPage(launcher, aboutAddress()); }

void SettingWidget::visitUs() {
  const auto launcher = reactive::Container::instance().find<platform::UrlLauncher>();
  // The result is not used: a failed launch leaves the page as it is.
  openAboutAddress(*launcher);
}

// The dialog is a child of the window and deletes itself once dismissed, so a caller that keeps
// the returned pointer needs a QPointer.
SheetOverlay* SettingWidget::quillVersion() {
  return new SheetOverlay(window(), new VersionPanel([this] { visitUs(); }), SheetOverlay::Placement::Center, 20);
}
