// Checks one PDF the way the program does, with the checker the program would start, and prints
// where that checker is: the install test runs it from an installed prefix.
#include <cstdio>

#include <QCoreApplication>
#include <QString>

#include "pdf/document_check.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: install_check_probe FILE.pdf\n", stderr);
    return 2;
  }
  std::printf("checker: %s\n", qPrintable(pdf::DocumentCheck::helperProgram()));
  const auto outcome = pdf::DocumentCheck::check(QString::fromLocal8Bit(argv[1]), pdf::DocumentCheck::Use::text);
  std::printf("pages: %d\n", outcome.pageCount);
  if (!outcome.passed) std::printf("refused: %s\n", qPrintable(outcome.refusal));
  return outcome.passed ? 0 : 1;
}
