#pragma once

#include "model/sample_view.h"

class AppBar;
class QLabel;
class QToolButton;
class ReportRowsView;

namespace reactive {
class StatusPanel;
}

// What the power-usage screens' states share: the screen, made at its first build, with its app
// bar and its report panel (status, title, card/grid toggle and rows), whose texts follow a change
// of language or direction.
class UsageReportState : public SampleViewState {
  Q_OBJECT

 public:
  QWidget* build() override;
  void retranslate();

 protected:
  // Makes the screen: sets root_ and the parts below.
  virtual void make() = 0;

  QWidget* root_ = nullptr;
  AppBar* appBar_ = nullptr;
  reactive::StatusPanel* status_ = nullptr;
  QLabel* title_ = nullptr;
  QToolButton* toggle_ = nullptr;
  ReportRowsView* rows_ = nullptr;
};
