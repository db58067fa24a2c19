#include "content_lexer.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// The number a lone operand reads as.
double lexedNumber(const std::string& word) {
  const std::string data = word + " x";  // the lexer reads it in place
  pdf::ContentLexer lexer(data);
  std::string_view op;
  std::vector<pdf::ContentOperand> operands;
  EXPECT_TRUE(lexer.next(op, operands));
  EXPECT_EQ(op, "x");
  if (operands.size() != 1 || operands[0].kind != pdf::ContentOperand::Kind::number) {
    ADD_FAILURE() << "not one number: " << word;
    return std::nan("");
  }
  return operands[0].number;
}

// What from_chars reads, as the lexer has always read numbers: a leading "+" skipped, nothing
// readable or nothing finite as 0.
double fromChars(const std::string& word) {
  const char* from = word.data() + (!word.empty() && word[0] == '+' ? 1 : 0);
  double value = 0;
  if (std::from_chars(from, word.data() + word.size(), value).ec != std::errc() || !std::isfinite(value)) value = 0;
  return value;
}

// Every number reads to the very double from_chars gives, bit for bit (the sign of a zero too),
// whether the short decimals' quick way reads it or from_chars itself.
TEST(PdfContentLexer, NumbersReadAsFromCharsReadsThem) {
  std::vector<std::string> words{"0",
                                 "-0",
                                 "-0.0",
                                 "12",
                                 "+7",
                                 "-.5",
                                 "5.",
                                 ".",
                                 "-",
                                 "+",
                                 "--5",
                                 "1.2.3",
                                 "0.000001",
                                 "0.1",
                                 "-2.675",
                                 "1e5",
                                 "3.14159265358979",
                                 "123456789012345",
                                 "1234567890123456",
                                 "99999999999999.9",
                                 "0.123456789012345",
                                 "000000000000000001",
                                 "612.0000000000001"};
  // Coordinates as writers print them, and long decimals past the quick way's 15 digits.
  std::mt19937_64 random(20261217);
  for (int i = 0; i < 20000; ++i) {
    const long long whole = std::uniform_int_distribution<long long>(-100000, 100000)(random);
    const int places = int(random() % 18);
    std::string word = std::to_string(whole);
    if (places > 0) {
      word += '.';
      for (int k = 0; k < places; ++k) word += char('0' + random() % 10);
    }
    words.push_back(word);
  }
  for (const std::string& word : words)
    ASSERT_EQ(std::bit_cast<uint64_t>(lexedNumber(word)), std::bit_cast<uint64_t>(fromChars(word))) << word;
}

}  // namespace
