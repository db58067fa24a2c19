#include "pdf/shape_annotation.h"

#include "pdf/loaded_document.h"
#include "pdf/text_finder.h"
#include "incremental_update.h"
#include "page_tree_walk.h"
#include "qpdf_page.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QUtil.hh>

#include <QDateTime>
#include <QPolygonF>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace pdf {

namespace {

using Handle = QPDFObjectHandle;

struct ShapeAnnotationPlacer {
  QRectF box;  // crop box in user space
  QPointF toUser(QPointF p) const { return {box.left() + p.x(), box.bottom() - p.y()}; }
  QRectF toUser(const QRectF& r) const { return QRectF(toUser(r.bottomLeft()), toUser(r.topRight())).normalized(); }
};

std::string shapeNumber(qreal v) { return QString::number(v, 'f', 3).toStdString(); }

Handle shapeRect(const QRectF& r) {
  return Handle::newArray(QPDFObjectHandle::Rectangle(r.left(), r.top(), r.right(), r.bottom()));
}

Handle shapeColor(const QColor& c) {
  return Handle::newArray(
      std::vector<Handle>{Handle::newReal(c.redF(), 4), Handle::newReal(c.greenF(), 4), Handle::newReal(c.blueF(), 4)});
}

std::string shapeEllipsePath(const QRectF& r) {
  // Four Bezier quarters; k places the control points of a circle's quarter.
  const qreal k = 0.5523;
  const qreal cx = r.center().x(), cy = r.center().y(), rx = r.width() / 2, ry = r.height() / 2;
  std::ostringstream s;
  auto pt = [&](qreal x, qreal y) { s << shapeNumber(x) << ' ' << shapeNumber(y) << ' '; };
  pt(cx + rx, cy);
  s << "m\n";
  pt(cx + rx, cy + k * ry), pt(cx + k * rx, cy + ry), pt(cx, cy + ry), s << "c\n";
  pt(cx - k * rx, cy + ry), pt(cx - rx, cy + k * ry), pt(cx - rx, cy), s << "c\n";
  pt(cx - rx, cy - k * ry), pt(cx - k * rx, cy - ry), pt(cx, cy - ry), s << "c\n";
  pt(cx + k * rx, cy - ry), pt(cx + rx, cy - k * ry), pt(cx + rx, cy), s << "c\n";
  return s.str();
}

// The appearance's dictionary; its stream data is what the caller draws.
Handle shapeAppearanceDictionary(const QRectF& rect, bool multiply) {
  Handle dict = Handle::newDictionary();
  dict.replaceKey("/Type", Handle::newName("/XObject"));
  dict.replaceKey("/Subtype", Handle::newName("/Form"));
  dict.replaceKey("/BBox", shapeRect(rect));
  Handle resources = Handle::newDictionary();
  if (multiply) {
    // Text under a highlight stays readable: the colour darkens instead of covering.
    Handle gs = Handle::newDictionary();
    gs.replaceKey("/Type", Handle::newName("/ExtGState"));
    gs.replaceKey("/BM", Handle::newName("/Multiply"));
    Handle states = Handle::newDictionary();
    states.replaceKey("/GSm", gs);
    resources.replaceKey("/ExtGState", states);
  }
  dict.replaceKey("/Resources", resources);
  return dict;
}

// Highlight: quads over the areas, filled under a multiply blend instead of stroked.
QRectF highlightMarks(Handle& annot, std::ostringstream& draw, const ShapeAnnotationPlacer& place,
                      const ShapeAnnotation& a) {
  annot.replaceKey("/Subtype", Handle::newName("/Highlight"));
  std::vector<Handle> quads;
  QRectF rect;
  const QColor& c = a.color;
  draw.str({});
  draw << "/GSm gs\n"
       << shapeNumber(c.redF()) << ' ' << shapeNumber(c.greenF()) << ' ' << shapeNumber(c.blueF()) << " rg\n";
  for (int i = 0; i < a.areas.size(); ++i) {
    const QRectF r = place.toUser(a.areas[i]);
    rect = i == 0 ? r : rect.united(r);
    // Quad points go top-left, top-right, bottom-left, bottom-right.
    for (const QPointF& p : {QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()), QPointF(r.left(), r.top()),
                             QPointF(r.right(), r.top())}) {
      quads.push_back(Handle::newReal(p.x(), 3));
      quads.push_back(Handle::newReal(p.y(), 3));
    }
    draw << shapeNumber(r.x()) << ' ' << shapeNumber(r.y()) << ' ' << shapeNumber(r.width()) << ' '
         << shapeNumber(r.height()) << " re f\n";
  }
  annot.replaceKey("/QuadPoints", Handle::newArray(quads));
  annot.removeKey("/BS");
  return rect;
}

// The annotation's kind and geometry, and what its appearance draws; the area it covers.
QRectF shapeMarks(Handle& annot, std::ostringstream& draw, const ShapeAnnotationPlacer& place,
                  const ShapeAnnotation& a) {
  const qreal half = a.border / 2;
  QRectF rect;
  switch (a.kind) {
    case ShapeAnnotation::Kind::line: {
      const QPointF p1 = place.toUser(a.points.value(0)), p2 = place.toUser(a.points.value(1));
      annot.replaceKey("/Subtype", Handle::newName("/Line"));
      annot.replaceKey("/L", Handle::newArray(QPDFObjectHandle::Rectangle(p1.x(), p1.y(), p2.x(), p2.y())));
      annot.replaceKey("/LE",
                       Handle::newArray(std::vector<Handle>{Handle::newName("/None"), Handle::newName("/None")}));
      annot.replaceKey("/Cap", Handle::newBool(false));
      annot.replaceKey("/CP", Handle::newName("/Inline"));
      annot.replaceKey("/IT", Handle::newName("/LineDimension"));
      rect = QRectF(p1, p2).normalized().adjusted(-a.border, -a.border, a.border, a.border);
      draw << shapeNumber(p1.x()) << ' ' << shapeNumber(p1.y()) << " m " << shapeNumber(p2.x()) << ' '
           << shapeNumber(p2.y()) << " l S\n";
      break;
    }
    case ShapeAnnotation::Kind::ellipse:
    case ShapeAnnotation::Kind::rectangle: {
      const bool ellipse = a.kind == ShapeAnnotation::Kind::ellipse;
      rect = place.toUser(a.areas.value(0));
      annot.replaceKey("/Subtype", Handle::newName(ellipse ? "/Circle" : "/Square"));
      const QRectF inner = rect.adjusted(half, half, -half, -half);
      if (ellipse) draw << shapeEllipsePath(inner) << "S\n";
      else
        draw << shapeNumber(inner.x()) << ' ' << shapeNumber(inner.y()) << ' ' << shapeNumber(inner.width()) << ' '
             << shapeNumber(inner.height()) << " re S\n";
      break;
    }
    case ShapeAnnotation::Kind::polygon: {
      annot.replaceKey("/Subtype", Handle::newName("/Polygon"));
      std::vector<Handle> vertices;
      QPolygonF user;
      for (int i = 0; i < a.points.size(); ++i) {
        const QPointF p = place.toUser(a.points[i]);
        user << p;
        vertices.push_back(Handle::newReal(p.x(), 3));
        vertices.push_back(Handle::newReal(p.y(), 3));
        draw << shapeNumber(p.x()) << ' ' << shapeNumber(p.y()) << (i == 0 ? " m\n" : " l\n");
      }
      draw << "s\n";
      annot.replaceKey("/Vertices", Handle::newArray(vertices));
      rect = user.boundingRect().adjusted(-a.border, -a.border, a.border, a.border);
      break;
    }
    case ShapeAnnotation::Kind::highlight: rect = highlightMarks(annot, draw, place, a); break;
  }
  return rect;
}

// An annotation as direct objects: its dictionary without /AP, and its appearance's dictionary
// and drawing.
struct ShapeAnnotationParts {
  Handle annotation;
  Handle appearance;
  std::string drawing;
};

ShapeAnnotationParts shapeAnnotationParts(Handle pageObject, const ShapeAnnotationPlacer& place,
                                          const ShapeAnnotation& a) {
  Handle annot = Handle::newDictionary();
  annot.replaceKey("/Type", Handle::newName("/Annot"));
  annot.replaceKey("/F", Handle::newInteger(4));  // print
  annot.replaceKey("/P", pageObject);
  annot.replaceKey("/C", shapeColor(a.color));
  annot.replaceKey("/T", Handle::newUnicodeString(a.author.toStdString()));
  annot.replaceKey("/Contents", Handle::newUnicodeString(a.text.toStdString()));
  annot.replaceKey("/M",
                   Handle::newString(QDateTime::currentDateTimeUtc().toString("'D:'yyyyMMddHHmmss'Z'").toStdString()));
  Handle bs = Handle::newDictionary();
  bs.replaceKey("/W", Handle::newReal(a.border, 2));
  bs.replaceKey("/S", Handle::newName("/S"));
  annot.replaceKey("/BS", bs);

  std::ostringstream draw;
  const QColor& c = a.color;
  draw << shapeNumber(c.redF()) << ' ' << shapeNumber(c.greenF()) << ' ' << shapeNumber(c.blueF()) << " RG\n"
       << shapeNumber(a.border) << " w\n";
  const QRectF rect = shapeMarks(annot, draw, place, a);
  annot.replaceKey("/Rect", shapeRect(rect));
  return {annot, shapeAppearanceDictionary(rect, a.kind == ShapeAnnotation::Kind::highlight), draw.str()};
}

Handle shapeAnnotationObject(QPDF& qpdf, Handle pageObject, const ShapeAnnotationPlacer& place,
                             const ShapeAnnotation& a) {
  ShapeAnnotationParts parts = shapeAnnotationParts(pageObject, place, a);
  Handle stream = Handle::newStream(&qpdf, parts.drawing);
  stream.replaceDict(parts.appearance);
  Handle ap = Handle::newDictionary();
  ap.replaceKey("/N", stream);
  parts.annotation.replaceKey("/AP", ap);
  return qpdf.makeIndirectObject(parts.annotation);
}

// "<< ... >>" with `more` (a key and its value) added before the end. What it refers to stays a
// reference, unread: unparse() and ditems() read each to leave out nulls, and qpdf then held every
// page's resources of a long document at once.
QByteArray shapeDictionaryWith(Handle dictionary, const QByteArray& more) {
  QByteArray text = "<< ";
  for (auto [key, value] : dictionary.getDictAsMap()) {
    if (!value.isIndirect() && value.isNull()) continue;
    text += QByteArray::fromStdString(Handle::newName(key).unparse()) + ' ' +
            QByteArray::fromStdString(value.unparse()) + ' ';
  }
  return text + more + " >>";
}

QList<ShapeAnnotation> pageHighlights(const QList<TextMatch>& matches, qsizetype& first, const QColor& color,
                                      const QString& text) {
  QList<ShapeAnnotation> highlights;
  for (const int page = matches[first].page; first < matches.size() && matches[first].page == page; ++first) {
    ShapeAnnotation highlight;
    highlight.kind = ShapeAnnotation::Kind::highlight;
    highlight.color = color;
    highlight.areas = matches[first].rectangles;
    highlight.text = text;
    highlights << highlight;
  }
  return highlights;
}

// An encrypted document opened without its owner password is changed only as its permissions
// allow: annotations need bit 6 of its P entry.
void shapeRequireAnnotationRights(QPDF& qpdf) {
  if (qpdf.isEncrypted() && !qpdf.ownerPasswordMatched() && !qpdf.allowModifyAnnotation())
    throw std::runtime_error(
        "Cannot add annotations to the PDF document: its permissions do not allow changing its annotations");
}

// The first object number past the file's, found without resolving every object (as
// getObjectCount does, which held all of a long document at once).
int shapeNextObject(QPDF& qpdf) {
  Handle size = qpdf.getTrailer().getKey("/Size");
  int next = size.isInteger() ? size.getIntValueAsInt() : 0;
  if (const std::map<QPDFObjGen, QPDFXRefEntry> table = qpdf.getXRefTable(); !table.empty())
    next = std::max(next, table.rbegin()->first.getObj() + 1);
  return next;
}

// The matches from `first` on that lie on `pageObject`, written into `update` as highlights
// numbered from `next` on, then the page again, naming them after the annotations it had.
void shapeWritePageHighlights(IncrementalUpdate& update, Handle pageObject, const QList<TextMatch>& matches,
                              qsizetype& first, int& next, const QColor& color, const QString& text) {
  const ShapeAnnotationPlacer place{qpdfPageBox(QPDFPageObjectHelper(pageObject))};
  QByteArray annots = "[";
  if (Handle old = pageObject.getKey("/Annots"); old.isArray())
    for (Handle item : old.aitems()) annots += QByteArray::fromStdString(item.unparse()) + ' ';
  for (const ShapeAnnotation& highlight : pageHighlights(matches, first, color, text)) {
    ShapeAnnotationParts parts = shapeAnnotationParts(pageObject, place, highlight);
    const int appearance = next++, annotation = next++;
    update.writeStream(appearance, parts.appearance, QByteArrayView(parts.drawing));
    update.writeRaw(annotation,
                    shapeDictionaryWith(parts.annotation, " /AP << /N " + QByteArray::number(appearance) + " 0 R >>"));
    annots += QByteArray::number(annotation) + " 0 R ";
  }
  annots += ']';
  Handle without = pageObject.shallowCopy();
  without.removeKey("/Annots");
  update.writeRaw(pageObject.getObjectID(), shapeDictionaryWith(without, " /Annots " + annots),
                  pageObject.getGeneration());
}

// The highlights as an update, the pages found by a walk of the tree that holds a stretch of them
// at a time; none where the walk leaves the pages to qpdf's own list.
std::optional<QByteArray> shapeHighlightsByWalk(LoadedDocument& document, const QList<TextMatch>& matches,
                                                const QColor& color, const QString& text) {
  PageTreeWalk walk(document.openedBytes());
  IncrementalUpdate update(document.openedBytes(), document.qpdf());
  int next = shapeNextObject(walk.qpdf());
  qsizetype first = 0;
  for (int page = 0; first < matches.size(); ++page) {
    switch (walk.next()) {
      case PageTreeWalk::Step::notPlain: return std::nullopt;
      case PageTreeWalk::Step::end:
        throw std::out_of_range("The document has no page " + std::to_string(matches[first].page + 1));
      case PageTreeWalk::Step::page: break;
    }
    if (matches[first].page == page) shapeWritePageHighlights(update, walk.page(), matches, first, next, color, text);
  }
  // What the last page's highlights read may have needed repairs too.
  if (walk.qpdf().anyWarnings()) return std::nullopt;
  update.finish();
  return std::move(update.bytes());
}

}  // namespace

void addShapeAnnotations(LoadedDocument& document, int page, const QList<ShapeAnnotation>& annotations) {
  QPDF& qpdf = document.qpdf();
  shapeRequireAnnotationRights(qpdf);
  QPDFPageObjectHelper target = qpdfPage(qpdf, page);
  Handle pageObject = target.getObjectHandle();
  const ShapeAnnotationPlacer place{qpdfPageBox(target)};
  Handle annots = pageObject.getKey("/Annots");
  if (!annots.isArray()) {
    annots = Handle::newArray();
    pageObject.replaceKey("/Annots", annots);
  }
  for (const ShapeAnnotation& a : annotations) annots.appendItem(shapeAnnotationObject(qpdf, pageObject, place, a));
}

QByteArray savedWithHighlights(LoadedDocument& document, QList<TextMatch> matches, const QColor& color,
                               const QString& text) {
  // Each page is written once, with all of its matches.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const TextMatch& a, const TextMatch& b) { return a.page < b.page; });
  QPDF& qpdf = document.qpdf();
  shapeRequireAnnotationRights(qpdf);
  // Strings would need encrypting, and a repaired file's own cross-reference cannot be built on:
  // these are written whole.
  const auto whole = [&] {
    for (qsizetype first = 0; first < matches.size();) {
      const int page = matches[first].page;
      addShapeAnnotations(document, page, pageHighlights(matches, first, color, text));
    }
    return document.save();
  };
  if (qpdf.isEncrypted() || qpdf.anyWarnings()) return whole();
  // Each annotation is written out as soon as it is made, after the bytes as they were read, so
  // that thousands of them keep no objects alive in qpdf.
  if (std::optional<QByteArray> walked = shapeHighlightsByWalk(document, matches, color, text)) return *walked;
  // A tree the walk leaves alone: its pages as qpdf lists them, which may repair it.
  const std::vector<Handle>& pages = qpdf.getAllPages();
  if (qpdf.anyWarnings()) return whole();
  IncrementalUpdate update(document.openedBytes(), qpdf);
  // qpdf numbers the pages it makes indirect past the file's objects.
  int next = shapeNextObject(qpdf);
  for (const Handle& page : pages) next = std::max(next, page.getObjectID() + 1);
  for (qsizetype first = 0; first < matches.size();) {
    Handle pageObject = qpdfPage(qpdf, matches[first].page).getObjectHandle();
    shapeWritePageHighlights(update, pageObject, matches, first, next, color, text);
  }
  update.finish();
  return update.bytes();
}

}  // namespace pdf
