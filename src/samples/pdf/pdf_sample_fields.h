#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// Rows that PDF samples put above their buttons, in the frame's text style (16 px, text colour).

// A label and a one-line text field; every edit goes to `onEdited`.
QWidget* pdfTextFieldRow(const QString& label, const QString& value, const QColor& textColor,
                         std::function<void(const QString&)> onEdited);
// A check box in the accent colour followed by its label.
QWidget* pdfCheckRow(const QString& label, bool checked, const QColor& textColor, const QColor& accentColor,
                     std::function<void(bool)> onChanged);
// A bold label followed by its value.
QWidget* pdfValueRow(const QString& label, const QString& value, const QColor& textColor);
// What a sample shows when the file it made could not draw some characters (no installed font
// has them): the characters and their code points. Hidden while `undrawn` is empty.
QLabel* pdfUndrawnNotice(const QString& undrawn);
void setPdfUndrawnNotice(QLabel* notice, const QString& undrawn);
// Draws the check box and radio button indicators of `control` and its children itself: filled
// with `accent` (a white tick, a white dot) when on, `fill` inside an outline of `outline` when
// off, legible on any page whatever the palette's own outline is.
void pdfAccentIndicators(QWidget* control, const QColor& accent, const QColor& outline, const QColor& fill);
