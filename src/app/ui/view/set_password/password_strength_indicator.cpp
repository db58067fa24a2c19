/*
 * Judges a password by four counted rules and draws the outcome as a bar and four coloured lines.
 * New text enters through setPassword, which runs check, stores the result in rules_, recolours
 * the lines through showRules, asks for a repaint of the bar and emits the verdict. The order of
 * the rules in check, ruleText, lines_ and dots_ must agree, because showRules pairs them by
 * index.
 */
#include "app/ui/view/set_password/password_strength_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/style/edge_alignment.h"

namespace {
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kGrey(0x9E, 0x9E, 0x9E);
constexpr int kBarHeight = 24;

// The dot before a rule line, in the line's colour.
class RuleDot : public QWidget {
 public:
  RuleDot() { setFixedSize(8, 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawEllipse(QRectF(rect()));
  }
};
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
    // Digits are tested first, so a digit is not counted as special; letters, spaces and marks are
    // not either. "Abc123!" has length 7, 1 capital, 3 digits and 1 special character and meets
    // all four rules; "Abc 123" lacks the special one.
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
    // Any other number also gets the text of the last rule.
    default: return QStringLiteral("%1 Special character").arg(kMinSpecial);
  }
}

PasswordStrengthIndicator::PasswordStrengthIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("passwordStrength"));
  setFixedSize(sizeHint());
  auto* column = new QVBoxLayout(this);
  // The top margin keeps free the strip in which paintEvent draws the bar; the lines share the
  // height below it.
  column->setContentsMargins(2, kBarHeight, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < 4; ++i) {
    auto* dot = new RuleDot;
    // A plain label draws in its text's own direction, so "1 Uppercase letter" keeps its number
    // in front in a right-to-left page too.
    auto* line = new QLabel(ruleText(i));
    line->setObjectName(QStringLiteral("ruleLine"));
    line->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(line, 1);
    column->addLayout(row, 1);
    dots_.append(dot);
    lines_.append(line);
  }
  alignLines();
  showRules();
}

void PasswordStrengthIndicator::setPassword(const QString& password) {
  // Must be set before showRules, which reads it. It stays set, so clearing the field afterwards
  // shows red lines, not grey ones.
  changed_ = true;
  rules_ = check(password);
  showRules();
  update();
  emit strengthChanged(std::all_of(rules_.begin(), rules_.end(), [](bool met) { return met; }));
}

void PasswordStrengthIndicator::showRules() {
  for (int i = 0; i < lines_.size(); ++i) {
    // Grey has to be decided first: rules_ starts out all false and would otherwise show as red
    // before anything is typed.
    const QColor color = !changed_ ? kGrey : rules_[size_t(i)] ? kGreen : kRed;
    QPalette palette = lines_[i]->palette();
    palette.setColor(QPalette::WindowText, color);
    lines_[i]->setPalette(palette);
    // RuleDot paints with the WindowText colour of its palette, so the line's palette colours the
    // dot too.
    dots_[i]->setPalette(palette);
  }
}

void PasswordStrengthIndicator::alignLines() {
  // At the leading edge of the page, whatever the direction of the line's own text.
  for (QLabel* line : lines_) line->setAlignment(leadingEdge(*this) | Qt::AlignVCenter);
}

void PasswordStrengthIndicator::changeEvent(QEvent* event) {
  // The alignment is worked out when alignLines runs, so a flipped direction needs another run.
  if (event->type() == QEvent::LayoutDirectionChange) alignLines();
  QWidget::changeEvent(event);
}

void PasswordStrengthIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int met = int(std::count(rules_.begin(), rules_.end(), true));

  // The bar: one green segment per rule met, from the leading edge, grey for the rest.
  const qreal gap = 6;
  // Four segments have three gaps between them: a width of 400 gives (400 - 18) / 4 = 95.5 for
  // each.
  const qreal segment = (width() - 3 * gap) / 4;
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 4; ++i) {
    const qreal x = i * (segment + gap);
    // The bar shows how many rules are met, not which: with two met, the first two segments are
    // green whichever rules they are.
    painter.setBrush(changed_ && i < met ? kGreen : kGrey);
    // Right to left the position is mirrored: at a width of 400 the first segment starts at 400 -
    // 0 - 95.5 = 304.5.
    painter.drawRoundedRect(QRectF(isRightToLeft() ? width() - x - segment : x, 4, segment, 6), 3, 3);
  }
}
