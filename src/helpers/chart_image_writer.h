#pragma once

#include <QByteArray>
#include <QString>

// Writes a captured chart's PNG bytes to "quill_chart.png" in the documents folder, replacing
// an earlier file, and gives its absolute path. The file is replaced whole or not at all, so a
// failed write never leaves another screen's older chart to be shared: it throws UserMessage.
QString writeChartImage(const QByteArray& png);
// The same under another file name in the documents folder.
QString writeChartImage(const QByteArray& png, const QString& fileName);
