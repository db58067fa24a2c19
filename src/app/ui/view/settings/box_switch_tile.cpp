/*
 * Keeps a switch and one stored boolean in step. The box is the source: value reads it and display
 * puts the result on the switch, at the start and at each event of the box. A click goes the other
 * way, through put, and onChanged_ runs only when put has not thrown.
 */
#include "app/ui/view/settings/box_switch_tile.h"

#include <QHBoxLayout>

#include <boxstore/box.h>

#include "app/ui/theme/settings_values.h"
#include "app/ui/widget/mywidget_switch_button.h"

BoxSwitchTile::BoxSwitchTile(std::shared_ptr<boxstore::Box> box, QString key, bool defaultValue, OnChanged onChanged,
                             QWidget* parent)
    : QWidget(parent),
      box_(std::move(box)),
      key_(std::move(key)),
      default_(defaultValue),
      onChanged_(std::move(onChanged)),
      switch_(new SwitchButton(this)) {
  switch_->setObjectName(key_ + QStringLiteral("Switch"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(switch_);
  display(value());
  // The event itself is not looked at: a change of another key merely shows the same value again.
  listener_ = box_->listen([this](const boxstore::BoxEvent&) { display(value()); });
  connect(switch_, &SwitchButton::clicked, this, [this](bool checked) {
    try {
      box_->put(key_, checked);
    } catch (const std::exception& error) {
      // Nothing was stored: the switch goes back to what the box holds.
      qWarning("The setting %s could not be stored: %s", qPrintable(key_), error.what());
      display(value());
      return;
    }
    if (onChanged_) onChanged_(checked, *box_);
  });
}

// The listener captures this, so it has to be removed before the tile is gone.
BoxSwitchTile::~BoxSwitchTile() {
  // A closed box has dropped its listeners already (and refuses every call).
  if (listener_ >= 0 && box_->isOpen()) box_->unlisten(listener_);
}

bool BoxSwitchTile::value() const { return settingBool(*box_, key_, default_); }

void BoxSwitchTile::display(bool value) { switch_->setChecked(value); }
