#pragma once

#include <optional>

#include <QString>

// The id of a filter selection as an integer: 0 without a selection (`idText` null), else the
// id text ("0" when absent) read as a decimal integer. A text that is none throws UserMessage.
qint64 selectionId(const std::optional<QString>* idText);
