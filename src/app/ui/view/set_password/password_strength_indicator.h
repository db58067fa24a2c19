#pragma once

#include <array>

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// The strength rules of a new password, shown as a bar of four segments above the four rule
// lines: grey until the first change, then green for a rule met and red for one broken. The bar
// fills from the leading edge; each line's dot stands at the leading edge.
class PasswordStrengthIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinLength = 6;
  static constexpr int kMinUppercase = 1;
  static constexpr int kMinNumeric = 3;
  static constexpr int kMinSpecial = 1;

  // Length, upper-case letters, numeric characters, special characters.
  using Rules = std::array<bool, 4>;
  static Rules check(const QString& password);
  static bool isStrong(const QString& password);
  // "At least 6 character", "1 Uppercase letter", "3 Numeric character", "1 Special character".
  static QString ruleText(int rule);

  explicit PasswordStrengthIndicator(QWidget* parent = nullptr);

  // Checks a new value of the field; emits strengthChanged with whether all rules hold.
  void setPassword(const QString& password);
  bool changed() const { return changed_; }
  const Rules& rules() const { return rules_; }
  // The four rule lines, in rule order.
  const QList<QLabel*>& ruleLines() const { return lines_; }

  QSize sizeHint() const override { return {400, 150}; }

 signals:
  void strengthChanged(bool strong);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showRules();
  void alignLines();

  Rules rules_{};
  bool changed_ = false;
  QList<QLabel*> lines_;
  QList<QWidget*> dots_;
};
