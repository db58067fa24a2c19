#include "text_line_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <numeric>

namespace pdf {

namespace {

// The code point at `i`, and `i` moved past it.
char32_t lineNext(const QString& text, qsizetype& i) {
  const QChar c = text[i++];
  if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate()) return QChar::surrogateToUcs4(c, text[i++]);
  return c.unicode();
}

char32_t lineFirst(const QString& text) {
  qsizetype i = 0;
  return text.isEmpty() ? 0 : lineNext(text, i);
}

// Characters that only mean something with the one before them: marks, joiners, variation
// selectors, emoji modifiers and tags.
bool lineJoinsPrevious(char32_t c) {
  // No mark stands before U+0300: most text is passed over without asking ICU.
  if (c < 0x300) return false;
  const auto type = u_charType(UChar32(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// The direction class that stands for a whole piece: its first character that has one of its own.
UCharDirection lineClass(const QString& text) {
  UCharDirection first = U_OTHER_NEUTRAL;
  bool seen = false;
  for (qsizetype i = 0; i < text.size();) {
    const char32_t c = lineNext(text, i);
    const UCharDirection d = u_charDirection(UChar32(c));
    if (d != U_DIR_NON_SPACING_MARK && d != U_BOUNDARY_NEUTRAL) return d;
    if (!seen) first = d;
    seen = true;
  }
  return first;
}

// One character of the same class, for the algorithm to order pieces by; explicit embeddings in
// drawn text mean nothing visual and count as neutral.
UChar lineStandIn(UCharDirection d) {
  switch (d) {
    case U_LEFT_TO_RIGHT: return u'a';
    case U_RIGHT_TO_LEFT: return 0x05D0;
    case U_RIGHT_TO_LEFT_ARABIC: return 0x0627;
    case U_EUROPEAN_NUMBER: return u'1';
    case U_ARABIC_NUMBER: return 0x0661;
    case U_EUROPEAN_NUMBER_SEPARATOR: return u'+';
    case U_EUROPEAN_NUMBER_TERMINATOR: return u'$';
    case U_COMMON_NUMBER_SEPARATOR: return u',';
    case U_WHITE_SPACE_NEUTRAL:
    case U_BLOCK_SEPARATOR: return u' ';
    case U_SEGMENT_SEPARATOR: return u'\t';
    case U_DIR_NON_SPACING_MARK: return 0x0300;
    case U_BOUNDARY_NEUTRAL: return 0x200B;
    default: return u'!';
  }
}

// Whether a character may be right to left or an Arabic digit: all such stand in the blocks of those scripts, their
// presentation forms and the right-to-left mark (one past the Basic Multilingual Plane is taken for one).
bool lineMayTurn(char16_t c) {
  return (c >= 0x0590 && c < 0x0900) || c == 0x200F || (c >= 0xFB1D && c < 0xFE00) || (c >= 0xFE70 && c < 0xFF00) ||
         (c >= 0xD800 && c < 0xE000);
}

bool lineRightToLeft(UCharDirection d) { return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC; }

// Writes a piece into the line's text and boxes from `at`, its box cut in equal parts, one per character, from the
// side it reads from; where it ends.
qsizetype lineAppend(QChar* text, QRectF* boxes, qsizetype at, const LinePiece& piece, bool rightToLeft) {
  const QChar* from = piece.text.constData();
  const qsizetype size = piece.text.size();
  // Most pieces are a character or two: copied by hand rather than through a call.
  qsizetype characters = 0;
  for (qsizetype i = 0; i < size; ++i) {
    text[at + i] = from[i];
    characters += !from[i].isLowSurrogate();
  }
  const double width = piece.box.width() / double(std::max<qsizetype>(characters, 1));
  qsizetype k = 0;
  for (qsizetype i = 0; i < size; ++i) {
    if (i > 0 && !from[i].isLowSurrogate()) ++k;
    const double left = rightToLeft ? piece.box.right() - double(k + 1) * width : piece.box.left() + double(k) * width;
    boxes[at + i] = QRectF(left, piece.box.top(), width, piece.box.height());
  }
  return at + size;
}

// Gives the digits of each word (pieces between white space) that has left-to-right letters and no right-to-left ones
// the class of its letters, and the number signs ("%", "$", "°") that go with them. Separators between them then fall
// between letters and follow them; those at the word's edge stay neutral, and go with the text beside them as before.
void lineKeepLeftToRightWords(const std::vector<UCharDirection>& classes, std::u16string& standIns) {
  const char16_t letter = lineStandIn(U_LEFT_TO_RIGHT);
  for (size_t from = 0; from < classes.size();) {
    size_t to = from;
    bool left = false, right = false;
    for (; to < classes.size() && classes[to] != U_WHITE_SPACE_NEUTRAL && classes[to] != U_SEGMENT_SEPARATOR &&
           classes[to] != U_BLOCK_SEPARATOR;
         ++to) {
      left = left || classes[to] == U_LEFT_TO_RIGHT;
      right = right || lineRightToLeft(classes[to]) || classes[to] == U_ARABIC_NUMBER;
    }
    if (left && !right) {
      for (size_t k = from; k < to; ++k)
        if (classes[k] == U_EUROPEAN_NUMBER) standIns[k] = letter;
      // A sign next to a number, or to a sign next to one, either side.
      auto sign = [&](size_t k, size_t beside) {
        if (classes[k] == U_EUROPEAN_NUMBER_TERMINATOR && standIns[beside] == letter &&
            (classes[beside] == U_EUROPEAN_NUMBER || classes[beside] == U_EUROPEAN_NUMBER_TERMINATOR))
          standIns[k] = letter;
      };
      for (size_t k = from + 1; k < to; ++k) sign(k, k - 1);
      for (size_t k = to - 1; k > from; --k) sign(k - 1, k);
    }
    from = std::max(to, from + 1);
  }
}

// On a left-to-right line, a row of numbers standing to the right of right-to-left text, up to left-to-right text or
// the line's end, takes the class of letters. No line laid out by the bidirectional algorithm stands so (it draws
// numbers that follow right-to-left text to that text's left), but a table laid left to right does: "السرعة 40 50 60"
// reads as it stands, where the algorithm's levels would give the numbers to the text before them, in reverse. A
// single number there is left to the algorithm: it is most often the number of a right-to-left line whose left end
// is left-to-right text, a line the first strong character takes for left to right.
void lineKeepNumberRowsAfterRightToLeft(const std::vector<UCharDirection>& classes, std::u16string& standIns) {
  const char16_t letter = lineStandIn(U_LEFT_TO_RIGHT);
  auto space = [&](size_t k) { return classes[k] == U_WHITE_SPACE_NEUTRAL; };
  auto inNumber = [&](size_t k) {
    return classes[k] == U_EUROPEAN_NUMBER || classes[k] == U_COMMON_NUMBER_SEPARATOR ||
           classes[k] == U_EUROPEAN_NUMBER_SEPARATOR || classes[k] == U_EUROPEAN_NUMBER_TERMINATOR;
  };
  // Whether [from, to) is white space and two or more numbers, each with a digit.
  auto numberRow = [&](size_t from, size_t to) {
    int numbers = 0;
    bool digit = false;
    for (size_t k = from; k <= to; ++k) {
      if (k == to || space(k)) {
        numbers += digit;
        digit = false;
      } else if (!inNumber(k)) {
        return false;
      } else {
        digit = digit || classes[k] == U_EUROPEAN_NUMBER;
      }
    }
    return numbers >= 2;
  };
  bool afterRightToLeft = false;
  size_t from = 0;
  for (size_t k = 0; k <= classes.size(); ++k) {
    const bool end = k == classes.size();
    const bool left = !end && (classes[k] == U_LEFT_TO_RIGHT || standIns[k] == letter);
    if (!end && !left && !lineRightToLeft(classes[k]) && classes[k] != U_ARABIC_NUMBER) continue;
    if (afterRightToLeft && (end || left) && numberRow(from, k))
      for (size_t n = from; n < k; ++n)
        if (classes[n] == U_EUROPEAN_NUMBER) standIns[n] = letter;
    afterRightToLeft = !end && !left;
    from = k + 1;
  }
}

}  // namespace

bool joinsPreviousPiece(const QString& previous, const QString& text) {
  return lineJoinsPrevious(lineFirst(text)) || (!previous.isEmpty() && previous.back() == QChar(0x200D));
}

LogicalLine logicalLine(std::vector<LinePiece> pieces) {
  // Whatever joins the piece before it stays with it, whichever way the line runs; gathered in
  // place, so that a long line is held once.
  std::vector<LinePiece>& whole = pieces;
  size_t kept = 0;
  qsizetype units = 0;
  for (LinePiece& p : pieces) {
    if (p.text.isEmpty()) continue;
    units += p.text.size();
    if (kept > 0 && joinsPreviousPiece(whole[kept - 1].text, p.text)) {
      whole[kept - 1].text += p.text;
      whole[kept - 1].box = whole[kept - 1].box.united(p.box);
      continue;
    }
    if (&whole[kept] != &p) whole[kept] = std::move(p);
    ++kept;
  }
  whole.resize(kept);

  // Text of no right-to-left script and no Arabic digit reads as it stands: its classes are not looked up.
  const bool oneWay = std::none_of(whole.begin(), whole.end(), [](const LinePiece& p) {
    return std::any_of(p.text.cbegin(), p.text.cend(), [](QChar c) { return lineMayTurn(c.unicode()); });
  });
  std::vector<UCharDirection> classes;
  std::vector<int32_t> order;
  if (!oneWay) {
    classes.resize(whole.size());
    std::u16string standIns(whole.size(), u' ');
    bool mixed = false;
    UBiDiLevel paragraph = UBIDI_DEFAULT_LTR;
    for (size_t i = 0; i < whole.size(); ++i) {
      classes[i] = lineClass(whole[i].text);
      standIns[i] = lineStandIn(classes[i]);
      mixed = mixed || lineRightToLeft(classes[i]) || classes[i] == U_ARABIC_NUMBER;
      if (paragraph == UBIDI_DEFAULT_LTR && (classes[i] == U_LEFT_TO_RIGHT || lineRightToLeft(classes[i])))
        paragraph = lineRightToLeft(classes[i]) ? 1 : 0;
    }

    // A word of left-to-right letters keeps its digits, wherever it stands: "2R", a margin label at the end of a
    // right-to-left line, reads whole, where the algorithm would give the digit to the right-to-left text before it.
    if (mixed) lineKeepLeftToRightWords(classes, standIns);
    if (mixed && paragraph == 0) lineKeepNumberRowsAfterRightToLeft(classes, standIns);

    // Left-to-right text alone reads as it stands.
    order.resize(whole.size());
    std::iota(order.begin(), order.end(), 0);
    if (mixed) {
      UErrorCode error = U_ZERO_ERROR;
      const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_openSized(int32_t(whole.size()), 0, &error),
                                                                &ubidi_close);
      // The pieces stand in visual order. Reordering by the levels the algorithm gives them as they
      // stand undoes the reordering that drew them: the levels of a run and of its reversal agree
      // (a number after Latin stays with it, Arabic digits stay within their phrase), where the
      // algorithm's own inverse modes split such runs. The paragraph runs the way of the first
      // strong character.
      if (U_SUCCESS(error))
        ubidi_setPara(bidi.get(), standIns.data(), int32_t(standIns.size()), paragraph, nullptr, &error);
      const int32_t runs = U_SUCCESS(error) ? ubidi_countRuns(bidi.get(), &error) : 0;
      if (U_SUCCESS(error)) {
        order.clear();
        for (int32_t r = 0; r < runs; ++r) {
          int32_t start = 0, length = 0;
          if (ubidi_getVisualRun(bidi.get(), r, &start, &length) == UBIDI_RTL)
            for (int32_t i = start + length - 1; i >= start; --i) order.push_back(i);
          else
            for (int32_t i = start; i < start + length; ++i) order.push_back(i);
        }
      }
      // A line the algorithm cannot take reads as it stands.
      if (U_FAILURE(error) || order.size() != whole.size()) {
        order.resize(whole.size());
        std::iota(order.begin(), order.end(), 0);
      }
    }
  }

  // Sized once and written in place: a line of a million glyphs is not appended to a piece at a time.
  LogicalLine line;
  if (units > 0) {
    line.text.resize(units);
    line.boxes.resize(units);
    QChar* text = line.text.data();
    QRectF* boxes = line.boxes.data();
    qsizetype at = 0;
    for (size_t k = 0; k < whole.size(); ++k) {
      const size_t i = oneWay ? k : size_t(order[k]);
      at = lineAppend(text, boxes, at, whole[i], !oneWay && lineRightToLeft(classes[i]));
    }
    Q_ASSERT(at == units);
  }
  orderCombiningMarks(line.text, &line.boxes);
  return line;
}

std::vector<qsizetype> canonicalMarkOrder(const QString& text) {
  // No mark comes before U+0300: most text is passed over without asking ICU.
  auto combining = [&](qsizetype i) {
    const QChar c = text[i];
    return c.unicode() < 0x300 || c.isSurrogate() ? 0 : int(u_getCombiningClass(UChar32(c.unicode())));
  };
  std::vector<qsizetype> order;
  for (qsizetype from = 0; from < text.size(); ++from) {
    if (combining(from) == 0) continue;
    qsizetype to = from;
    while (to < text.size() && combining(to) > 0) ++to;
    if (to - from > 1) {
      std::vector<qsizetype> run(size_t(to - from));
      std::iota(run.begin(), run.end(), from);
      std::stable_sort(run.begin(), run.end(), [&](qsizetype a, qsizetype b) { return combining(a) < combining(b); });
      if (!std::is_sorted(run.begin(), run.end())) {
        if (order.empty()) {
          order.resize(size_t(text.size()));
          std::iota(order.begin(), order.end(), 0);
        }
        std::copy(run.begin(), run.end(), order.begin() + from);
      }
    }
    from = to;
  }
  return order;
}

void orderCombiningMarks(QString& text, QList<QRectF>* boxes) {
  const std::vector<qsizetype> order = canonicalMarkOrder(text);
  if (order.empty()) return;
  const QString before = text;
  const QList<QRectF> boxesBefore = boxes ? *boxes : QList<QRectF>();
  for (qsizetype i = 0; i < text.size(); ++i) {
    text[i] = before[order[size_t(i)]];
    if (boxes) (*boxes)[i] = boxesBefore[order[size_t(i)]];
  }
}

}  // namespace pdf
