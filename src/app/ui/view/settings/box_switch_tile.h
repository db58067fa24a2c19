#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

namespace boxstore {
class Box;
}
class SwitchButton;

// A switch bound to one key of the settings box. It shows the stored value (or the default)
// and follows every change of the box; a flip stores the new value first, then calls
// `onChanged` with it and the box.
class BoxSwitchTile : public QWidget {
  Q_OBJECT

 public:
  using OnChanged = std::function<void(bool value, boxstore::Box& box)>;

  BoxSwitchTile(std::shared_ptr<boxstore::Box> box, QString key, bool defaultValue, OnChanged onChanged,
                QWidget* parent = nullptr);
  ~BoxSwitchTile() override;

  bool value() const;
  SwitchButton* switchButton() const { return switch_; }

 private:
  void display(bool value);

  std::shared_ptr<boxstore::Box> box_;
  QString key_;
  bool default_;
  OnChanged onChanged_;
  SwitchButton* switch_;
  int listener_ = -1;
};
