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
// images are skipped whole.
class ContentLexer {
 public:
  explicit ContentLexer(std::string_view data);

  // The next operator and its operands; false at the end of the data.
  bool next(std::string_view& op, std::vector<ContentOperand>& operands);

 private:
  void skipSpace();
  bool operand(ContentOperand& out, int depth);
  void literalString(std::string& out);
  void hexString(std::string& out);
  void dictionary(std::string& out);
  void skipInlineImage();
  std::string_view word();

  std::string_view data_;
  size_t at_ = 0;
};

}  // namespace pdf
