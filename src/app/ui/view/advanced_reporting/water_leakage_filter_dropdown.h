#pragma once

#include <memory>

#include <QFrame>
#include <QPointer>

#include "app/ui/widget/usage_filter_dropdown.h"

class QLabel;

// One level of the water-leakage filter sheet: a bordered box with the level's caption (size 11,
// primary colour) above a drop-down of its entries by name, bound to a list and its selection.
class WaterLeakageFilterDropdown : public QFrame {
  Q_OBJECT
 public:
  // `width`: the window's width; the box takes width / 1.32 of it.
  WaterLeakageFilterDropdown(const QString& caption, int width, QWidget* parent = nullptr);

  template <class Owner, class T>
  void bind(std::shared_ptr<Owner> owner, reactive::List<std::shared_ptr<T>> Owner::*list,
            reactive::Value<std::shared_ptr<T>> Owner::*selection) {
    dropdown_->bind(std::move(owner), list, selection,
                    [](const T& entry) { return std::optional<QString>(entry.name); });
  }

  QLabel* caption() const { return caption_; }
  UsageFilterDropdown* dropdown() const { return dropdown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fitWidth(int width);

  QLabel* caption_;
  UsageFilterDropdown* dropdown_;
  // The window whose width the box follows, while it is there.
  QPointer<QWidget> watched_;
};
