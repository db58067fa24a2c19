#include "app/ui/style/mystyle.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "app/ui/style/edge_alignment.h"

namespace {
constexpr int kButtonHeight = 40;
}  // namespace

QString myButtonStyleSheet() {
  // One rule for every state, so pressing or focusing never changes the shape.
  return QStringLiteral("QAbstractButton { border: 1px solid black; border-radius: 18px; padding: 0 12px; }");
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
  // Typed text starts at the page's leading edge, also a Latin address on an Arabic page. The
  // pages decorate their fields again with each change of language, and so of direction.
  edit.setAlignment(leadingEdge(edit) | Qt::AlignVCenter);
}
