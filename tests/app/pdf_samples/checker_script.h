#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

#include "app/ui/widget/pdf_check_progress.h"
#include "reactive/container.h"

// Writes `script` as an executable file at `path` and makes it the checker the program runs, its
// progress shown after `showAfterMs` (-1: only when a test triggers the timer).
inline void useCheckerScript(const QString& path, const QByteArray& script, int showAfterMs) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(script);
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  reactive::Container::instance().put(std::make_shared<PdfCheckSettings>(PdfCheckSettings{path, showAfterMs}));
}

// The checker script while this lives; the program's own checker after.
struct CheckerScriptInUse {
  CheckerScriptInUse(const QString& path, const QByteArray& script, int showAfterMs) {
    useCheckerScript(path, script, showAfterMs);
  }
  ~CheckerScriptInUse() { reactive::Container::instance().remove<PdfCheckSettings>(true); }
  CheckerScriptInUse(const CheckerScriptInUse&) = delete;
  CheckerScriptInUse& operator=(const CheckerScriptInUse&) = delete;
};
