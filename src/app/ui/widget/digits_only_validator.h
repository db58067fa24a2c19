#pragma once

#include <QValidator>

// Keeps the digits of whatever is typed or pasted and drops every other character, rather
// than refusing the whole input.
class DigitsOnlyValidator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override;
  static QString digitsOf(const QString& text);
};
