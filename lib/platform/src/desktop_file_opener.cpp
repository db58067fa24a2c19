#include "platform/desktop_file_opener.h"

#include <QFileInfo>
#include <QProcess>
#include <qcoro/qcoroprocess.h>

namespace platform {

QCoro::Task<bool> DesktopFileOpener::open(QString path) {
  if (!QFileInfo(path).isFile()) {
    qWarning("Cannot open %s: no such file", qPrintable(path));
    co_return false;
  }
  // The path as one argument, never through a shell's parsing: blanks and shell characters in
  // it stay what they are. The process belongs to this frame; the wait gives the event loop back.
  QProcess command;
#if defined(Q_OS_WIN)
  command.setProgram(QStringLiteral("cmd"));
  command.setArguments({QStringLiteral("/c"), QStringLiteral("start"), QString(), path});
#elif defined(Q_OS_MACOS)
  command.setProgram(QStringLiteral("open"));
  command.setArguments({path});
#else
  command.setProgram(QStringLiteral("xdg-open"));
  command.setArguments({path});
#endif
  command.setStandardOutputFile(QProcess::nullDevice());
  command.setStandardErrorFile(QProcess::nullDevice());
  if (!co_await qCoro(command).start()) {
    qWarning("Cannot open %s: %s", qPrintable(path), qPrintable(command.errorString()));
    co_return false;
  }
  // Its exit code is no error of ours: the viewer reports its own failures.
  co_await qCoro(command).waitForFinished(-1);
  co_return true;
}

}  // namespace platform
