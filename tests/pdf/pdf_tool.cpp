/*
 * Runs command-line PDF tools on bytes held in memory and returns what they print. The bytes go
 * into a temporary directory that lasts for one call, and pdfWords builds on this to turn
 * pdftotext's layout output into word boxes.
 */
#include "pdf_tool.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

QString runPdfTool(const QString& program, QStringList args, const QByteArray& pdf, int* exitCode) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.pdf"));
  QFile file(path);
  // On this path exitCode is left untouched, so callers set it to a failing value beforehand.
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(pdf);
  file.close();
  for (QString& a : args) a.replace(QLatin1String("{}"), path);
  QProcess process;
  process.start(program, args);
  process.waitForFinished(30000);
  if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return QString::fromUtf8(process.readAllStandardOutput());
}

QList<PdfWord> pdfWords(const QByteArray& pdf) {
  const QString html = runPdfTool(QStringLiteral("pdftotext"), {"-bbox-layout", "{}", "-"}, pdf);
  static const QRegularExpression word(
      QStringLiteral(R"RX(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)RX"));
  QList<PdfWord> words;
  int page = 0;
  for (const QString& line : html.split('\n')) {
    // Counted before the page's words are met, so page numbers start at 1.
    if (line.contains(QLatin1String("<page "))) ++page;
    const auto m = word.match(line);
    if (m.hasMatch())
      words.append({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble()});
  }
  return words;
}
