#pragma once

#include <QByteArray>

// Writes a captured chart's PNG as the one chart image and offers it through the registered
// share sheet; whether it was offered. Nothing is offered when there are no bytes or the write
// fails, so an older image of another screen is never shared; a failed write is told to the user.
bool shareChartImage(const QByteArray& png);
