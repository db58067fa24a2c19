#include "page_text_reader.h"

#include "content_lexer.h"
#include "qpdf_page.h"
#include "reader_font.h"
#include "reading_blocks.h"
#include "sorted_runs.h"

#include <QSizeF>
#include <QStringList>
#include "reader_matrix.h"

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace pdf {

// A glyph or a marked span as drawn, before it has a line. Its baseline runs `direction`
// quarter turns clockwise from left to right on the page; `baseline` is measured in that
// direction's frame (readerFrame).
struct ReaderPiece {
  LinePiece piece;
  double baseline = 0;
  double size = 0;
  int direction = 0;
};

namespace {

struct ReaderLine {
  double baseline = 0;
  double size = 0;
  // The cell between a table's gutters the line stands in.
  size_t cell = 0;
  // Its pieces, as their places among its block's pieces, which hold them until it is laid out: a
  // line of a million glyphs is not moved into memory of its own.
  std::vector<uint32_t> pieces;
};

// A line's pieces in an order of its own, looked at through their places.
struct ReaderLinePieces {
  std::span<ReaderPiece> all;
  const std::vector<uint32_t>& order;
  size_t size() const { return order.size(); }
  LinePiece& operator[](size_t i) const { return all[order[i]].piece; }
};

struct ReaderTextState {
  double charSpacing = 0;
  double wordSpacing = 0;
  double scale = 1;
  double leading = 0;
  double rise = 0;
  double size = 0;
  std::shared_ptr<const ReaderFont> font;
};

struct ReaderGraphics {
  ReaderMatrix ctm;
  ReaderTextState text;
};

ReaderMatrix readerMatrix(const std::vector<ContentOperand>& o) {
  double v[6] = {1, 0, 0, 1, 0, 0};
  for (size_t i = 0; i < 6 && i < o.size(); ++i)
    if (o[i].kind == ContentOperand::Kind::number) v[i] = o[i].number;
  return ReaderMatrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

double readerNumber(const std::vector<ContentOperand>& o, size_t i) {
  return i < o.size() && o[i].kind == ContentOperand::Kind::number ? o[i].number : 0;
}

// The way a piece's last letter runs: 1 right to left, -1 left to right, 0 none has a way (digits,
// punctuation).
signed char readerBidi(const QString& text) {
  for (qsizetype i = text.size(); i > 0; --i) {
    // In ASCII only the letters have a way, left to right: most text is read without a lookup.
    if (const char16_t c = text[i - 1].unicode(); c < 0x80) {
      if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return -1;
      continue;
    }
    const QChar::Direction d = text[i - 1].direction();
    if (d == QChar::DirR || d == QChar::DirAL) return 1;
    if (d == QChar::DirL) return -1;
  }
  return 0;
}

// How far from the page's origin, in points, a glyph may stand or reach: past any page, and far
// enough from overflow that the layout's sums and differences of such numbers stay finite.
constexpr double kReaderFar = 1e9;
// The matrices and glyph boxes a glyph is placed with stay under this, so that their products
// cannot overflow to infinity before kReaderFar is checked.
constexpr double kReaderLarge = 1e100;

// Whether every number is finite and no larger than `bound` (NaN is not).
bool readerWithin(std::initializer_list<double> values, double bound) {
  // A plain loop, which the compiler inlines into the loop over a string's glyphs.
  for (const double v : values)
    if (!(std::abs(v) <= bound)) return false;
  return true;
}

bool readerString(const std::vector<ContentOperand>& o, size_t i) {
  return i < o.size() && o[i].kind == ContentOperand::Kind::string;
}

// The nearest quarter turn (0 to 3, clockwise) of a baseline running along `run` in the page's
// top-left points; skewed text goes with the nearest.
int readerDirection(QPointF run) {
  if (std::abs(run.x()) >= std::abs(run.y())) return run.x() >= 0 ? 0 : 2;
  return run.y() > 0 ? 1 : 3;
}

// The page's top-left points turned so that text of `direction` runs left to right, its lines
// top to bottom; the frame of (4 - direction) % 4 turns back.
ReaderMatrix readerFrame(int direction) {
  switch (direction) {
    case 1: return ReaderMatrix(0, -1, 1, 0, 0, 0);
    case 2: return ReaderMatrix(-1, 0, 0, -1, 0, 0);
    case 3: return ReaderMatrix(0, 1, -1, 0, 0, 0);
    default: return ReaderMatrix();
  }
}

// How far down the lines of `direction` a point in the page's top-left points stands: its y in
// readerFrame(direction), without a matrix per glyph.
double readerAcross(int direction, QPointF p) {
  switch (direction) {
    case 1: return -p.x();
    case 2: return -p.y();
    case 3: return p.x();
    default: return p.y();
  }
}

// Where a box in the page's top-left points stands along the lines of `direction`: its left and
// right in readerFrame(direction).
std::pair<double, double> readerAlong(int direction, const QRectF& box) {
  switch (direction) {
    case 1: return {box.top(), box.bottom()};
    case 2: return {-box.right(), -box.left()};
    case 3: return {-box.bottom(), -box.top()};
    default: return {box.left(), box.right()};
  }
}

// How many operands an operator the reader acts on takes, by its letters alone (every operator
// of a page goes through here); as many as it has for the others.
size_t readerArity(std::string_view op) {
  if (op.size() == 2 && op[0] == 'T') {
    if (op[1] == 'm') return 6;
    if (op[1] == 'f' || op[1] == 'd' || op[1] == 'D') return 2;
    return 1;
  }
  if (op.size() == 2 && op[0] == 'c' && op[1] == 'm') return 6;
  if (op.size() == 1 && (op[0] == '"' || op[0] == '\'')) return op[0] == '"' ? 3 : 1;
  if (op.size() == 3 && op[2] == 'C' && op[0] == 'B') return op[1] == 'D' ? 2 : 1;
  if (op.size() == 2 && op[0] == 'D' && op[1] == 'o') return 1;
  return SIZE_MAX;
}

// The stream's decoded data added to `data` as it is decoded, held once rather than also in a
// buffer of qpdf's and a copy of that. Throws when it cannot be decoded.
void readerStreamData(QPDFObjectHandle stream, std::string& data) {
  Pl_String into("page text", nullptr, data);
  bool filtered = false;
  if (!stream.pipeStreamData(&into, &filtered, 0, qpdf_dl_generalized, true) || !filtered)
    throw std::runtime_error("the stream could not be decoded");
}

// Walks a content stream (and the forms it draws) and hands each glyph or span to `pieces`; what
// it skips or cuts short goes to `notes`, once each.
class ContentWalk {
 public:
  // `page` takes user space to the page's top-left points, where the page is `size`.
  ContentWalk(PageTextReader& reader, std::vector<ReaderPiece>& pieces, QStringList& notes, const ReaderMatrix& page,
              QSizeF size)
      : reader_(reader), pieces_(pieces), notes_(notes), size_(size) {
    state_.ctm = page;
  }

  void walk(QPDFPageObjectHelper page) {
    resources_ = page.getAttribute("/Resources", false);
    // The page's streams one after another, as if one; most pages have one, read as it is.
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    std::string data;
    if (contents.isStream()) {
      if (decoded(contents, data, "its contents could not be decoded")) walkData(data);
    } else if (contents.isArray()) {
      for (QPDFObjectHandle part : contents.aitems())
        if (part.isStream() && decoded(part, data, "part of its contents could not be decoded")) data += '\n';
      walkData(data);
    }
    flushMarks();
  }

  // Marks still waiting for a base stay with the glyph before them.
  void flushMarks() {
    for (ReaderPiece& mark : marks_) joinPrevious(std::move(mark));
    marks_.clear();
  }

 private:
  void note(const QString& why) {
    if (!notes_.contains(why)) notes_ << why;
  }

  // The stream's data added to `data`; false, with `why` noted and `data` as it was, when it
  // cannot be decoded.
  bool decoded(QPDFObjectHandle stream, std::string& data, const char* why) {
    const size_t before = data.size();
    try {
      readerStreamData(stream, data);
      return true;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      data.resize(before);
      note(QString::fromLatin1(why));
      return false;
    }
  }

  // An operator that fails on a broken object is skipped; the page reads on after it.
  void walkData(std::string_view data) {
    bytes_ += data.size();
    ContentLexer lexer(data);
    std::string_view op;
    while (!stopped_ && lexer.next(op, operands_)) {
      if (++operators_ > PageTextReader::kMaxOperators) {
        stopped_ = true;
        note(QStringLiteral("it was cut at the limit of 4,000,000 operators"));
        break;
      }
      try {
        operate(op);
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception&) {
        note(QStringLiteral("part of it could not be read"));
      }
    }
    if (!lexer.limitReached().empty())
      note(QString::fromLatin1(lexer.limitReached().data(), qsizetype(lexer.limitReached().size())));
  }

  void operate(std::string_view op) {
    auto& o = operands_;
    // An operator takes the operands just before it; any before those are left over from
    // something unreadable (an operator a writer made up) and mean nothing to it.
    if (o.size() > 1)
      if (const size_t n = readerArity(op); o.size() > n) o.erase(o.begin(), o.end() - std::ptrdiff_t(n));
    if (op.size() == 2 && op[0] == 'T') {
      switch (op[1]) {
        case 'f': return setFont();
        case 'd': return moveLine(readerNumber(o, 0), readerNumber(o, 1));
        case 'D': state_.text.leading = -readerNumber(o, 1); return moveLine(readerNumber(o, 0), readerNumber(o, 1));
        case 'm': lineMatrix_ = textMatrix_ = readerMatrix(o); return;
        case '*': return moveLine(0, -state_.text.leading);
        case 'j':
          if (readerString(o, 0)) show(o[0].text);
          return;
        case 'J':
          if (!o.empty() && o[0].kind == ContentOperand::Kind::array) showArray(o[0].items);
          return;
        case 'c': state_.text.charSpacing = readerNumber(o, 0); return;
        case 'w': state_.text.wordSpacing = readerNumber(o, 0); return;
        case 'z': state_.text.scale = readerNumber(o, 0) / 100; return;
        case 'L': state_.text.leading = readerNumber(o, 0); return;
        case 's': state_.text.rise = readerNumber(o, 0); return;
        default: return;
      }
    }
    if (op == "BT") {
      textMatrix_ = lineMatrix_ = ReaderMatrix();
    } else if (op == "q") {
      if (saved_.size() < 4096) saved_.push_back(state_);
    } else if (op == "Q") {
      if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
      }
    } else if (op == "cm") {
      state_.ctm = readerMatrix(o) * state_.ctm;
    } else if (op == "'") {
      moveLine(0, -state_.text.leading);
      if (readerString(o, 0)) show(o[0].text);
    } else if (op == "\"") {
      state_.text.wordSpacing = readerNumber(o, 0);
      state_.text.charSpacing = readerNumber(o, 1);
      moveLine(0, -state_.text.leading);
      if (readerString(o, 2)) show(o[2].text);
    } else if (op == "BDC" || op == "BMC") {
      beginMarked();
    } else if (op == "EMC") {
      endMarked();
    } else if (op == "Do") {
      drawForm();
    }
  }

  void moveLine(double x, double y) { textMatrix_ = lineMatrix_ = ReaderMatrix::fromTranslate(x, y) * lineMatrix_; }

  // The resource of `kind` (such as "/Font") that the name operand at `i` names; null if none.
  QPDFObjectHandle resource(const char* kind, size_t i) {
    if (i >= operands_.size() || operands_[i].kind != ContentOperand::Kind::name || !resources_.isDictionary())
      return QPDFObjectHandle::newNull();
    QPDFObjectHandle all = resources_.getKey(kind);
    return all.isDictionary() ? all.getKey(operands_[i].text) : QPDFObjectHandle::newNull();
  }

  void setFont() {
    state_.text.size = readerNumber(operands_, 1);
    state_.text.font = reader_.font(resource("/Font", 0));
  }

  void showArray(const std::vector<ContentOperand>& items) {
    for (const ContentOperand& item : items) {
      if (item.kind == ContentOperand::Kind::string) show(item.text);
      else if (item.kind == ContentOperand::Kind::number)
        // A vertical font's text moves down the page, unscaled.
        textMatrix_ =
            (state_.text.font && state_.text.font->vertical
                 ? ReaderMatrix::fromTranslate(0, -item.number / 1000 * state_.text.size)
                 : ReaderMatrix::fromTranslate(-item.number / 1000 * state_.text.size * state_.text.scale, 0)) *
            textMatrix_;
    }
  }

  void show(const std::string& bytes) {
    const ReaderTextState& t = state_.text;
    if (!t.font) return;
    const ReaderFont& font = *t.font;
    if (font.vertical) return showVertical(bytes);
    const ReaderMatrix toPage = textMatrix_ * state_.ctm;
    // The height of the text on the page, for lines and gaps.
    const double em = t.size * font.em;
    const double size = std::abs(em) * std::hypot(toPage.m21(), toPage.m22());
    // A matrix or a size that overflows (a scale of 1e308, NaN) places no glyph anywhere.
    const bool placed = readerWithin({toPage.m11(), toPage.m12(), toPage.m21(), toPage.m22(), toPage.dx(), toPage.dy(),
                                      t.size, t.scale, t.rise, size},
                                     kReaderLarge);
    const int direction = showDirection(toPage, font);
    // The glyph's height above and below its baseline in text space, which a font upside down in
    // its own matrix has the other way round.
    const double bottom = t.rise + (font.upsideDown ? -font.ascent : font.descent) * em;
    double x = 0;
    for (size_t at = 0; at < bytes.size() && !stopped_;) {
      const size_t from = at;
      const uint32_t code = font.next(bytes, at);
      const bool single = at - from == 1;
      const double width = font.width(code);
      QString text = font.text(code);
      const double advance = width * t.size;
      if (!text.isEmpty()) {
        if (pastLimits(text.size())) break;
        const QRectF glyph(x, bottom, advance * t.scale, (font.ascent - font.descent) * em);
        // The glyph's origin as toPage.map gives it, without a call per glyph.
        const QPointF origin(toPage.m11() * x + toPage.m21() * t.rise + toPage.dx(),
                             toPage.m12() * x + toPage.m22() * t.rise + toPage.dy());
        ReaderPiece p{{std::move(text), toPage.mapRect(glyph)}, readerAcross(direction, origin), size, direction};
        const QRectF& box = p.piece.box;
        // Only glyphs at a finite place on some page reach the layout, whose loops and sorts need
        // finite numbers.
        if (placed && readerWithin({x, glyph.width()}, kReaderLarge) &&
            readerWithin({box.left(), box.top(), box.right(), box.bottom(), p.baseline, size}, kReaderFar)) {
          if (onPage(box)) add(std::move(p), width == 0);
        } else if (!unplaced_) {
          unplaced_ = true;
          note(QStringLiteral("glyphs at positions that could not be read were skipped"));
        }
      }
      x += (advance + t.charSpacing + (single && code == 32 ? t.wordSpacing : 0)) * t.scale;
    }
    textMatrix_ = ReaderMatrix::fromTranslate(x, 0) * textMatrix_;
  }

  // The way a line of glyphs drawn with `toPage` runs. A glyph drawn as its mirror image (a
  // logo's reversed letter, a font's matrix flipped against its text matrix's) stands in the line
  // its upright side says, whichever way it advances.
  int showDirection(const ReaderMatrix& toPage, const ReaderFont& font) const {
    const ReaderTextState& t = state_.text;
    // User space to the page's top-left points turns y over, so upright glyphs have a negative
    // determinant there.
    const bool mirrored =
        ((toPage.m11() * toPage.m22() - toPage.m12() * toPage.m21() > 0) != (t.scale < 0)) != font.mirrored;
    if (!mirrored) return readerDirection(QPointF(toPage.m11(), toPage.m12()) * (t.size * t.scale < 0 ? -1 : 1));
    const QPointF up = QPointF(toPage.m21(), toPage.m22()) * (t.size < 0 ? -1 : 1) * (font.upsideDown ? -1 : 1);
    return readerDirection(QPointF(-up.y(), up.x()));
  }

  // A vertical font's glyphs stand one under another, each centred on its vertical origin; its lines
  // run down the page (the way of the text space's -y), so that they read top to bottom, right to
  // left, as a vertical page does.
  void showVertical(const std::string& bytes) {
    const ReaderTextState& t = state_.text;
    const ReaderFont& font = *t.font;
    const ReaderMatrix toPage = textMatrix_ * state_.ctm;
    const double size = std::abs(t.size) * std::hypot(toPage.m11(), toPage.m12());
    const bool placed = readerWithin(
        {toPage.m11(), toPage.m12(), toPage.m21(), toPage.m22(), toPage.dx(), toPage.dy(), t.size, size}, kReaderLarge);
    const int direction = readerDirection(QPointF(-toPage.m21(), -toPage.m22()) * (t.size < 0 ? -1 : 1));
    double y = 0;
    for (size_t at = 0; at < bytes.size() && !stopped_;) {
      const size_t from = at;
      const uint32_t code = font.next(bytes, at);
      const bool single = at - from == 1;
      const ReaderFont::VerticalMetric& metric = font.verticalMetric(code);
      const double width = font.width(code);
      const double advance = metric.advance * t.size;
      QString text = font.text(code);
      if (!text.isEmpty()) {
        if (pastLimits(text.size())) break;
        // The glyph from its vertical origin: the advance down, its width across.
        const double left = -(metric.ownOrigin ? metric.originX : width / 2) * t.size;
        const QRectF glyph(left, y + std::min(advance, 0.0), width * t.size, std::abs(advance));
        const QPointF origin(toPage.m21() * y + toPage.dx(), toPage.m22() * y + toPage.dy());
        ReaderPiece p{{std::move(text), toPage.mapRect(glyph)}, readerAcross(direction, origin), size, direction};
        const QRectF& box = p.piece.box;
        if (placed && readerWithin({y, glyph.width(), glyph.height()}, kReaderLarge) &&
            readerWithin({box.left(), box.top(), box.right(), box.bottom(), p.baseline, size}, kReaderFar)) {
          if (onPage(box)) add(std::move(p), metric.advance == 0);
        } else if (!unplaced_) {
          unplaced_ = true;
          note(QStringLiteral("glyphs at positions that could not be read were skipped"));
        }
      }
      y += advance + t.charSpacing + (single && code == 32 ? t.wordSpacing : 0);
    }
    textMatrix_ = ReaderMatrix::fromTranslate(0, y) * textMatrix_;
  }

  // Counts a glyph's text (or a span's, `glyph` false) against the page's limits; past one the page
  // reads no further. A map may give one code thousands of characters, each with its box.
  bool pastLimits(qsizetype units, bool glyph = true) {
    units_ += size_t(units);
    const bool pastGlyphs = glyph && ++glyphs_ > PageTextReader::kMaxGlyphs;
    if (!pastGlyphs && units_ <= PageTextReader::kMaxTextUnits) return false;
    return stop(pastGlyphs);
  }

  // Out of the way of the loop over a string's glyphs, which checks the limits at each.
  bool stop(bool pastGlyphs) {
    note(pastGlyphs ? QStringLiteral("it was cut at the limit of 1,000,000 glyphs")
                    : QStringLiteral("it was cut at the limit of 1,000,000 characters"));
    stopped_ = true;
    return true;
  }

  // A glyph joins the marked span it stands in, else stands as it is; a glyph that draws no
  // advance of its own (a mark) stays with the base it sits on: the one before it, or, where it
  // stands past that one, the one drawn next (as writers that draw each mark before its base do).
  // A mark that touches both goes with the one after it in a right-to-left run, else the one before.
  void add(ReaderPiece&& p, bool zeroWidth) {
    if (span_) {
      if (spanDrawn_) spanPiece_.piece.box = spanPiece_.piece.box.united(p.piece.box);
      else {
        spanPiece_.piece.box = p.piece.box;
        spanPiece_.baseline = p.baseline;
        spanPiece_.size = p.size;
        spanPiece_.direction = p.direction;
      }
      spanDrawn_ = true;
      return;
    }
    if (zeroWidth) {
      const double tolerance = 0.05 * p.size;
      const double at = readerAlong(p.direction, p.piece.box).first;
      // At the edge where the next glyph starts, a mark of a right-to-left run waits for it: shapers
      // draw such a run's marks before their bases.
      if (marks_.empty() && sameLine(p)) {
        const double end = readerAlong(p.direction, pieces_.back().piece.box).second;
        if (at <= end + tolerance && (at < end - tolerance || readerBidi(pieces_.back().piece.text) <= 0))
          return joinPrevious(std::move(p));
      }
      marks_.push_back(std::move(p));
      return;
    }
    if (!marks_.empty()) {
      const double tolerance = 0.05 * p.size;
      const auto [left, right] = readerAlong(p.direction, p.piece.box);
      QString before;
      for (ReaderPiece& mark : marks_) {
        const double at = readerAlong(mark.direction, mark.piece.box).first;
        if (mark.direction == p.direction && std::abs(mark.baseline - p.baseline) < 0.5 * std::max(p.size, mark.size) &&
            at >= left - tolerance && at <= right + tolerance) {
          // A letter or digit drawn without advance at the left edge of a left-to-right glyph is no mark: it
          // reads where it was drawn, before that glyph (the bar of "↦", a letter the font has no glyph for).
          if (at <= left + tolerance && !mark.piece.text.isEmpty() && mark.piece.text.front().isLetterOrNumber() &&
              readerBidi(p.piece.text) <= 0)
            before += mark.piece.text;
          else p.piece.text += mark.piece.text;
          p.piece.box = p.piece.box.united(mark.piece.box);
        } else {
          joinPrevious(std::move(mark));
        }
      }
      marks_.clear();
      if (!before.isEmpty()) p.piece.text.prepend(before);
    }
    if (sameLine(p) && joinsPreviousPiece(pieces_.back().piece.text, p.piece.text)) return joinPrevious(std::move(p));
    push(std::move(p));
  }

  // A page of many glyphs gets room at once for as many as the content walked so far can draw, a
  // byte each at least (within the glyph limit), rather than doubling: a vector of a million pieces
  // would be copied into fresh memory at each doubling.
  void push(ReaderPiece&& p) {
    if (pieces_.size() == pieces_.capacity() && pieces_.size() >= 65'536)
      pieces_.reserve(std::max(std::min(bytes_, PageTextReader::kMaxGlyphs + 1), pieces_.size() + 1));
    pieces_.push_back(std::move(p));
  }

  // Whether a glyph's box touches the page: what is drawn past its edges is not seen, and a string
  // of a million glyphs running off the page is not laid out. A page of no size keeps all.
  bool onPage(const QRectF& box) const {
    return !(size_.width() > 0 && size_.height() > 0) ||
           (box.right() >= 0 && box.left() <= size_.width() && box.bottom() >= 0 && box.top() <= size_.height());
  }

  bool sameLine(const ReaderPiece& p) const {
    return !pieces_.empty() && pieces_.back().direction == p.direction &&
           std::abs(pieces_.back().baseline - p.baseline) < 0.5 * std::max(p.size, pieces_.back().size);
  }

  void joinPrevious(ReaderPiece p) {
    if (!sameLine(p)) return push(std::move(p));
    pieces_.back().piece.text += p.piece.text;
    pieces_.back().piece.box = pieces_.back().piece.box.united(p.piece.box);
  }

  void beginMarked() {
    ++markedDepth_;
    if (span_ || operands_.size() < 2) return;
    QPDFObjectHandle properties = resource("/Properties", 1);
    if (operands_[1].kind == ContentOperand::Kind::dictionary) {
      try {
        properties = QPDFObjectHandle::parse(operands_[1].text);
      } catch (const std::runtime_error&) {
        return;
      }
    }
    if (!properties.isDictionary() || !properties.getKey("/ActualText").isString()) return;
    span_ = markedDepth_;
    spanDrawn_ = false;
    spanPiece_ = {};
    spanPiece_.piece.text = QString::fromStdString(properties.getKey("/ActualText").getUTF8Value());
  }

  void endMarked() {
    if (markedDepth_ == 0) return;
    if (span_ == markedDepth_) {
      flushMarks();
      span_ = 0;
      if (spanDrawn_ && !spanPiece_.piece.text.isEmpty() && !pastLimits(spanPiece_.piece.text.size(), false))
        push(std::move(spanPiece_));
    }
    --markedDepth_;
  }

  // The form's decoded data, decoded once a page while they fit kMaxFormBytes: a form drawn
  // thousands of times (a pattern of marks, a broken one drawn over and over) costs one decoding.
  // Null, noted once, for one that will not decode.
  std::shared_ptr<const std::string> formData(QPDFObjectHandle form) {
    const QPDFObjGen id = form.getObjGen();
    if (auto found = formData_.find(id); found != formData_.end()) return found->second;
    std::string data;
    std::shared_ptr<const std::string> read;
    if (decoded(form, data, "a form on it could not be decoded"))
      read = std::make_shared<const std::string>(std::move(data));
    const size_t bytes = read ? read->size() : 0;
    if (formBytes_ + bytes <= kMaxFormBytes) {
      formData_.emplace(id, read);
      formBytes_ += bytes;
    }
    return read;
  }

  void drawForm() {
    QPDFObjectHandle form = resource("/XObject", 0);
    if (!form.isStream() || !form.getDict().getKey("/Subtype").isNameAndEquals("/Form")) return;
    // A form drawn inside itself draws no more text: it would only draw the same again.
    if (forms_.contains(form.getObjGen())) return;
    if (forms_.size() >= size_t(PageTextReader::kMaxFormDepth)) {
      note(QStringLiteral("forms nested deeper than 8 levels were skipped"));
      return;
    }
    // What can fail is read before anything of the state changes.
    const std::shared_ptr<const std::string> data = formData(form);
    if (!data) return;
    QPDFObjectHandle dict = form.getDict();
    ReaderMatrix matrix;
    if (dict.getKey("/Matrix").isArray()) {
      std::vector<ContentOperand> values;
      for (QPDFObjectHandle v : dict.getKey("/Matrix").aitems())
        values.push_back({ContentOperand::Kind::number, v.isNumber() ? v.getNumericValue() : 0, {}, {}});
      matrix = readerMatrix(values);
    }
    QPDFObjectHandle formResources = dict.getKey("/Resources");
    const ReaderGraphics outer = state_;
    const ReaderMatrix outerText = textMatrix_, outerLine = lineMatrix_;
    QPDFObjectHandle outerResources = resources_;
    const std::vector<ContentOperand> outerOperands = std::move(operands_);
    const size_t outerSaved = saved_.size();
    state_.ctm = matrix * state_.ctm;
    if (formResources.isDictionary()) resources_ = formResources;
    forms_.insert(form.getObjGen());
    walkData(*data);
    forms_.erase(form.getObjGen());
    state_ = outer;
    saved_.resize(std::min(saved_.size(), outerSaved));
    textMatrix_ = outerText;
    lineMatrix_ = outerLine;
    resources_ = outerResources;
    operands_ = outerOperands;
  }

  PageTextReader& reader_;
  std::vector<ReaderPiece>& pieces_;
  QStringList& notes_;
  const QSizeF size_;
  QPDFObjectHandle resources_;
  std::vector<ContentOperand> operands_;
  ReaderGraphics state_;
  std::vector<ReaderGraphics> saved_;
  ReaderMatrix textMatrix_, lineMatrix_;
  std::set<QPDFObjGen> forms_;
  static constexpr size_t kMaxFormBytes = 16 * 1024 * 1024;
  std::map<QPDFObjGen, std::shared_ptr<const std::string>> formData_;
  size_t formBytes_ = 0;
  long operators_ = 0;
  size_t glyphs_ = 0;
  size_t units_ = 0;
  // The bytes of content walked, the page's and its forms' each time drawn.
  size_t bytes_ = 0;
  bool stopped_ = false;
  bool unplaced_ = false;
  int markedDepth_ = 0;
  int span_ = 0;
  bool spanDrawn_ = false;
  ReaderPiece spanPiece_;
  // Marks drawn past the glyph before them, until the glyph they sit on is drawn.
  std::vector<ReaderPiece> marks_;
};

bool readerBlank(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// A drawn space that a kern takes back (the next glyph drawn over most of it, as XeTeX draws a
// zero-width non-joiner) is no gap between words.
bool readerTakenBack(const ReaderLinePieces& pieces, size_t i) {
  const LinePiece& space = pieces[i];
  if (!readerBlank(space.text) || space.box.width() <= 0) return false;
  for (const size_t j : {i - 1, i + 1}) {
    if (j >= pieces.size() || readerBlank(pieces[j].text)) continue;
    const double overlap =
        std::min(space.box.right(), pieces[j].box.right()) - std::max(space.box.left(), pieces[j].box.left());
    if (overlap > 0.5 * space.box.width()) return true;
  }
  return false;
}

// The combining mark a spacing accent stands for, or 0: TeX draws an accented letter as the
// accent over the letter.
char16_t readerCombining(const QString& text) {
  if (text.size() != 1) return 0;
  switch (text[0].unicode()) {
    case 0x0060: return 0x0300;
    case 0x00B4: return 0x0301;
    case 0x02C6: return 0x0302;
    case 0x02DC: return 0x0303;
    case 0x00AF: return 0x0304;
    case 0x02D8: return 0x0306;
    case 0x02D9: return 0x0307;
    case 0x00A8: return 0x0308;
    case 0x02DA: return 0x030A;
    case 0x02DD: return 0x030B;
    case 0x02C7: return 0x030C;
    case 0x00B8: return 0x0327;
    case 0x02DB: return 0x0328;
    default: return 0;
  }
}

// Accents drawn over a letter of the line join it as the letter they make ("e" and "´" read
// "é"); an accent that stands apart stays as drawn.
void readerJoinAccents(const ReaderLinePieces& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const char16_t mark = readerCombining(pieces[i].text);
    if (!mark || pieces[i].box.width() <= 0) continue;
    size_t best = i;
    double most = 0.5 * pieces[i].box.width();
    for (const size_t j : {i - 1, i + 1}) {
      if (j >= pieces.size() || pieces[j].text.isEmpty() || !pieces[j].text.back().isLetter()) continue;
      const double overlap =
          std::min(pieces[i].box.right(), pieces[j].box.right()) - std::max(pieces[i].box.left(), pieces[j].box.left());
      if (overlap > most) {
        best = j;
        most = overlap;
      }
    }
    if (best == i) continue;
    QString& base = pieces[best].text;
    // A dotless i under an accent is an i.
    if (base.back() == QChar(0x0131)) base.back() = QLatin1Char('i');
    base = (base + QChar(mark)).normalized(QString::NormalizationForm_C);
    // Left empty, so that the pieces keep their places beside their sizes.
    pieces[i].text.clear();
  }
}

// Whether `piece` draws `kept`, the glyph kept before it in the line, again over itself a little
// aside (a shadow, a bold made by drawing twice, a glyph stacked on its copies): it then reads once.
bool readerRedraws(const LinePiece& kept, const LinePiece& piece) {
  const QRectF &a = kept.box, &b = piece.box;
  // Over it (most glyphs stand clear of the one before), aside by less than a third of the glyph,
  // or a tenth of its height for a narrow one.
  return a.right() > b.left() && b.width() > 0 && a.left() > b.left() - std::max(0.3 * b.width(), 0.1 * b.height()) &&
         std::abs(a.width() - b.width()) < 0.3 * b.width() && std::abs(a.top() - b.top()) < 0.3 * b.height() &&
         kept.text == piece.text;
}

// `more` added to the end of `text`; moved, not copied, into an empty one (a page that is one long
// line holds it once).
void readerAppend(LogicalLine& text, LogicalLine&& more) {
  if (text.text.isEmpty() && text.boxes.isEmpty()) {
    text = std::move(more);
    return;
  }
  text.text += more.text;
  text.boxes += more.boxes;
}

// Pieces of one block of one direction, their boxes in its frame, gather into lines by their
// baselines (readerSpaceLine then lays out each). The block's pieces are those of `glyphs`, which stay
// in `pieces` until then.
std::vector<ReaderLine> readerLines(std::span<ReaderPiece> pieces, const std::vector<size_t>& glyphs,
                                    const std::vector<double>& gutters) {
  std::vector<ReaderLine> lines;
  // Each glyph's line, and how many each line takes, so that its pieces are held once, in a
  // vector of their number.
  std::vector<uint32_t> lineOf(glyphs.size());
  std::vector<size_t> counts;
  size_t current = 0, looks = 0;
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const ReaderPiece& p = pieces[glyphs[k]];
    const double middle = p.piece.box.center().x();
    // The gutters come in order across the block.
    const size_t cell = size_t(std::lower_bound(gutters.begin(), gutters.end(), middle) - gutters.begin());
    // A glyph many times larger or smaller than a line's (a watermark's letter over lines of text)
    // joins it only on the smaller glyphs' measure; one of three fifths to four fifths of the line's
    // size (a footnote's mark, raised by up to half the line's size, not a ruby's or music's smaller
    // annotations) on the larger's.
    auto fits = [&](const ReaderLine& line) {
      const double big = std::max(line.size, p.size), small = std::min(line.size, p.size);
      const double reach = big > 3 * small                           ? 0.4 * small
                           : small < 0.8 * big && small >= 0.6 * big ? 0.5 * big
                                                                     : 0.4 * big;
      // At most, not under: glyphs of no size (a matrix that scales to nothing) on one baseline are one line.
      return line.cell == cell && std::abs(line.baseline - p.baseline) <= reach;
    };
    if (lines.empty() || !fits(lines[current])) {
      current = lines.size();
      // A page of scattered glyphs is not searched line by line for each of them, nor one of
      // glyphs drawn by turns on a few hundred lines past a few looks for each glyph.
      if (lines.size() < 2000 && looks < 16 * glyphs.size() + 4'000'000) {
        looks += lines.size();
        for (size_t i = 0; i < lines.size(); ++i)
          if (fits(lines[i])) current = i;
      }
      if (current == lines.size()) {
        lines.push_back({p.baseline, p.size, cell, {}});
        counts.push_back(0);
      }
    }
    // A line stands on the baseline of its largest glyphs, not on a superscript drawn first.
    if (p.size > lines[current].size * 1.05) lines[current].baseline = p.baseline;
    lines[current].size = std::max(lines[current].size, p.size);
    lineOf[k] = uint32_t(current);
    ++counts[current];
  }
  for (size_t i = 0; i < lines.size(); ++i) lines[i].pieces.reserve(counts[i]);
  // The pieces of a page are bounded far below 2^32.
  for (size_t k = 0; k < glyphs.size(); ++k) lines[lineOf[k]].pieces.push_back(uint32_t(glyphs[k]));
  std::vector<uint32_t>().swap(lineOf);
  // A table's rows read across, cell after cell.
  std::stable_sort(lines.begin(), lines.end(), [](const ReaderLine& a, const ReaderLine& b) {
    return a.baseline < b.baseline - 0.4 * std::max(a.size, b.size) ||
           (a.baseline < b.baseline + 0.4 * std::max(a.size, b.size) && a.cell < b.cell);
  });
  return lines;
}

// Pieces laid out at a time where a line allows it (readerSpaceLine).
constexpr size_t kReaderStretch = 4096;

// A line's pieces stand left to right, with a space where a gap is wider than a letter's spacing
// at the size of the glyphs on either side and none was drawn; the line as it reads (logicalLine).
LogicalLine readerSpaceLine(std::span<ReaderPiece> pieces, ReaderLine& line) {
  std::vector<uint32_t>& order = line.pieces;
  // Mostly drawn left to right already.
  sortRuns(order, [&](uint32_t a, uint32_t b) { return pieces[a].piece.box.left() < pieces[b].piece.box.left(); });
  const ReaderLinePieces sorted{pieces, order};
  auto sizes = [&](size_t i) { return pieces[order[i]].size; };
  readerJoinAccents(sorted);
  // What each piece is to the spaced line, a byte each rather than bits, as a line is read piece by piece.
  enum : unsigned char { kTakenBack = 1, kKept = 2, kGapBefore = 4 };
  std::vector<unsigned char> state(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) state[i] = readerTakenBack(sorted, i) ? kTakenBack : 0;
  // The gaps to space, counted first, so that the spaced line is sized once.
  size_t kept = 0, spaces = 0;
  for (size_t i = 0, before = SIZE_MAX; i < sorted.size(); ++i) {
    if (state[i] == kTakenBack || sorted[i].text.isEmpty()) continue;
    if (before != SIZE_MAX && readerRedraws(sorted[before], sorted[i])) {
      sorted[i].text.clear();
      continue;
    }
    bool gap = false;
    if (before != SIZE_MAX) {
      const LinePiece &a = sorted[before], &b = sorted[i];
      gap = b.box.left() - a.box.right() > 0.15 * std::min(sizes(before), sizes(i)) && !a.text.back().isSpace() &&
            !b.text.front().isSpace();
    }
    state[i] = gap ? kKept | kGapBefore : kKept;
    spaces += gap;
    ++kept;
    before = i;
  }
  // Text of no right-to-left script and no Arabic digit (all of which stand from U+0590 on) reads
  // as it stands, so the same a stretch at a time, cut where no piece joins the one before it: a
  // line of a million glyphs is not held again as pieces with a space between each two.
  const bool oneWay = std::all_of(order.begin(), order.end(), [&](uint32_t k) {
    const QString& text = pieces[k].piece.text;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x0590; });
  });
  const size_t stretch = oneWay ? kReaderStretch : SIZE_MAX;
  LogicalLine read;
  std::vector<LinePiece> spaced;
  spaced.reserve(oneWay ? std::min(kept + spaces, 2 * kReaderStretch) : kept + spaces);
  auto put = [&](LinePiece&& piece) {
    if (spaced.size() >= stretch && !joinsPreviousPiece(spaced.back().text, piece.text)) {
      readerAppend(read, logicalLine(std::move(spaced)));
      spaced.clear();
      spaced.reserve(2 * stretch);
    }
    spaced.push_back(std::move(piece));
  };
  QRectF before;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (!(state[i] & kKept)) continue;
    if (state[i] & kGapBefore)
      put({QStringLiteral(" "),
           QRectF(before.right(), before.top(), sorted[i].box.left() - before.right(), before.height())});
    before = sorted[i].box;
    put(std::move(sorted[i]));
  }
  std::vector<uint32_t>().swap(line.pieces);
  readerAppend(read, logicalLine(std::move(spaced)));
  return read;
}

}  // namespace

PageTextReader::PageTextReader() = default;
PageTextReader::~PageTextReader() = default;

std::shared_ptr<const ReaderFont> PageTextReader::font(QPDFObjectHandle dictionary) {
  const QPDFObjGen id = dictionary.getObjGen();
  if (id.isIndirect())
    if (auto found = fonts_.find(id); found != fonts_.end()) {
      found->second.page = pages_;
      return found->second.font;
    }
  auto font = std::make_shared<const ReaderFont>(ReaderFont::read(dictionary));
  if (!id.isIndirect()) return font;
  const size_t bytes = font->bytes();
  // Past the bound the fonts used longest ago go, but none the page being read uses.
  while (fontBytes_ + bytes > kFontBytes) {
    auto oldest = fonts_.end();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (it->second.page < pages_ && (oldest == fonts_.end() || it->second.page < oldest->second.page)) oldest = it;
    if (oldest == fonts_.end()) break;
    fontBytes_ -= oldest->second.bytes;
    fonts_.erase(oldest);
  }
  fonts_.emplace(id, CachedFont{font, pages_, bytes});
  fontBytes_ += bytes;
  return font;
}

LogicalLine PageTextReader::read(QPDFPageObjectHelper page, const std::function<bool(const QString&)>& wanted) {
  std::vector<ReaderPiece>& pieces = pieces_;
  pieces.clear();
  ++pages_;
  QStringList notes;
  try {
    const QRectF box = qpdfPageBox(page);
    // User space to the page's top-left points.
    ContentWalk walk(*this, pieces, notes, ReaderMatrix(1, 0, 0, -1, -box.left(), box.bottom()), box.size());
    walk.walk(page);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // What was read before stands.
    notes << QStringLiteral("part of it could not be read");
  }
  readInPart_ = notes.join(QStringLiteral("; "));
  if (wanted) {
    QString drawn;
    qsizetype units = 0;
    for (const ReaderPiece& p : pieces) units += p.piece.text.size();
    // Sized once and written in place, not appended to a glyph at a time.
    drawn.resize(units);
    QChar* into = drawn.data();
    for (const ReaderPiece& p : pieces) into = std::copy(p.piece.text.cbegin(), p.piece.text.cend(), into);
    if (!wanted(drawn)) {
      if (pieces.capacity() > kKeptPieces) std::vector<ReaderPiece>().swap(pieces);
      return {};
    }
  }
  // Each way the text runs is cut into blocks in its own frame; the blocks of all of them then read
  // in the order they were drawn, so that a label turned up a chart's side or a card's corner drawn
  // upside down reads with what it was drawn beside, not after the whole page.
  std::array<size_t, 4> counts{};
  for (const ReaderPiece& p : pieces) ++counts[size_t(p.direction)];
  // Where each piece was drawn, once the pieces are grouped by the way they run; empty where they
  // all run one way and stay as drawn.
  std::vector<size_t> drawn;
  if (*std::max_element(counts.begin(), counts.end()) != pieces.size()) {
    drawn.resize(pieces.size());
    std::iota(drawn.begin(), drawn.end(), 0);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [&](size_t a, size_t b) { return pieces[a].direction < pieces[b].direction; });
    std::vector<ReaderPiece> grouped;
    grouped.reserve(pieces.size());
    for (const size_t i : drawn) grouped.push_back(std::move(pieces[i]));
    pieces.swap(grouped);
  }
  // Each block's lines, and where it reads among the blocks drawn (its readsAt).
  std::vector<std::pair<size_t, std::vector<LogicalLine>>> read;
  std::vector<QRectF> boxes;
  std::vector<double> sizes;
  for (auto from = pieces.begin(); from != pieces.end();) {
    const int direction = from->direction;
    const auto to = std::find_if(from, pieces.end(), [&](const ReaderPiece& p) { return p.direction != direction; });
    const ReaderMatrix frame = readerFrame(direction), back = readerFrame((4 - direction) % 4);
    if (direction != 0)
      for (auto p = from; p != to; ++p) p->piece.box = frame.mapRect(p->piece.box);
    // Blocks and columns first, then the lines of each.
    boxes.clear();
    sizes.clear();
    const auto count = size_t(to - from);
    boxes.reserve(count);
    sizes.reserve(count);
    const std::unique_ptr<signed char[]> bidi(new signed char[count]);
    for (auto p = from; p != to; ++p) {
      const QRectF& b = p->piece.box;
      boxes.push_back(readerBlank(p->piece.text) ? QRectF(b.left(), b.top(), 0, b.height()) : b);
      sizes.push_back(p->size);
      bidi[size_t(p - from)] = readerBidi(p->piece.text);
    }
    const size_t offset = size_t(from - pieces.begin());
    const std::vector<ReadingBlock> blocks = readingBlocks(boxes, sizes, {bidi.get(), count});
    // What a page of a million glyphs is drawn with is held once at a time while its lines are
    // made: the boxes go, and the lines hold their pieces' places, not the pieces.
    if (boxes.capacity() > kKeptPieces) {
      std::vector<QRectF>().swap(boxes);
      std::vector<double>().swap(sizes);
    }
    const std::span<ReaderPiece> run(pieces.data() + offset, count);
    std::vector<std::vector<ReaderLine>> blockLines;
    blockLines.reserve(blocks.size());
    for (const ReadingBlock& block : blocks) blockLines.push_back(readerLines(run, block.glyphs, block.gutters));
    const bool last = to == pieces.end();
    for (size_t k = 0; k < blocks.size(); ++k) {
      const size_t middle = offset + blocks[k].readsAt;
      std::vector<LogicalLine>& lines =
          read.emplace_back(drawn.empty() ? middle : drawn[middle], std::vector<LogicalLine>()).second;
      lines.reserve(blockLines[k].size());
      for (ReaderLine& line : blockLines[k]) {
        LogicalLine& logical = lines.emplace_back(readerSpaceLine(run, line));
        // Callers mark and highlight in the page's top-left points, whatever way the text runs.
        if (direction != 0)
          for (QRectF& b : logical.boxes) b = back.mapRect(b);
      }
    }
    if (last) break;
    from = to;
  }
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The lines of a block, then the blocks, each after a line break where text stands before it in the block or page;
  // sized first and written once, rather than grown block by block.
  auto units = [](const std::vector<LogicalLine>& lines) {
    qsizetype n = 0;
    for (const LogicalLine& line : lines) n += (n > 0) + line.text.size();
    return n;
  };
  qsizetype size = 0;
  for (const auto& [at, lines] : read)
    if (const qsizetype n = units(lines)) size += (size > 0) + n;
  // A page whose text is one line is that line, moved: a line of a million glyphs is held once.
  LogicalLine* whole = nullptr;
  for (auto& [at, lines] : read)
    for (LogicalLine& line : lines)
      if (size > 0 && line.text.size() == size) whole = &line;
  LogicalLine text;
  if (whole) {
    text = std::move(*whole);
  } else if (size > 0) {
    text.text.resize(size);
    text.boxes.resize(size);
    QChar* chars = text.text.data();
    QRectF* places = text.boxes.data();
    qsizetype put = 0;
    auto lineBreak = [&] {
      chars[put] = QLatin1Char('\n');
      places[put++] = QRectF();
    };
    for (auto& [at, lines] : read) {
      if (units(lines) == 0) continue;
      if (put > 0) lineBreak();
      for (qsizetype first = put; const LogicalLine& line : lines) {
        if (put > first) lineBreak();
        std::copy(line.text.cbegin(), line.text.cend(), chars + put);
        std::copy(line.boxes.cbegin(), line.boxes.cend(), places + put);
        put += line.text.size();
      }
      std::vector<LogicalLine>().swap(lines);
    }
    Q_ASSERT(put == size);
  }
  // A page of a million glyphs is not held on to for the pages after it.
  if (pieces.capacity() > kKeptPieces) std::vector<ReaderPiece>().swap(pieces);
  return text;
}

}  // namespace pdf
