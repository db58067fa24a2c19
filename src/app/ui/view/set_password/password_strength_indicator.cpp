#include "app/ui/view/set_password/password_strength_indicator.h"

#include <QPainter>
#include <algorithm>

namespace {
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kGrey(0x9E, 0x9E, 0x9E);
}  // namespace

PasswordStrengthIndicator::Rules PasswordStrengthIndicator::check(const QString& password) {
  int length = 0;
  int upper = 0;
  int numeric = 0;
  int special = 0;
  // By code point, so a character outside the basic plane counts once.
  for (const char32_t c : password.toUcs4()) {
    ++length;
    if (QChar::isUpper(c)) ++upper;
    if (QChar::isDigit(c)) ++numeric;
    else if (!QChar::isLetter(c) && !QChar::isSpace(c) && !QChar::isMark(c)) ++special;
  }
  return {length >= kMinLength, upper >= kMinUppercase, numeric >= kMinNumeric, special >= kMinSpecial};
}

bool PasswordStrengthIndicator::isStrong(const QString& password) {
  const Rules rules = check(password);
  return std::all_of(rules.begin(), rules.end(), [](bool met) { return met; });
}

QString PasswordStrengthIndicator::ruleText(int rule) {
  switch (rule) {
    case 0: return QStringLiteral("At least %1 character").arg(kMinLength);
    case 1: return QStringLiteral("%1 Uppercase letter").arg(kMinUppercase);
    case 2: return QStringLiteral("%1 Numeric character").arg(kMinNumeric);
    default: return QStringLiteral("%1 Special character").arg(kMinSpecial);
  }
}

PasswordStrengthIndicator::PasswordStrengthIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("passwordStrength"));
  setFixedSize(sizeHint());
}

void PasswordStrengthIndicator::setPassword(const QString& password) {
  changed_ = true;
  rules_ = check(password);
  update();
  emit strengthChanged(std::all_of(rules_.begin(), rules_.end(), [](bool met) { return met; }));
}

void PasswordStrengthIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int met = int(std::count(rules_.begin(), rules_.end(), true));

  // The bar: one green segment per rule met, grey for the rest.
  const qreal gap = 6;
  const qreal segment = (width() - 3 * gap) / 4;
  for (int i = 0; i < 4; ++i) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(changed_ && i < met ? kGreen : kGrey);
    painter.drawRoundedRect(QRectF(i * (segment + gap), 4, segment, 6), 3, 3);
  }

  const qreal lineHeight = (height() - 24) / 4.0;
  for (int i = 0; i < 4; ++i) {
    const QColor color = !changed_ ? kGrey : rules_[size_t(i)] ? kGreen : kRed;
    const qreal y = 24 + i * lineHeight;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(6, y + lineHeight / 2), 4, 4);
    painter.setPen(color);
    painter.drawText(QRectF(18, y, width() - 18, lineHeight), Qt::AlignVCenter | Qt::AlignLeading, ruleText(i));
  }
}
