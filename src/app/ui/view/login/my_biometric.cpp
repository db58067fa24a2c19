/*
 * Builds the offer as one centred column and turns a left click anywhere on it into the tapped
 * signal, leaving the scan itself to whoever is connected.
 */
#include "app/ui/view/login/my_biometric.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/ui/view/login/my_biometric_symbol.h"

namespace {

QFrame* divider() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  // A plain line is drawn in the foreground role's colour, so this role is what tints the divider.
  line->setForegroundRole(QPalette::Mid);
  return line;
}

}  // namespace

MyBiometric::MyBiometric(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myBiometric"));
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  text_ = new QLabel(QStringLiteral("or Biometric Login"));
  text_->setObjectName(QStringLiteral("biometricText"));

  auto* row = new QHBoxLayout;
  row->addWidget(divider(), 1);
  row->addWidget(text_);
  row->addWidget(divider(), 1);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addLayout(row);
  layout->addSpacing(10);
  layout->addWidget(new MyBiometricSymbol, 0, Qt::AlignHCenter);
  layout->addStretch();
}

QString MyBiometric::text() const { return text_->text(); }

void MyBiometric::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Qt sends the release to the widget that took the press even when the pointer has left it, so
  // this check lets the user drag off to cancel.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}
