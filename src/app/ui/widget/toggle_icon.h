#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QToolButton>

namespace boxstore {
class Box;
}

// An icon button bound to one flag of the settings box: the light-mode icon while the flag is
// true, the dark-mode icon while it is false (or `defaultValue` while the box holds none). It
// keeps no state of its own and follows every writer of the flag. A press stores the inverted
// flag first, then calls `onToggled` with it and the box.
class ToggleIcon : public QToolButton {
  Q_OBJECT

 public:
  static constexpr char32_t kLightModeIcon = 0xE518;
  static constexpr char32_t kDarkModeIcon = 0xE51C;
  static constexpr int kIconSize = 20;

  using OnToggled = std::function<void(bool value, boxstore::Box& box)>;

  ToggleIcon(QString boxKey, bool defaultValue, OnToggled onToggled, QWidget* parent = nullptr);
  ~ToggleIcon() override;

  // The flag as the settings box holds it.
  bool value() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void display();
  void toggle();

  std::shared_ptr<boxstore::Box> box_;
  QString boxKey_;
  bool default_;
  OnToggled onToggled_;
  int listener_ = -1;
};
