#include "app/ui/style/mystyle.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
constexpr int kButtonHeight = 40;
}  // namespace

QString myButtonStyleSheet() {
  // One rule for every state, so pressing or focusing never changes the shape.
  return QStringLiteral(
      "QAbstractButton { border: 1px solid black; border-radius: 18px; padding: 0 12px; }");
}

void myButtonStyle(QAbstractButton& button, int width) {
  button.setMinimumSize(width, kButtonHeight);
  button.setStyleSheet(myButtonStyleSheet());
}

QString myInputDecorationStyleSheet() {
  // The gap padding of 4 belongs to a floating label, which is never shown.
  return QStringLiteral(
      "QLineEdit { background-color: palette(alternate-base); border: 1px solid black;"
      " border-radius: 10px; padding: 5px 10px; }\n"
      "QLineEdit:focus { border: 1px solid black; }");
}

void myInputDecoration(QLineEdit& edit, const QString& text) {
  edit.setPlaceholderText(text);
  edit.setAccessibleName(text);
  edit.setStyleSheet(myInputDecorationStyleSheet());
}
