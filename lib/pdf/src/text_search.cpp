#include "text_search.h"

#include "match_lines.h"
#include "text_line_order.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace pdf {

namespace {

// The code point at `i`, and `i` moved past it.
char32_t searchNext(const QString& text, qsizetype& i) {
  const QChar c = text[i++];
  if (c.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate()) return QChar::surrogateToUcs4(c, text[i++]);
  return c.unicode();
}

// The code point that ends just before `i`, or 0 at the start.
char32_t searchPrevious(const QString& text, qsizetype i) {
  if (i == 0) return 0;
  const QChar c = text[i - 1];
  if (c.isLowSurrogate() && i > 1 && text[i - 2].isHighSurrogate()) return QChar::surrogateToUcs4(text[i - 2], c);
  return c.unicode();
}

bool isMark(char32_t c) { return (U_GET_GC_MASK(UChar32(c)) & U_GC_M_MASK) != 0; }

// Format characters drawn nowhere, or only shaping their neighbours: a user can neither see nor type them.
bool isInvisible(char32_t c) {
  return c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x200B || c == 0x200C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// A private-use character: an icon of a symbol font (a telephone before a number, a house before an
// address) or a glyph its font gave no meaning, which a user cannot type; a phrase runs on past it.
bool isPrivateUse(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFD); }

// What a keyboard types for a typographic quote, prime or dash, or 0.
char16_t asciiForm(char32_t c) {
  switch (c) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x2035:
    case 0xFF07: return u'\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
    case 0x2036:
    case 0xFF02: return u'"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
    case 0xFE58:
    case 0xFE63:
    case 0xFF0D: return u'-';
    default: return 0;
  }
}

// A control character that is no white space: nothing a page shows.
bool isControl(char32_t c) { return ((c < 0x20 || (c >= 0x7F && c <= 0x9F)) && !QChar::isSpace(c)); }

// A dotless i or j under an accent (as TeX draws "ï") reads as the letter with its dot.
char16_t dottedForm(const QString& text, char32_t c, qsizetype next) {
  if ((c != 0x131 && c != 0x237) || next >= text.size()) return 0;
  const char32_t mark = searchNext(text, next);
  return u_getCombiningClass(UChar32(mark)) == 230 ? (c == 0x131 ? u'i' : u'j') : 0;
}

bool isBreakHyphen(char32_t c) { return c == u'-' || c == 0x2010 || c == 0x2011 || c == 0x00AD; }

// Where the next line's word goes on when the hyphen at `at` splits a word over a line end (a letter before it,
// only spaces and one line end after it, then a letter), or -1.
qsizetype hyphenatedLineEnd(const QString& text, qsizetype at) {
  const char32_t before = searchPrevious(text, at);
  if (!u_isalpha(UChar32(before)) && !isMark(before)) return -1;
  qsizetype i = at + 1;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i == text.size() || text[i] != u'\n') return -1;
  ++i;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  qsizetype after = i;
  return i < text.size() && u_isalpha(UChar32(searchNext(text, after))) ? i : -1;
}

// Whether `c` belongs to writing that puts no space between its words, or is punctuation of it: a line end between
// two such characters stands for nothing. Hangul does space its words, but is as often broken inside a word at a line
// end; the line end is taken away there too, as white space typed in a search matches none as well.
bool isUnspacedScript(char32_t c) {
  const auto code = UChar32(c);
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(code, &status);
  if (U_SUCCESS(status) && (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
                            script == USCRIPT_HANGUL || script == USCRIPT_BOPOMOFO))
    return true;
  // Their marks and punctuation ("。", "「", "ー") are shared by the scripts, or are full-width forms.
  return uscript_hasScript(code, USCRIPT_HAN) || uscript_hasScript(code, USCRIPT_KATAKANA) ||
         uscript_hasScript(code, USCRIPT_HANGUL) ||
         u_getIntPropertyValue(code, UCHAR_EAST_ASIAN_WIDTH) == U_EA_FULLWIDTH;
}

// Where the text goes on when the line end at `at` stands between two characters of writing without spaces (a line
// of Japanese wrapped at the column's edge), white space around it aside, or -1. `spaces` gets how many stand before
// it.
qsizetype unspacedLineEnd(const QString& text, qsizetype at, qsizetype& spaces) {
  qsizetype start = at;
  while (start > 0 && (text[start - 1] == u' ' || text[start - 1] == u'\t')) --start;
  if (!isUnspacedScript(searchPrevious(text, start))) return -1;
  qsizetype i = at + 1;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  qsizetype after = i;
  if (i == text.size() || !isUnspacedScript(searchNext(text, after))) return -1;
  spaces = at - start;
  return i;
}

// Whether white space between `before` and `after` stands for nothing: both are of writing without spaces between its
// words (Hangul aside, which spaces them), where a justified line spreads its glyphs and the gaps read as spaces.
bool isUnspacedGap(char32_t before, char32_t after) {
  auto unspaced = [](char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    return c >= 0x2E80 && isUnspacedScript(c) && uscript_getScript(UChar32(c), &status) != USCRIPT_HANGUL;
  };
  return unspaced(before) && unspaced(after);
}

// Where the run of white space from `i` ends, a line end not taken.
qsizetype gapEnd(const QString& text, qsizetype i) {
  while (i < text.size() && text[i] != u'\n' && text[i].isSpace()) ++i;
  return i;
}

// Whether the gap from `from` to `to` stands between the full stops of a spaced ellipsis, ". . .", which reads as
// "..." does.
bool isEllipsisGap(const QString& text, qsizetype from, qsizetype to) {
  return from > 0 && text[from - 1] == u'.' && to > from && to < text.size() && text[to] == u'.';
}

// Whether `text` is its own folded form: plain ASCII with no hyphen at a line end and no spaced ellipsis (most pages
// of most documents). Each character is looked at a bounded number of times, however the spaces run.
bool isFolded(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i].unicode() >= 0x80 || isControl(text[i].unicode()) ||
        (text[i] == u'-' && hyphenatedLineEnd(text, i) >= 0) ||
        (text[i] == u'.' && isEllipsisGap(text, i + 1, gapEnd(text, i + 1))))
      return false;
  return true;
}

// Marks after one base in canonical order, as decomposition alone leaves them in the order written.
void orderMarks(QString& text, std::vector<qsizetype>* origin) {
  const std::vector<qsizetype> order = canonicalMarkOrder(text);
  if (order.empty()) return;
  const QString before = text;
  const std::vector<qsizetype> originBefore = origin ? *origin : std::vector<qsizetype>();
  for (qsizetype i = 0; i < text.size(); ++i) {
    text[i] = before[order[size_t(i)]];
    if (origin) (*origin)[size_t(i)] = originBefore[size_t(order[size_t(i)])];
  }
}

// The pattern of one folded word: a hyphen after a letter or digit in it may be one that a line end took away.
QString wordPattern(const QString& word) {
  QString pattern;
  qsizetype from = 0;
  for (qsizetype i = 1; i < word.size(); ++i) {
    if (word[i] != u'-') continue;
    const char32_t before = searchPrevious(word, i);
    if (!u_isalnum(UChar32(before)) && !isMark(before)) continue;
    pattern += QRegularExpression::escape(word.mid(from, i - from)) + QStringLiteral("-?");
    from = i + 1;
  }
  return pattern + QRegularExpression::escape(word.mid(from));
}

// `text` in the folded form the search compares; `origin`, when not null, gets for each UTF-16 unit of the result the
// index in `text` of the character it comes from (left empty when the text is its own folded form).
QString folded(const QString& text, std::vector<qsizetype>* origin = nullptr) {
  if (origin) origin->clear();
  if (isFolded(text)) return text;
  QString out;
  out.reserve(text.size());
  if (origin) origin->reserve(size_t(text.size()));
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* decompose = unorm2_getNFKDInstance(&status);
  if (U_FAILURE(status)) decompose = nullptr;
  bool marks = false;
  auto put = [&](QChar c, qsizetype at) {
    out += c;
    if (origin) origin->push_back(at);
    marks = marks || c.unicode() >= 0x300;
  };
  // Most of a page is ASCII letters and single spaces between words: they go as they are, a run at a time.
  auto plain = [&](qsizetype k) {
    const char16_t c = text[k].unicode();
    if (c >= 0x80 || c == u'-' || c < 0x20 || c == 0x7F) return false;
    return (c != u' ' && c != u'\t') ||
           (k > 0 && text[k - 1].unicode() < 0x80 && text[k - 1] != u'.' && !text[k - 1].isSpace());
  };
  for (qsizetype i = 0; i < text.size();) {
    if (plain(i)) {
      const qsizetype from = i;
      while (i < text.size() && plain(i)) ++i;
      out.append(text.constData() + from, i - from);
      if (origin) {
        const size_t at = origin->size();
        origin->resize(at + size_t(i - from));
        std::iota(origin->begin() + qsizetype(at), origin->end(), from);
      }
      continue;
    }
    // The spaces before such a line end went out already, one unit each: they are taken back.
    qsizetype spaces = 0;
    if (text[i] == u'\n')
      if (const qsizetype next = unspacedLineEnd(text, i, spaces); next >= 0) {
        out.chop(spaces);
        if (origin) origin->resize(origin->size() - size_t(spaces));
        i = next;
        continue;
      }
    // A run of white space at once: dropped inside a spaced ellipsis or between characters of writing without
    // spaces, else each a plain space.
    if (const qsizetype end = gapEnd(text, i); end > i) {
      qsizetype next = end;
      if (!isEllipsisGap(text, i, end) &&
          !(end < text.size() && isUnspacedGap(searchPrevious(text, i), searchNext(text, next))))
        for (qsizetype k = i; k < end; ++k) put(QChar(u' '), k);
      i = end;
      continue;
    }
    const qsizetype at = i;
    const char32_t c = searchNext(text, i);
    if (isBreakHyphen(c))
      if (const qsizetype next = hyphenatedLineEnd(text, at); next >= 0) {
        i = next;
        continue;
      }
    if (isControl(c) || isInvisible(c) || isPrivateUse(c)) continue;
    if (c < 0x80) put(QChar(char16_t(c)), at);
    else if (const char16_t dotted = dottedForm(text, c, i)) put(QChar(dotted), at);
    else if (const char16_t ascii = asciiForm(c)) put(QChar(ascii), at);
    else {
      UChar parts[32];
      UErrorCode partStatus = U_ZERO_ERROR;
      const int32_t length = decompose ? unorm2_getDecomposition(decompose, UChar32(c), parts, 32, &partStatus) : -1;
      // A spacing accent decomposes to a space and a mark; it stays one character, not two words.
      if (U_SUCCESS(partStatus) && length > 0 && std::find(parts, parts + length, u' ') == parts + length)
        for (int32_t k = 0; k < length; ++k) {
          if (const char16_t ascii = asciiForm(parts[k])) put(QChar(ascii), at);
          else put(QChar(parts[k]), at);
        }
      else
        for (qsizetype k = at; k < i; ++k) put(text[k], at);
    }
  }
  if (marks) orderMarks(out, origin);
  return out;
}

// The case-folded code points of `text` in its folded form, sorted, each once. Marks, white space and hyphens are
// left out: a line's layout joins drawn accents to their letters as marks, and a pattern's hyphen may be left out.
// A dotless i or j stands for both itself and the dotted letter, which the layout or the folding may make of it.
// Each character is folded on its own, once however often it is drawn: what folding takes from its neighbours (a
// hyphen or a space it leaves out, a dotless i it dots) only takes characters away, or is counted here.
std::vector<char32_t> foldedCharacters(const QString& text) {
  std::vector<char32_t> distinct;
  for (qsizetype i = 0; i < text.size();) distinct.push_back(searchNext(text, i));
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<char32_t> out;
  for (const char32_t d : distinct) {
    if (d == 0x131 || d == 0x237) out.push_back(d == 0x131 ? u'i' : u'j');
    if (QChar::isSurrogate(d)) {
      out.push_back(d);
      continue;
    }
    const QString plain = folded(QString::fromUcs4(&d, 1));
    for (qsizetype i = 0; i < plain.size();) {
      const char32_t c = searchNext(plain, i);
      if (!QChar::isSpace(c) && c != u'-' && !isMark(c))
        out.push_back(char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT)));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

TextSearch::TextSearch(const QString& text) {
  needed_ = foldedCharacters(text);
  const QStringList words = folded(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QStringList patterns;
  for (const QString& word : words) patterns << wordPattern(word);
  empty_ = words.isEmpty();
  // A match does not end on a letter whose marks it leaves out: "cafe" is not "café".
  pattern_ = QRegularExpression(patterns.join(QStringLiteral("\\s*")) + QStringLiteral("(?!\\p{M})"),
                                QRegularExpression::CaseInsensitiveOption);
}

bool TextSearch::isEmpty() const { return empty_; }

bool TextSearch::mayOccurIn(const QString& drawn) const {
  if (empty_) return false;
  // Printable ASCII, most of most pages, is its own folded form but for its case: a table, not a sort.
  std::array<bool, 128> ascii{};
  QString rest;
  for (const QChar c : drawn) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F) ascii[u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u] = true;
    else rest += c;
  }
  const std::vector<char32_t> there = foldedCharacters(rest);
  return std::all_of(needed_.begin(), needed_.end(), [&](char32_t c) {
    return (c < 0x80 && ascii[c]) || std::binary_search(there.begin(), there.end(), c);
  });
}

std::vector<std::pair<qsizetype, qsizetype>> TextSearch::spans(const QString& pageText) const {
  std::vector<std::pair<qsizetype, qsizetype>> found;
  if (empty_) return found;
  std::vector<qsizetype> origin;
  const QString text = folded(pageText, &origin);
  for (QRegularExpressionMatchIterator it = pattern_.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    // The characters of the page the match was folded from: marks put in order may have moved their origins.
    qsizetype from = match.capturedStart(), to = match.capturedEnd();
    if (!origin.empty() && from < to) {
      from = pageText.size();
      to = 0;
      for (qsizetype k = match.capturedStart(); k < match.capturedEnd(); ++k) {
        const qsizetype at = origin[size_t(k)];
        from = std::min(from, at);
        to = std::max(to, at + (pageText[at].isHighSurrogate() ? 2 : 1));
      }
    }
    found.emplace_back(from, to);
  }
  return found;
}

QList<QRectF> TextSearch::rectangles(const QString& pageText, const QList<QRectF>& boxes,
                                     std::pair<qsizetype, qsizetype> span) {
  const auto [from, to] = span;
  QList<QRectF> glyphs;
  glyphs.reserve(std::max<qsizetype>(std::min(to, boxes.size()) - from, 0));
  for (qsizetype i = from; i < to && i < boxes.size(); ++i)
    if (boxes[i].isNull()) glyphs << QRectF();
    else if (!pageText[i].isSpace()) glyphs << boxes[i];
  return matchLines(glyphs);
}

}  // namespace pdf
