#pragma once

#include <QString>

class QWidget;

// The drill-down dialogs' failure text: "Error: " and the message, centred.
QWidget* buildingError(const QString& message);
