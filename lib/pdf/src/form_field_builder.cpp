/*
 * Adds new fields to the interactive form of a loaded PDF. Each add method finds the page, enters
 * a field in the form's /Fields, gives it a rectangle and hangs its widget on the page's /Annots.
 * A field with one widget is field and widget in a single dictionary, while a radio group is a
 * parent with one child widget per option. Check boxes, radio buttons and signatures are drawn
 * here; text and choice fields leave their value and drawing to FormFields.
 */
#include "pdf/form_field_builder.h"

#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "qpdf_page.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>

#include <string>
#include <vector>

namespace pdf {

namespace {

using Handle = QPDFObjectHandle;

// Returns an existing form dictionary unchanged, so the defaults below apply only to a document
// that had none.
Handle builderAcroForm(QPDF& qpdf) {
  Handle root = qpdf.getRoot();
  Handle form = root.getKey("/AcroForm");
  if (form.isDictionary()) return form;
  form = qpdf.makeIndirectObject(Handle::newDictionary());
  form.replaceKey("/Fields", Handle::newArray());
  Handle fonts = Handle::newDictionary();
  fonts.replaceKey("/Helv", qpdf.makeIndirectObject(qpdfHelveticaFont()));
  Handle resources = Handle::newDictionary();
  resources.replaceKey("/Font", fonts);
  form.replaceKey("/DR", resources);
  // The font named here must be a key of the /Font resources above, or viewers can't resolve it.
  form.replaceKey("/DA", Handle::newString("/Helv 10 Tf 0 g"));
  root.replaceKey("/AcroForm", form);
  return form;
}

// Maps rectangles measured from the page box's top left corner, with y downwards, to PDF space,
// where y goes up.
struct BuilderPlace {
  QPDFPageObjectHelper page;
  QRectF box;
  Handle rect(const QRectF& r) const {
    // The box holds PDF coordinates, so its bottom() is the larger y, the page's upper edge. In a
    // box of 600 by 800 at the origin, a rectangle at 50, 100 of size 200 by 20 becomes 50, 680 to
    // 250, 700.
    return Handle::newArray(QPDFObjectHandle::Rectangle(box.left() + r.left(), box.bottom() - r.bottom(),
                                                        box.left() + r.right(), box.bottom() - r.top()));
  }
};

BuilderPlace builderPlace(QPDF& qpdf, int page) {
  QPDFPageObjectHelper p = qpdfPage(qpdf, page);
  return {p, qpdfPageBox(p)};
}

// Turns the dictionary into a widget of the page. It should be an indirect object, because it is
// listed here and also in /Fields or /Kids, and both must mean the same object.
void builderAttach(const BuilderPlace& place, Handle widget) {
  widget.replaceKey("/Type", Handle::newName("/Annot"));
  widget.replaceKey("/Subtype", Handle::newName("/Widget"));
  widget.replaceKey("/F", Handle::newInteger(4));
  widget.replaceKey("/P", place.page.getObjectHandle());
  Handle pageObject = place.page.getObjectHandle();
  Handle annots = pageObject.getKey("/Annots");
  if (!annots.isArray()) {
    annots = Handle::newArray();
    // The new array has to be stored in the page first; appending to a detached one would not
    // reach the document.
    pageObject.replaceKey("/Annots", annots);
  }
  annots.appendItem(widget);
}

// The field is in the form's /Fields as soon as this returns; callers complete it through the
// returned handle.
Handle builderField(QPDF& qpdf, const QString& name, const char* type, int flags) {
  Handle field = qpdf.makeIndirectObject(Handle::newDictionary());
  field.replaceKey("/T", Handle::newUnicodeString(name.toStdString()));
  field.replaceKey("/FT", Handle::newName(type));
  if (flags) field.replaceKey("/Ff", Handle::newInteger(flags));
  builderAcroForm(qpdf).getKey("/Fields").appendItem(field);
  return field;
}

// The box starts at 0, 0, so content is drawn relative to the widget's lower left corner, not the
// page's. The resources are empty, which suffices for content of plain path operators but not for
// text.
Handle builderStream(QPDF& qpdf, const QSizeF& size, const std::string& content) {
  Handle stream = Handle::newStream(&qpdf, content);
  Handle dict = stream.getDict();
  dict.replaceKey("/Type", Handle::newName("/XObject"));
  dict.replaceKey("/Subtype", Handle::newName("/Form"));
  dict.replaceKey("/BBox", Handle::newArray(QPDFObjectHandle::Rectangle(0, 0, size.width(), size.height())));
  dict.replaceKey("/Resources", Handle::newDictionary());
  return stream;
}

// Fixed notation, since PDF numbers allow no exponent.
std::string builderNumber(qreal v) { return QString::number(v, 'f', 2).toStdString(); }

std::string builderBorder(const QSizeF& s) {
  return "0.5 w 0 G 0.25 0.25 " + builderNumber(s.width() - 0.5) + " " + builderNumber(s.height() - 0.5) + " re S\n";
}

// The states a button draws: a frame when off, a tick or a dot in it when on.
Handle builderStates(QPDF& qpdf, const QSizeF& size, const QString& on, bool radio) {
  const qreal w = size.width(), h = size.height();
  std::string mark;
  if (radio) {
    // The dot is a circle of four Bézier curves, with k as the distance of the control points from
    // the curve ends. A button of 20 by 12 gets radius 3 around 10, 6.
    const qreal r = std::min(w, h) / 4, cx = w / 2, cy = h / 2, k = 0.5523 * r;
    auto p = [](qreal x, qreal y) { return builderNumber(x) + " " + builderNumber(y) + " "; };
    mark = "0 g " + p(cx + r, cy) + "m " + p(cx + r, cy + k) + p(cx + k, cy + r) + p(cx, cy + r) + "c " +
           p(cx - k, cy + r) + p(cx - r, cy + k) + p(cx - r, cy) + "c " + p(cx - r, cy - k) + p(cx - k, cy - r) +
           p(cx, cy - r) + "c " + p(cx + k, cy - r) + p(cx + r, cy - k) + p(cx + r, cy) + "c f\n";
  } else {
    // The tick's corners are fractions of the size: in a box of 10 by 10 it runs from 2, 5 down to
    // 4.2, 2.5 and up to 8, 7.8.
    mark = "1.5 w 0 G " + builderNumber(w * 0.2) + " " + builderNumber(h * 0.5) + " m " + builderNumber(w * 0.42) +
           " " + builderNumber(h * 0.25) + " l " + builderNumber(w * 0.8) + " " + builderNumber(h * 0.78) + " l S\n";
  }
  Handle states = Handle::newDictionary();
  // This key must equal the name the caller puts in /AS, by which a viewer picks the stream to
  // draw.
  states.replaceKey((QLatin1Char('/') + on).toStdString(), builderStream(qpdf, size, builderBorder(size) + mark));
  states.replaceKey("/Off", builderStream(qpdf, size, builderBorder(size)));
  Handle ap = Handle::newDictionary();
  ap.replaceKey("/N", states);
  return ap;
}

}  // namespace

FormFieldBuilder::FormFieldBuilder(LoadedDocument& document) : document_(document) {}

void FormFieldBuilder::addText(int page, const QString& name, const QRectF& rect, const QString& value) {
  QPDF& qpdf = document_.qpdf();
  const BuilderPlace place = builderPlace(qpdf, page);
  Handle field = builderField(qpdf, name, "/Tx", 0);
  field.replaceKey("/Rect", place.rect(rect));
  builderAttach(place, field);
  // Made only now, because the field must be in the form before it can be looked up by name.
  FormFields fields(document_);
  fields.setText(fields.indexOf(name), value);
  fields.generateAppearances();
}

void FormFieldBuilder::addCheckBox(int page, const QString& name, const QRectF& rect, bool checked) {
  QPDF& qpdf = document_.qpdf();
  const BuilderPlace place = builderPlace(qpdf, page);
  Handle field = builderField(qpdf, name, "/Btn", 0);
  field.replaceKey("/Rect", place.rect(rect));
  field.replaceKey("/AP", builderStates(qpdf, rect.size(), "Yes", false));
  // /V is the field's value and /AS the state drawn; they must agree, and "Yes" must match the
  // state name given to builderStates.
  field.replaceKey("/V", Handle::newName(checked ? "/Yes" : "/Off"));
  field.replaceKey("/AS", Handle::newName(checked ? "/Yes" : "/Off"));
  builderAttach(place, field);
}

void FormFieldBuilder::addRadioGroup(int page, const QString& name, const QList<QPair<QString, QRectF>>& options,
                                     const QString& selected) {
  QPDF& qpdf = document_.qpdf();
  const BuilderPlace place = builderPlace(qpdf, page);
  // This parent holds the name and the value but no rectangle, and isn't attached to the page; the
  // widgets below are.
  Handle field = builderField(qpdf, name, "/Btn", ff_btn_radio | ff_btn_no_toggle_off);
  const std::string chosen = selected.isEmpty() ? "/Off" : (QLatin1Char('/') + selected).toStdString();
  field.replaceKey("/V", Handle::newName(chosen));
  Handle kids = Handle::newArray();
  for (const auto& [option, rect] : options) {
    Handle widget = qpdf.makeIndirectObject(Handle::newDictionary());
    widget.replaceKey("/Parent", field);
    widget.replaceKey("/Rect", place.rect(rect));
    widget.replaceKey("/AP", builderStates(qpdf, rect.size(), option, true));
    // A button shows its mark only where its option equals the selected one.
    widget.replaceKey("/AS", Handle::newName(option == selected ? (QLatin1Char('/') + option).toStdString() : "/Off"));
    builderAttach(place, widget);
    kids.appendItem(widget);
  }
  field.replaceKey("/Kids", kids);
}

void FormFieldBuilder::addComboBox(int page, const QString& name, const QRectF& rect, const QStringList& options,
                                   const QString& value) {
  // An empty value means no selection, not the selection of an empty option.
  addChoice(page, name, rect, options, value.isEmpty() ? QStringList() : QStringList{value}, ff_ch_combo);
}

void FormFieldBuilder::addListBox(int page, const QString& name, const QRectF& rect, const QStringList& options,
                                  const QStringList& values, bool multiSelect) {
  addChoice(page, name, rect, options, values, multiSelect ? ff_ch_multi_select : 0);
}

void FormFieldBuilder::addChoice(int page, const QString& name, const QRectF& rect, const QStringList& options,
                                 const QStringList& values, int flags) {
  QPDF& qpdf = document_.qpdf();
  const BuilderPlace place = builderPlace(qpdf, page);
  Handle field = builderField(qpdf, name, "/Ch", flags);
  field.replaceKey("/Rect", place.rect(rect));
  Handle opt = Handle::newArray();
  for (const QString& o : options) opt.appendItem(Handle::newUnicodeString(o.toStdString()));
  // The options must be stored before select() below chooses among them.
  field.replaceKey("/Opt", opt);
  builderAttach(place, field);
  FormFields fields(document_);
  fields.select(fields.indexOf(name), values);
  fields.generateAppearances();
}

// The field gets no /V, so it is a place still to be signed, shown as an empty frame.
void FormFieldBuilder::addSignature(int page, const QString& name, const QRectF& rect) {
  QPDF& qpdf = document_.qpdf();
  const BuilderPlace place = builderPlace(qpdf, page);
  Handle field = builderField(qpdf, name, "/Sig", 0);
  field.replaceKey("/Rect", place.rect(rect));
  field.replaceKey("/AP", [&] {
    Handle ap = Handle::newDictionary();
    ap.replaceKey("/N", builderStream(qpdf, rect.size(), builderBorder(rect.size())));
    return ap;
  }());
  Handle form = builderAcroForm(qpdf);
  form.replaceKey("/SigFlags", Handle::newInteger(1));
  builderAttach(place, field);
}

}  // namespace pdf
