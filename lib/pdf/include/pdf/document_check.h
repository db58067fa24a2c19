#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QProcess;
class QTimer;

namespace pdf {

// Opens a PDF from outside in a helper process first (veltrane-pdf-check, beside the program),
// with a time and a memory limit: a file that hangs it or exhausts it is refused before it is
// opened in the program. Main thread only for start(); check() may run on any thread.
class DocumentCheck : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTimeLimitMs = 5000;
  static constexpr qint64 kMemoryLimitBytes = 300ll * 1024 * 1024;

  // What the document is opened for: the checker does the same work on every page.
  enum class Use { view, text };

  struct Outcome {
    bool passed = false;
    // Why the file is refused, a sentence for the user; empty when it passed.
    QString refusal;
    // Whether the refusal is a password that does not open it.
    bool locked = false;
    // Whether the file was refused for the time or memory it takes (else it is simply no PDF).
    bool overLimit = false;
  };

  explicit DocumentCheck(QObject* parent = nullptr);
  // Ends a check under way without waiting for the helper to go: the event loop reaps it later.
  ~DocumentCheck() override;

  // Starts checking the file at `path`; finished() follows within the time limit.
  void start(const QString& path, Use use, const QString& password = {});
  // Checks and waits for the outcome (at most the time limit).
  static Outcome check(const QString& path, Use use, const QString& password = {});
  static Outcome checkBytes(const QByteArray& bytes, Use use, const QString& password = {});

  // The helper program: beside the running program, else where the build put it.
  static QString helperProgram();

 signals:
  void finished(const pdf::DocumentCheck::Outcome& outcome);

 private:
  void end(Outcome outcome);
  void watch();

  QProcess* process_ = nullptr;
  QTimer* watch_ = nullptr;
  QElapsedTimer clock_;
  bool ended_ = true;
};

}  // namespace pdf
