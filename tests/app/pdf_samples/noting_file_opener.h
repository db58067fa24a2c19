#pragma once

#include <QString>
#include <QWidget>

#include "platform/fake_file_opener.h"
#include "reactive/snackbar.h"

// Notes what the window's snackbar said when the file was handed over.
class NotingFileOpener : public platform::FakeFileOpener {
 public:
  QCoro::Task<bool> open(QString path) override {
    const reactive::Snackbar* told = window ? reactive::Snackbar::current(window) : nullptr;
    toldAtOpen = told ? told->title() : QString();
    co_return co_await FakeFileOpener::open(path);
  }
  QWidget* window = nullptr;
  QString toldAtOpen;
};
