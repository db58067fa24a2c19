#pragma once

#include <QString>

class QAbstractButton;
class QLineEdit;

// The rounded buttons and text fields of the server, sign-in and password pages.

// Style sheet of myButtonStyle: black border 1, corner radius 18, the same in every state.
QString myButtonStyleSheet();
// At least width × 40, rounded, black border.
void myButtonStyle(QAbstractButton& button, int width);

// Style sheet of myInputDecoration: filled, padding 10 × 5, black outline 1 with
// radius 10 whether focused or not.
QString myInputDecorationStyleSheet();
// The text is the field's label (accessible name) and its hint; no floating label; typed text at
// the leading edge.
void myInputDecoration(QLineEdit& edit, const QString& text);
