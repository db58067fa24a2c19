/*
 * Shows one stored flag as an icon and inverts it on a click. The click only writes to the box;
 * the redraw comes from the box listener, which rereads the flag.
 */
#include "app/ui/widget/toggle_icon.h"

#include <QEvent>

#include <boxstore/box.h>

#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/settings_values.h"
#include "helpers/box_functions.h"

ToggleIcon::ToggleIcon(QString boxKey, bool defaultValue, OnToggled onToggled, QWidget* parent)
    : QToolButton(parent),
      box_(openSettingsBox()),
      boxKey_(std::move(boxKey)),
      default_(defaultValue),
      onToggled_(std::move(onToggled)) {
  setObjectName(boxKey_ + QStringLiteral("Toggle"));
  setAutoRaise(true);
  setIconSize(QSize(kIconSize, kIconSize));
  display();
  // The callback holds a bare this, so the id is kept for the destructor to withdraw it.
  listener_ = box_->listen([this](const boxstore::BoxEvent&) { display(); });
  connect(this, &QToolButton::clicked, this, &ToggleIcon::toggle);
}

ToggleIcon::~ToggleIcon() {
  // A closed box has dropped its listeners already (and refuses every call).
  if (listener_ >= 0 && box_->isOpen()) box_->unlisten(listener_);
}

bool ToggleIcon::value() const { return settingBool(*box_, boxKey_, default_); }

void ToggleIcon::toggle() {
  const bool inverted = !value();
  try {
    box_->put(boxKey_, inverted);
  } catch (const std::exception& error) {
    qWarning("The setting %s could not be stored: %s", qPrintable(boxKey_), error.what());
    // The callback is skipped, so it never runs for a value whose storing threw.
    return;
  }
  if (onToggled_) onToggled_(inverted, *box_);
}

void ToggleIcon::display() {
  setIcon(IconFont::icon(value() ? kLightModeIcon : kDarkModeIcon, palette().color(QPalette::WindowText)));
}

void ToggleIcon::changeEvent(QEvent* event) {
  // The icon is made with the palette's text colour of that moment, so a new palette needs a new
  // icon.
  if (event->type() == QEvent::PaletteChange) display();
  QToolButton::changeEvent(event);
}
