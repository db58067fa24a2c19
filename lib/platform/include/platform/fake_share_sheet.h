/*
 * Records each share request's paths and text in a list for tests to inspect, and always reports
 * success.
 */
#pragma once

#include <QList>

#include "platform/share_sheet.h"

namespace platform {

class FakeShareSheet : public ShareSheet {
 public:
  struct Shared {
    QStringList paths;
    QString text;
  };
  bool shareFiles(const QStringList& paths, const QString& text = {}) override {
    shared.append({paths, text});
    return true;
  }

  QList<Shared> shared;
};

}  // namespace platform
