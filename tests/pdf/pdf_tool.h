#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a PDF checker (qpdf, pdftotext, pdffonts, ...) on bytes written to a temporary file;
// "{}" in the arguments stands for that file. Returns standard output; exitCode gets the code.
QString runPdfTool(const QString& program, QStringList args, const QByteArray& pdf, int* exitCode = nullptr);

// Word boxes of pdftotext -bbox-layout: the word and its box in points, top-left origin, per page.
struct PdfWord {
  int page;
  QString text;
  double xMin, yMin, xMax, yMax;
};
QList<PdfWord> pdfWords(const QByteArray& pdf);
