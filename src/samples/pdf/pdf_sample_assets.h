#pragma once

#include <QByteArray>
#include <QString>

// Reads one of the application's assets ("assets/fonts/...", "images/pdf/...") as bytes;
// throws std::runtime_error naming the path when it is missing.
QByteArray readSampleAsset(const QString& path);
