/*
 * Shows and edits a daily mute period whose state lives in the preferences, not in the widget. A
 * flip of the switch or a picked time is written there first, then post() starts the server
 * update, then rebuild() reads the stored values back into the icon, buttons and switch. Times are
 * stored as text such as "11:00 PM", which two static helpers format and parse. The question for a
 * time goes through picker_, by default a modal dialog.
 */
#include "app/ui/widget/mywidget.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/controller/detached_task.h"
#include "app/data/repository/notification/notification_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/widget/mywidget_switch_button.h"
#include "reactive/container.h"

namespace {

constexpr char32_t kTimerIcon = 0xE425;
constexpr char32_t kTimerOffIcon = 0xE426;

// Blocks in a nested event loop until the dialog closes; leaving it in any way but OK gives
// nullopt.
std::optional<QTime> askForTime(QWidget* parent, const QTime& initial) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Select time"));
  auto* edit = new QTimeEdit(initial, &dialog);
  edit->setDisplayFormat(QStringLiteral("h:mm AP"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->time();
}

void dim(QWidget& widget, bool dimmed) {
  // Starts from the parent's palette because the widget's own may still hold the half alpha of an
  // earlier call, which would then stay when `dimmed` is false.
  QPalette palette = widget.parentWidget() ? widget.parentWidget()->palette() : widget.palette();
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText}) {
    QColor color = palette.color(role);
    if (dimmed) color.setAlphaF(0.5);
    palette.setColor(role, color);
  }
  widget.setPalette(palette);
}

}  // namespace

TimeRangePicker::TimeRangePicker(QWidget* parent)
    : QWidget(parent),
      preferences_(reactive::Container::instance().find<MyPreferences>()),
      repository_(reactive::Container::instance().find<NotificationRepository>()),
      picker_(askForTime) {
  setObjectName(QStringLiteral("timeRangePicker"));
  icon_ = new QLabel(this);
  icon_->setObjectName(QStringLiteral("timerIcon"));
  start_ = new QToolButton(this);
  start_->setObjectName(QStringLiteral("mutedTimeStart"));
  start_->setAutoRaise(true);
  end_ = new QToolButton(this);
  end_->setObjectName(QStringLiteral("mutedTimeEnd"));
  end_->setAutoRaise(true);
  subtitle_ = new QLabel(QStringLiteral("Notifications will be muted during this time period"), this);
  subtitle_->setWordWrap(true);
  switch_ = new SwitchButton(this);
  switch_->setObjectName(QStringLiteral("mutedTimeSwitch"));

  auto* times = new QHBoxLayout;
  times->setSpacing(4);
  times->addWidget(start_);
  times->addWidget(new QLabel(QStringLiteral("-"), this));
  times->addWidget(end_);
  times->addStretch(1);
  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  text->addLayout(times);
  text->addWidget(subtitle_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 4, 16, 4);
  row->setSpacing(16);
  row->addWidget(icon_);
  row->addLayout(text, 1);
  row->addWidget(switch_);

  // Listens to clicked, not toggled: rebuild() calls setChecked(), which emits toggled and would
  // lead back into setPeriod().
  connect(switch_, &SwitchButton::clicked, this, &TimeRangePicker::setPeriod);
  connect(start_, &QToolButton::clicked, this, [this] { selectTime(true); });
  connect(end_, &QToolButton::clicked, this, [this] { selectTime(false); });
  // Comes last, as it writes to the child widgets made above.
  rebuild();
}

QString TimeRangePicker::formatTime(const QTime& time) {
  // Hours 0 and 12 both leave remainder 0 and read as 12: 00:05 gives "12:05 AM", 12:05 gives
  // "12:05 PM" and 13:05 gives "1:05 PM".
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(hour)
      .arg(time.minute(), 2, 10, QLatin1Char('0'))
      .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QTime TimeRangePicker::convertTimeStringToTimeOfDay(const QString& text) {
  // The C locale keeps AM and PM readable whatever the user's language, matching what formatTime()
  // writes.
  return QLocale::c().toTime(text.trimmed(), QStringLiteral("h:mm AP"));
}

QTime TimeRangePicker::storedTime(const char* key, const char* fallback) const {
  const QTime time = convertTimeStringToTimeOfDay(preferences_->getString(QLatin1String(key), QLatin1String(fallback)));
  // A damaged entry reads as the default rather than stopping the page.
  return time.isValid() ? time : convertTimeStringToTimeOfDay(QLatin1String(fallback));
}

void TimeRangePicker::rebuild() {
  const bool on = preferences_->getBool(QLatin1String(kEnabledKey), false);
  const QColor iconColor = palette().color(QPalette::WindowText);
  icon_->setPixmap(IconFont::pixmap(on ? kTimerIcon : kTimerOffIcon, 24, iconColor, devicePixelRatioF()));
  start_->setText(preferences_->getString(QLatin1String(kStartKey), QLatin1String(kDefaultStart)));
  end_->setText(preferences_->getString(QLatin1String(kEndKey), QLatin1String(kDefaultEnd)));
  dim(*start_, !on);
  dim(*end_, !on);
  dim(*subtitle_, true);
  switch_->setChecked(on);
}

// post() passes no values along, so the new ones have to be in the preferences before it runs.
void TimeRangePicker::setPeriod(bool on) {
  auto& store = *preferences_->preferences;
  store.setBool(QLatin1String(kEnabledKey), on);
  // The defaults become stored values the first time the period is switched on.
  store.setString(QLatin1String(kStartKey), formatTime(storedTime(kStartKey, kDefaultStart)));
  // The round trip through storedTime() and formatTime() also tidies the entry: " 7:05 AM " is
  // stored as "7:05 AM", and unreadable text is replaced by the default.
  store.setString(QLatin1String(kEndKey), formatTime(storedTime(kEndKey, kDefaultEnd)));
  post();
  rebuild();
}

void TimeRangePicker::selectTime(bool start) {
  // The buttons are only dimmed while the period is off, not disabled, so their clicks still
  // arrive and are dropped here.
  if (!preferences_->getBool(QLatin1String(kEnabledKey), false)) return;
  const char* key = start ? kStartKey : kEndKey;
  const QTime initial = storedTime(key, start ? kDefaultStart : kDefaultEnd);
  QPointer<TimeRangePicker> self(this);
  const std::optional<QTime> picked = picker_(window(), initial);
  // The dialog runs its own event loop: the tile may be gone when it returns.
  if (!self || !picked || !picked->isValid()) return;
  preferences_->preferences->setString(QLatin1String(key), formatTime(*picked));
  post();
  rebuild();
}

void TimeRangePicker::post() {
  // The answer is not looked at; a failure is logged by the detached task.
  const auto repository = repository_;
  // The repository is a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures would die with the temporary lambda at the first suspension. The copy
  // also keeps the repository alive if the widget goes before the call ends.
  startDetached([](std::shared_ptr<NotificationRepository> r) -> QCoro::Task<> {
    co_await r->updateNotificationSettings();
  }(repository));
}
