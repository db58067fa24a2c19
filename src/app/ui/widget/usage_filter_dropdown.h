#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "reactive/list.h"
#include "reactive/value.h"

// A filter dropdown of the power-usage panels: the choices of an observable list, the current
// one an observable selection (none shown while it is null), a one-pixel underline and a menu
// of elevation 16. Choosing writes the entry into the selection; choosing the selected entry
// changes nothing.
class UsageFilterDropdown : public QComboBox {
  Q_OBJECT
 public:
  static constexpr int kMenuElevation = 16;
  static constexpr double kSmallScale = 0.85;

  // `smallType`: the annual panel's smaller choices.
  explicit UsageFilterDropdown(bool smallType = false, QWidget* parent = nullptr);

  // Binds to `owner`'s `list` and `selection`, keeping the owner alive while shown; `label`
  // names an entry, "Unknown" when it gives none.
  template <class Owner, class T, class Label>
  void bind(std::shared_ptr<Owner> owner, reactive::List<std::shared_ptr<T>> Owner::*list,
            reactive::Value<std::shared_ptr<T>> Owner::*selection, Label label) {
    auto& entries = (*owner).*list;
    auto& selected = (*owner).*selection;
    owner_ = owner;
    rebuild_ = [&entries, &selected, label] {
      Choices choices;
      for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::optional<QString> text = label(*entries.at(i));
        choices.labels.append(text ? *text : QStringLiteral("Unknown"));
        if (selected.get() && entries.at(i) == selected.get()) choices.current = int(i);
      }
      return choices;
    };
    choose_ = [&entries, &selected](int index) { selected.set(entries.at(index)); };
    entries.subscribe(this, [this](const auto&) { refresh(); });
    selected.subscribe(this, [this](const auto&) { refresh(); });
    refresh();
  }

  // Keeps the open list within `box`'s width (the frame the drop-down sits in); its entries
  // end in an ellipsis where they are longer.
  void setPopupBox(QWidget* box) { popupBox_ = box; }
  void showPopup() override;

 private:
  struct Choices {
    QStringList labels;
    int current = -1;
  };

  void refresh();

  std::shared_ptr<void> owner_;
  std::function<Choices()> rebuild_;
  std::function<void(int)> choose_;
  QPointer<QWidget> popupBox_;
};
