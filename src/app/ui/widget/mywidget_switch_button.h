#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

// An on/off switch: a rounded track with a round thumb, in the accent colour while on (the
// palette's primary colour unless one is set); the thumb sits at the trailing edge while on.
// A user's flip emits clicked(bool); setChecked only shows a value.
class SwitchButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SwitchButton(QWidget* parent = nullptr);

  void setAccent(const QColor& accent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> accent_;
};
