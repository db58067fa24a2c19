/*
 * Stands in for a share sheet in tests by appending each request's paths, text and anchor to a
 * list and reporting success.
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
    QRect anchor;
  };
  bool shareFiles(const QStringList& paths, const QString& text = {}, const QRect& anchor = {}) override {
    shared.append({paths, text, anchor});
    return true;
  }

  QList<Shared> shared;
};

}  // namespace platform
