#pragma once

#include <QString>
#include <Qt>

class QColor;
class QIcon;
class QLabel;
class QToolButton;

// The pieces the report and history cards share.
// Server text as plain text (never read as markup); a pixel size of 0 keeps the font's.
QLabel* reportCardText(const QString& text, int pixelSize, bool bold, Qt::Alignment alignment);
// A card's picture that cannot be shown: "Failed" and, below it, why in a few words, both in the
// app's language. `refusal` is the decoder's.
QLabel* reportCardFailedPicture(const QString& refusal);
// A link of the action row: a 20-pixel icon beside a 12-pixel label.
QToolButton* reportCardLink(const char* name, char32_t icon, const QString& text, const QString& tip);
// The report screens' sync icon (24 pixels), with a dot of radius 5 at its right edge while the
// server holds newer records.
QIcon reportSyncIcon(bool withDot, const QColor& dot);
