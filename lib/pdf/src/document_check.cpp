#include "pdf/document_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

#include <unistd.h>
#include <utility>

namespace pdf {

namespace {

constexpr char kHelperName[] = "veltrane-pdf-check";
// How often the helper's resident size is looked at.
constexpr int kWatchMs = 50;

// The helper's resident bytes, from /proc; 0 when it cannot be read.
qint64 residentBytes(qint64 pid) {
  QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

QStringList helperArguments(const QString& path, DocumentCheck::Use use) {
  return {use == DocumentCheck::Use::view ? QStringLiteral("--render") : QStringLiteral("--text"), path};
}

DocumentCheck::Outcome refusedFor(const QString& reason, bool overLimit = false) {
  return {false, reason, false, overLimit};
}

DocumentCheck::Outcome tooSlow() {
  return refusedFor(QStringLiteral("The PDF document was not opened: it takes longer than %1 seconds to read.")
                        .arg(DocumentCheck::kTimeLimitMs / 1000),
                    true);
}

DocumentCheck::Outcome tooLarge() {
  return refusedFor(QStringLiteral("The PDF document was not opened: it needs more than %1 MB of memory to read.")
                        .arg(DocumentCheck::kMemoryLimitBytes / (1024 * 1024)),
                    true);
}

DocumentCheck::Outcome helperMissing() {
  return refusedFor(
      QStringLiteral("The PDF document cannot be checked: %1 is missing.").arg(QLatin1String(kHelperName)));
}

DocumentCheck::Outcome outcomeOf(const QProcess& process) {
  if (process.exitStatus() == QProcess::NormalExit) {
    switch (process.exitCode()) {
      case 0: return {true, {}, false, false};
      case 2: return refusedFor(QStringLiteral("Cannot read the PDF document"));
      case 3: return {false, QStringLiteral("The password does not open the PDF document"), true, false};
      default: break;
    }
  }
  // Killed by its memory limit, crashed on the file, or not started at all.
  return refusedFor(QStringLiteral("The PDF document was not opened: it cannot be read within %1 MB of memory.")
                        .arg(DocumentCheck::kMemoryLimitBytes / (1024 * 1024)),
                    true);
}

// Ends a helper without waiting for it: a process with hundreds of megabytes takes a while to
// go, and the window's thread must not wait for that. The process object outlives whoever
// started it, until the event loop sees the helper gone and reaps it; one still there at exit
// goes with the application.
void letGo(QProcess* process, QObject* owner) {
  process->disconnect(owner);
  if (process->state() == QProcess::NotRunning) {
    process->deleteLater();
    return;
  }
  QObject* application = QCoreApplication::instance();
  process->setParent(application && application->thread() == process->thread() ? application : nullptr);
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->kill();
}

bool startHelper(QProcess& process, const QString& path, DocumentCheck::Use use, const QString& password) {
  const QString program = DocumentCheck::helperProgram();
  if (program.isEmpty()) return false;
  process.setProgram(program);
  process.setArguments(helperArguments(path, use));
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(kWatchMs * 20)) return false;
  // On standard input rather than the command line, where other users could read it.
  process.write(password.toUtf8());
  process.closeWriteChannel();
  return true;
}

}  // namespace

DocumentCheck::DocumentCheck(QObject* parent) : QObject(parent) {}

DocumentCheck::~DocumentCheck() {
  if (process_) letGo(std::exchange(process_, nullptr), this);
}

QString DocumentCheck::helperProgram() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QLatin1String(kHelperName));
  if (QFileInfo(beside).isExecutable()) return beside;
#ifdef VELTRANE_PDF_CHECK_BUILT
  // Tests and tools run from the build tree, in folders of their own.
  if (QFileInfo(QStringLiteral(VELTRANE_PDF_CHECK_BUILT)).isExecutable())
    return QStringLiteral(VELTRANE_PDF_CHECK_BUILT);
#endif
  return {};
}

void DocumentCheck::start(const QString& path, Use use, const QString& password) {
  if (!ended_) return;
  ended_ = false;
  process_ = new QProcess(this);
  if (!watch_) {
    watch_ = new QTimer(this);
    watch_->setInterval(kWatchMs);
    connect(watch_, &QTimer::timeout, this, &DocumentCheck::watch);
  }
  connect(process_, &QProcess::finished, this, [this] { end(outcomeOf(*process_)); });
  clock_.start();
  if (!startHelper(*process_, path, use, password)) {
    // Queued, so finished() never comes before start() returns.
    QTimer::singleShot(0, this, [this] { end(helperMissing()); });
    return;
  }
  watch_->start();
}

void DocumentCheck::watch() {
  if (ended_ || !process_) return;
  const bool late = clock_.elapsed() > kTimeLimitMs;
  const bool large = residentBytes(process_->processId()) > kMemoryLimitBytes;
  if (!late && !large) return;
  end(late ? tooSlow() : tooLarge());
}

void DocumentCheck::end(Outcome outcome) {
  if (ended_) return;
  ended_ = true;
  if (watch_) watch_->stop();
  if (process_) letGo(std::exchange(process_, nullptr), this);
  emit finished(outcome);
}

DocumentCheck::Outcome DocumentCheck::check(const QString& path, Use use, const QString& password) {
  QProcess process;
  if (!startHelper(process, path, use, password)) return helperMissing();
  QElapsedTimer clock;
  clock.start();
  Outcome outcome;
  bool ended = false;
  while (!ended) {
    if (process.waitForFinished(kWatchMs)) {
      outcome = outcomeOf(process);
      ended = true;
    } else if (process.state() == QProcess::NotRunning) {
      outcome = outcomeOf(process);
      ended = true;
    } else if (clock.elapsed() > kTimeLimitMs) {
      outcome = tooSlow();
      ended = true;
    } else if (residentBytes(process.processId()) > kMemoryLimitBytes) {
      outcome = tooLarge();
      ended = true;
    }
  }
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(kWatchMs * 20);
  }
  return outcome;
}

DocumentCheck::Outcome DocumentCheck::checkBytes(const QByteArray& bytes, Use use, const QString& password) {
  QTemporaryFile file;
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
    return refusedFor(QStringLiteral("The PDF document cannot be checked: no room for a temporary copy."));
  return check(file.fileName(), use, password);
}

}  // namespace pdf
