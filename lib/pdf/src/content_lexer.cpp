#include "content_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace pdf {

namespace {

bool lexerSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool lexerDelimiter(char c) {
  switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%': return true;
    default: return false;
  }
}
bool lexerRegular(char c) { return !lexerSpace(c) && !lexerDelimiter(c); }

int lexerHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(c | 0x20);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Most numbers of a content stream are short decimals, read here without from_chars and exactly as
// it reads them: an integer of at most 15 digits and a power of ten are both exact in a double, so
// their quotient is the decimal's nearest double. False for anything else.
bool lexerShortDecimal(std::string_view s, double& out) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++i;
  uint64_t mantissa = 0;
  int digits = 0, fraction = -1;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && fraction < 0) {
      fraction = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++digits > 15) return false;
    mantissa = mantissa * 10 + uint64_t(c - '0');
    if (fraction >= 0) ++fraction;
  }
  if (digits == 0) return false;
  double value = double(mantissa);
  if (fraction > 0) value /= kTens[fraction];
  out = negative ? -value : value;
  return true;
}

}  // namespace

ContentLexer::ContentLexer(std::string_view data) : data_(data) {}

void ContentLexer::skipSpace() {
  while (at_ < data_.size()) {
    if (lexerSpace(data_[at_])) {
      ++at_;
    } else if (data_[at_] == '%') {
      while (at_ < data_.size() && data_[at_] != '\n' && data_[at_] != '\r') ++at_;
    } else {
      return;
    }
  }
}

std::string_view ContentLexer::word() {
  const size_t from = at_;
  while (at_ < data_.size() && lexerRegular(data_[at_])) ++at_;
  return data_.substr(from, at_ - from);
}

void ContentLexer::literalString(std::string& out) {
  int depth = 1;
  for (++at_; at_ < data_.size(); ++at_) {
    char c = data_[at_];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) {
        ++at_;
        return;
      }
    } else if (c == '\\' && at_ + 1 < data_.size()) {
      c = data_[++at_];
      switch (c) {
        case 'n': out += '\n'; continue;
        case 'r': out += '\r'; continue;
        case 't': out += '\t'; continue;
        case 'b': out += '\b'; continue;
        case 'f': out += '\f'; continue;
        case '\r':
          if (at_ + 1 < data_.size() && data_[at_ + 1] == '\n') ++at_;
          continue;
        case '\n': continue;
        default: break;
      }
      if (c >= '0' && c <= '7') {
        int value = 0;
        for (int i = 0; i < 3 && at_ < data_.size() && data_[at_] >= '0' && data_[at_] <= '7'; ++i, ++at_)
          value = value * 8 + (data_[at_] - '0');
        --at_;
        out += char(value);
        continue;
      }
    }
    out += c;
  }
}

void ContentLexer::hexString(std::string& out) {
  int value = 0, nibbles = 0;
  for (++at_; at_ < data_.size() && data_[at_] != '>'; ++at_) {
    const int digit = lexerHex(data_[at_]);
    if (digit < 0) continue;
    value = value * 16 + digit;
    if (++nibbles % 2 == 0) {
      out += char(value);
      value = 0;
    }
  }
  if (nibbles % 2) out += char(value * 16);
  ++at_;
}

// A dictionary's source text, "<<" to its matching ">>", strings inside read past whole.
void ContentLexer::dictionary(std::string& out) {
  const size_t from = at_;
  int depth = 0;
  std::string ignored;
  while (at_ < data_.size()) {
    if (data_.compare(at_, 2, "<<") == 0) {
      ++depth;
      at_ += 2;
    } else if (data_.compare(at_, 2, ">>") == 0) {
      at_ += 2;
      if (--depth == 0) break;
    } else if (data_[at_] == '(') {
      literalString(ignored);
    } else if (data_[at_] == '<') {
      hexString(ignored);
    } else {
      ++at_;
    }
  }
  out.assign(data_.substr(from, at_ - from));
}

// BI, its dictionary, ID, one white-space byte, the data, then EI standing alone.
void ContentLexer::skipInlineImage() {
  const size_t id = data_.find("ID", at_);
  if (id == std::string_view::npos) {
    at_ = data_.size();
    return;
  }
  for (at_ = id + 3; at_ + 1 < data_.size(); ++at_)
    if (data_[at_] == 'E' && data_[at_ + 1] == 'I' && lexerSpace(data_[at_ - 1]) &&
        (at_ + 2 == data_.size() || !lexerRegular(data_[at_ + 2]))) {
      at_ += 2;
      return;
    }
  at_ = data_.size();
}

bool ContentLexer::operand(ContentOperand& out) {
  if (data_[at_] != '[') return scalar(out);
  array(out);
  return true;
}

// One operand other than an array at `at_`; false when what stands there is an operator.
bool ContentLexer::scalar(ContentOperand& out) {
  const char c = data_[at_];
  out.text.clear();
  out.items.clear();
  if (c == '(') {
    out.kind = ContentOperand::Kind::string;
    literalString(out.text);
  } else if (c == '<' && at_ + 1 < data_.size() && data_[at_ + 1] == '<') {
    out.kind = ContentOperand::Kind::dictionary;
    dictionary(out.text);
  } else if (c == '<') {
    out.kind = ContentOperand::Kind::string;
    hexString(out.text);
  } else if (c == '/') {
    out.kind = ContentOperand::Kind::name;
    ++at_;
    out.text = '/';
    out.text += word();
  } else if (c == ']' || c == '{' || c == '}' || c == ')' || c == '>') {
    ++at_;
    out.kind = ContentOperand::Kind::other;
  } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
    const std::string_view number = word();
    out.kind = ContentOperand::Kind::number;
    const char* from = number.data() + (!number.empty() && number[0] == '+' ? 1 : 0);
    if (lexerShortDecimal({from, size_t(number.data() + number.size() - from)}, out.number)) return true;
    // "-nan" and "-inf" read as numbers to from_chars; to a page they are none.
    if (std::from_chars(from, number.data() + number.size(), out.number).ec != std::errc() ||
        !std::isfinite(out.number))
      out.number = 0;
  } else {
    const size_t from = at_;
    const std::string_view w = word();
    if (w == "true" || w == "false" || w == "null") {
      out.kind = ContentOperand::Kind::other;
      return true;
    }
    at_ = from;
    return false;
  }
  return true;
}

// The array at `at_` ("[") to its matching "]" or the end of the data. `open` holds the arrays
// being filled, innermost last; only the innermost grows, so the pointers to the outer ones stay
// good. Arrays past the depth limit are only counted, so that their brackets still pair.
void ContentLexer::array(ContentOperand& out) {
  out = ContentOperand{ContentOperand::Kind::array, 0, {}, std::move(spare_)};
  spare_.clear();
  std::vector<ContentOperand*> open{&out};
  size_t unkept = 0;
  for (++at_, skipSpace(); at_ < data_.size() && !open.empty(); skipSpace()) {
    const char c = data_[at_];
    if (c == ']') {
      ++at_;
      if (unkept > 0) --unkept;
      else open.pop_back();
      continue;
    }
    std::vector<ContentOperand>& items = open.back()->items;
    const bool keep = unkept == 0 && items.size() < kMaxArrayItems;
    if (unkept == 0 && !keep) limitReached_ = "an array longer than 262,144 items was cut there";
    if (c == '[') {
      ++at_;
      if (keep && open.size() < kMaxArrayDepth) {
        open.push_back(&items.emplace_back(ContentOperand{ContentOperand::Kind::array, 0, {}, {}}));
      } else {
        if (open.size() >= kMaxArrayDepth) limitReached_ = "arrays nested deeper than 32 levels were read as nothing";
        ++unkept;
      }
      continue;
    }
    ContentOperand item;
    if (!scalar(item)) {
      // An operator inside an array means nothing.
      if (word().empty()) ++at_;
    } else if (keep) {
      items.push_back(std::move(item));
    }
  }
}

bool ContentLexer::next(std::string_view& op, std::vector<ContentOperand>& operands) {
  // The longest array's items are kept for the next: a page of a hundred thousand glyphs to each
  // TJ would otherwise grow every one of them afresh.
  for (ContentOperand& o : operands)
    if (o.kind == ContentOperand::Kind::array && o.items.capacity() > spare_.capacity()) {
      o.items.clear();
      spare_.swap(o.items);
    }
  operands.clear();
  for (skipSpace(); at_ < data_.size(); skipSpace()) {
    ContentOperand o;
    if (operand(o)) {
      // Operands without an operator, past any operator's need, are dropped as they come.
      if (operands.size() < 64) operands.push_back(std::move(o));
      continue;
    }
    op = word();
    if (op.empty()) {
      ++at_;
      continue;
    }
    if (op == "BI") {
      skipInlineImage();
      operands.clear();
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace pdf
