#pragma once

#include <QString>

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <string_view>
#include <vector>

namespace pdf {

// What reading text needs of a font: how many bytes a code takes, what each code stands for and
// how far it advances (in text space at size 1), and the height of its glyphs around the baseline.
struct ReaderFont {
  int codeBytes = 1;
  std::vector<QString> unicode;
  std::vector<float> widths;
  double ascent = 0.8;
  double descent = -0.2;

  // Reads a font dictionary; a font it cannot read reads as codes without text.
  static ReaderFont read(QPDFObjectHandle font);
  // The next code of `bytes` from `at` (advanced past it).
  uint32_t next(std::string_view bytes, size_t& at) const;
};

}  // namespace pdf
