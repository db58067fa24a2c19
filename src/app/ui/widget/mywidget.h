#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QTime>
#include <QWidget>

class MyPreferences;
class NotificationRepository;
class QLabel;
class QToolButton;
class SwitchButton;

// The daily mute period of the notification settings: a timer icon, the start and end
// buttons, and a switch. Every change is stored in the preferences and then sent to the
// server without waiting for the answer.
class TimeRangePicker : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kEnabledKey = "isNotificationMutedTime";
  static constexpr const char* kStartKey = "NotificationMutedTimeStart";
  static constexpr const char* kEndKey = "NotificationMutedTimeEnd";
  static constexpr const char* kDefaultStart = "11:00 PM";
  static constexpr const char* kDefaultEnd = "8:00 AM";

  // Asks the user for a time, starting at `initial`; nothing when cancelled.
  using TimePicker = std::function<std::optional<QTime>(QWidget* parent, const QTime& initial)>;

  // Looks up MyPreferences and NotificationRepository in the dependency container.
  explicit TimeRangePicker(QWidget* parent = nullptr);

  // "h:mm a": "11:00 PM", "7:05 AM"; the 12-hour hour without padding.
  static QString formatTime(const QTime& time);
  // Reads "h:mm a"; an invalid time for any other text.
  static QTime convertTimeStringToTimeOfDay(const QString& text);

  // Replaces the dialog that asks for a time (tests answer for the user).
  void setTimePicker(TimePicker picker) { picker_ = std::move(picker); }

  QToolButton* startButton() const { return start_; }
  QToolButton* endButton() const { return end_; }
  SwitchButton* periodSwitch() const { return switch_; }

  // Reads the stored period again and shows it.
  void rebuild();

 private:
  void setPeriod(bool on);
  void selectTime(bool start);
  void post();
  QTime storedTime(const char* key, const char* fallback) const;

  std::shared_ptr<MyPreferences> preferences_;
  std::shared_ptr<NotificationRepository> repository_;
  TimePicker picker_;
  QLabel* icon_ = nullptr;
  QToolButton* start_ = nullptr;
  QToolButton* end_ = nullptr;
  QLabel* subtitle_ = nullptr;
  SwitchButton* switch_ = nullptr;
};
