#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pdf {

// An operand of a content stream operator: a number, a string's bytes, a name ("/F1"), an array
// of operands, a dictionary's source text, or anything else (true, false, null).
struct ContentOperand {
  enum class Kind { number, string, name, array, dictionary, other } kind = Kind::other;
  double number = 0;
  std::string text;
  std::vector<ContentOperand> items;
};

// Splits a content stream into operators and their operands, without building objects for them:
// a page of glyphs drawn one by one holds more tokens than anything else in a document. Inline
// images are skipped whole. Nothing the data holds deepens the call stack: arrays are read with a
// stack of their own, and past kMaxArrayDepth or kMaxArrayItems what they hold is read as nothing.
class ContentLexer {
 public:
  static constexpr size_t kMaxArrayDepth = 32;
  // Far past a line of glyphs kerned one by one; an array of numbers as long as a stream may be
  // would otherwise take gigabytes of operands.
  static constexpr size_t kMaxArrayItems = 262'144;

  explicit ContentLexer(std::string_view data);

  // The next operator and its operands; false at the end of the data.
  bool next(std::string_view& op, std::vector<ContentOperand>& operands);
  // The limit that made part of the data read as nothing, a phrase for the user such as "arrays
  // nested deeper than 32 levels were read as nothing"; empty while every operand was kept.
  std::string_view limitReached() const { return limitReached_; }

 private:
  void skipSpace();
  bool operand(ContentOperand& out);
  bool scalar(ContentOperand& out);
  void array(ContentOperand& out);
  void literalString(std::string& out);
  void hexString(std::string& out);
  void dictionary(std::string& out);
  void skipInlineImage();
  std::string_view word();

  std::string_view data_;
  size_t at_ = 0;
  std::string_view limitReached_;
  // Room for an array's items, taken back from the operands of the operator before.
  std::vector<ContentOperand> spare_;
};

}  // namespace pdf
