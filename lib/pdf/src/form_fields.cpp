/*
 * Reads and fills the form fields of a loaded PDF through qpdf. Construction walks the field tree
 * once into a flat list, and a field's position in that list is the index the other methods take.
 * field() turns one entry into a plain description, and the setters test kind and options against
 * it or the same helpers before they write a value. The setters store values without drawing text,
 * so generateAppearances() belongs after the last of them.
 */
#include "pdf/form_fields.h"

#include "pdf/loaded_document.h"

#include "appearance_text.h"
#include "qpdf_page.h"

#include <QRegularExpression>

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace pdf {

namespace {

// Drops the slash that qpdf keeps on names: "/Yes" becomes "Yes". The name must not be empty, or
// substr() throws.
QString formFieldName(const std::string& pdfName) { return QString::fromStdString(pdfName.substr(1)); }

}  // namespace

// The list is filled in the constructor and not resized afterwards, so indexes and references from
// at() hold for the object's life. The helpers work on the QPDF passed in, which must outlive this
// struct.
struct FormFields::Data {
  QPDFAcroFormDocumentHelper form;
  std::vector<QPDFFormFieldObjectHelper> fields;
  // Each name to its first field, so imports look names up in constant time.
  std::unordered_map<std::string, int> indexes;

  explicit Data(QPDF& qpdf) : form(qpdf) {
    QPDFObjectHandle acroForm = qpdf.getRoot().getKey("/AcroForm");
    // Without a form dictionary the list stays empty and count() is 0.
    if (acroForm.isDictionary()) collect(acroForm.getKey("/Fields"), 0);
    // emplace() does not overwrite: if fields 2 and 5 share a name, the name leads to 2.
    for (size_t i = 0; i < fields.size(); ++i) indexes.emplace(fields[i].getFullyQualifiedName(), int(i));
  }

  // Depth-first in the order of the form's field arrays. A node is a terminal field when it has
  // no kids or its kids are only its widgets (no names of their own), as a radio group's are.
  void collect(QPDFObjectHandle array, int depth) {
    // Kids that lead back to an ancestor would recurse without end, so levels 0 to 32 are read and
    // deeper ones dropped.
    if (!array.isArray() || depth > 32) return;
    for (QPDFObjectHandle node : array.getArrayAsVector()) {
      if (!node.isDictionary()) continue;
      QPDFObjectHandle kids = node.getKey("/Kids");
      bool namedKids = false;
      if (kids.isArray())
        for (QPDFObjectHandle kid : kids.getArrayAsVector()) namedKids = namedKids || kid.hasKey("/T");
      // One named kid is enough to make the node a group, which gets no entry itself; its kids are
      // then judged one by one.
      if (namedKids) collect(kids, depth + 1);
      else fields.emplace_back(node);
    }
  }

  // A field with a single widget is often merged with it into one dictionary, so a field without
  // kids counts as its own widget. An empty /Kids array gives an empty result, which callers must
  // expect.
  std::vector<QPDFObjectHandle> widgets(QPDFFormFieldObjectHelper& f) {
    QPDFObjectHandle kids = f.getObjectHandle().getKey("/Kids");
    return kids.isArray() ? kids.getArrayAsVector() : std::vector<QPDFObjectHandle>{f.getObjectHandle()};
  }

  QPDFFormFieldObjectHelper& at(int index) {
    // The negative test comes first because a negative index cast to size_t would turn into a huge
    // number.
    if (index < 0 || size_t(index) >= fields.size())
      throw std::out_of_range("The form has no field " + std::to_string(index));
    return fields[size_t(index)];
  }

  // The order matters: the button tests come last, and whatever passes none of them, even a field
  // without a type, is reported as a check box.
  FieldKind kindOf(QPDFFormFieldObjectHelper& f) {
    const std::string type = f.getFieldType();
    if (type == "/Tx") return FieldKind::text;
    if (type == "/Sig") return FieldKind::signature;
    if (type == "/Ch") return (f.getFlags() & ff_ch_combo) ? FieldKind::comboBox : FieldKind::listBox;
    if (f.isRadioButton()) return FieldKind::radioButton;
    if (f.isPushbutton()) return FieldKind::pushButton;
    return FieldKind::checkBox;
  }

  // The on-state names of a button's widgets, in widget order, each once.
  QStringList onStates(QPDFFormFieldObjectHelper& f) {
    QStringList states;
    for (QPDFObjectHandle widget : widgets(f)) {
      QPDFObjectHandle normal = widget.getKey("/AP").getKey("/N");
      // Only a dictionary under /N holds named states; a widget with a single appearance stream
      // adds none. Radio widgets with the states 1, 2 and 2 give "1", "2".
      if (!normal.isDictionary()) continue;
      for (const std::string& key : normal.getKeys())
        if (key != "/Off" && !states.contains(formFieldName(key))) states << formFieldName(key);
    }
    return states;
  }
};

FormFields::FormFields(LoadedDocument& document) : d(std::make_unique<Data>(document.qpdf())) {}
// Deleting the Data needs its full definition, so the destructor stands after the struct.
FormFields::~FormFields() = default;

int FormFields::count() const { return int(d->fields.size()); }

// Builds a new snapshot from the document on each call, so it shows what earlier setters wrote.
// Position and size come from the first widget only.
FormField FormFields::field(int index) const {
  QPDFFormFieldObjectHelper& f = d->at(index);
  FormField out;
  out.name = QString::fromStdString(f.getFullyQualifiedName());
  out.kind = d->kindOf(f);
  std::vector<QPDFObjectHandle> widgets = d->widgets(f);
  // The null handle fails the rectangle test below, so a field without widgets keeps the default
  // geometry.
  QPDFObjectHandle rect = widgets.empty() ? QPDFObjectHandle::newNull() : widgets.front().getKey("/Rect");
  if (rect.isRectangle()) {
    const QPDFObjectHandle::Rectangle r = rect.getArrayAsRectangle();
    // A PDF rectangle may name its corners in either order, hence the absolute values here and min
    // and max below.
    out.size = QSizeF(std::abs(r.urx - r.llx), std::abs(r.ury - r.lly));
    // The page the widget names, else the first.
    const std::vector<QPDFObjectHandle>& pages = d->form.getQPDF().getAllPages();
    const QPDFObjGen onPage = widgets.front().getKey("/P").getObjGen();
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i].getObjGen() == onPage) out.page = int(i);
    if (!pages.empty()) {
      const QRectF box = qpdfPageBox(QPDFPageObjectHelper(pages[size_t(out.page)]));
      // PDF counts y upwards, while bounds are measured down from the page box's top edge. With a
      // box from 0 to 842 and a widget from y 700 to 720, the top is 842 - 720 = 122.
      out.bounds = QRectF(std::min(r.llx, r.urx) - box.left(), box.bottom() - std::max(r.lly, r.ury), out.size.width(),
                          out.size.height());
    }
  }
  QPDFObjectHandle value = f.getValue();
  switch (out.kind) {
    case FieldKind::checkBox:
    case FieldKind::radioButton:
      out.options = d->onStates(f);
      // A button without a value reads as "Off", a state that options leaves out.
      out.values << (value.isName() ? formFieldName(value.getName()) : QStringLiteral("Off"));
      break;
    case FieldKind::comboBox:
    case FieldKind::listBox:
      for (const std::string& choice : f.getChoices()) out.options << QString::fromStdString(choice);
      out.multiSelect = (f.getFlags() & ff_ch_multi_select) != 0;
      if (value.isArray()) {
        for (QPDFObjectHandle item : value.getArrayAsVector())
          if (item.isString()) out.values << QString::fromStdString(item.getUTF8Value());
      } else {
        // A choice that is not an array gives exactly one entry, which is empty when nothing is
        // selected.
        out.values << QString::fromStdString(f.getValueAsString());
      }
      break;
    case FieldKind::text: out.values << QString::fromStdString(f.getValueAsString()); break;
    case FieldKind::signature: out.hasSignature = value.isDictionary(); break;
    case FieldKind::pushButton: break;
  }
  return out;
}

// Gives -1 for an unknown name, which at() refuses with an exception.
int FormFields::indexOf(const QString& name) const {
  const auto found = d->indexes.find(name.toStdString());
  return found == d->indexes.end() ? -1 : found->second;
}

void FormFields::setText(int index, const QString& text) {
  QPDFFormFieldObjectHelper& f = d->at(index);
  if (d->kindOf(f) != FieldKind::text)
    throw std::invalid_argument("Field " + f.getFullyQualifiedName() + " holds no text");
  // For a text or choice field, setV() also marks the form as needing appearances, which
  // generateAppearances() acts on.
  f.setV(text.toStdString());
}

void FormFields::setChecked(int index, bool checked) {
  QPDFFormFieldObjectHelper& f = d->at(index);
  if (d->kindOf(f) != FieldKind::checkBox)
    throw std::invalid_argument("Field " + f.getFullyQualifiedName() + " is no check box");
  // The on state's name differs between documents, so it is read from the appearance: a box with
  // "Yes" and "Off" gets /Yes. Unchecking needs no such name and works without one.
  const QStringList states = d->onStates(f);
  if (checked && states.isEmpty())
    throw std::invalid_argument("Check box " + f.getFullyQualifiedName() + " has no on appearance");
  f.setV(
      QPDFObjectHandle::newName((QLatin1Char('/') + (checked ? states.first() : QStringLiteral("Off"))).toStdString()));
}

// Runs its checks before the write, so a refused call leaves the field as it was. An empty list
// clears the field: "Off" for radio buttons, an empty array for multiple selection, otherwise an
// empty string.
void FormFields::select(int index, const QStringList& options) {
  QPDFFormFieldObjectHelper& f = d->at(index);
  const FormField current = field(index);
  const std::string name = f.getFullyQualifiedName();
  const bool choice = current.kind == FieldKind::comboBox || current.kind == FieldKind::listBox;
  if (!choice && current.kind != FieldKind::radioButton)
    throw std::invalid_argument("Field " + name + " offers no options");
  // multiSelect is set for choice fields alone, so this also limits radio buttons to one option.
  if (options.size() > 1 && !current.multiSelect) throw std::invalid_argument("Field " + name + " takes one option");
  for (const QString& option : options)
    if (!current.options.contains(option) && !(current.kind == FieldKind::radioButton && option == "Off"))
      throw std::invalid_argument("Field " + name + " has no option " + option.toStdString());
  if (current.kind == FieldKind::radioButton) {
    f.setV(QPDFObjectHandle::newName((QLatin1Char('/') + options.value(0, QStringLiteral("Off"))).toStdString()));
  } else if (current.multiSelect) {
    std::vector<QPDFObjectHandle> items;
    for (const QString& option : options) items.push_back(QPDFObjectHandle::newUnicodeString(option.toStdString()));
    // Multiple selection stores an array even for one option, the form field() reads back item by
    // item.
    f.setV(QPDFObjectHandle::newArray(items));
  } else {
    f.setV(options.value(0).toStdString());
  }
}

// Sends a list of strings to the setter for the field's kind. Text and check boxes use the first
// entry; an empty list clears the text or unchecks the box.
void FormFields::setValues(int index, const QStringList& values) {
  switch (field(index).kind) {
    case FieldKind::text: setText(index, values.value(0)); return;
    case FieldKind::checkBox: {
      const QString v = values.value(0, "Off");
      if (v != "Off" && !field(index).options.contains(v))
        throw std::invalid_argument("Check box " + field(index).name.toStdString() + " has no state " +
                                    v.toStdString());
      setChecked(index, v != "Off");
      return;
    }
    case FieldKind::radioButton:
    case FieldKind::comboBox:
    case FieldKind::listBox: select(index, values); return;
    case FieldKind::signature:
    case FieldKind::pushButton:
      throw std::invalid_argument("Field " + field(index).name.toStdString() + " takes no value");
  }
}

QString FormFields::generateAppearances() {
  // Has to run before the loop: it redraws the widgets of a form marked for it and would replace
  // the appearances drawn below.
  d->form.generateAppearancesIfNeeded();
  // Helvetica draws "?" for what it cannot encode: such values get appearances of their own,
  // drawn through the embedded fallback faces.
  std::unique_ptr<AppearanceText> text;
  for (int i = 0; i < count(); ++i) {
    const FormField f = field(i);
    if (f.kind != FieldKind::text && f.kind != FieldKind::comboBox && f.kind != FieldKind::listBox) continue;
    if (!AppearanceText::needsFallback(f.values.join('\n'))) continue;
    if (!text) text = std::make_unique<AppearanceText>(d->form.getQPDF());
    QPDFFormFieldObjectHelper& helper = d->fields[size_t(i)];
    const std::string da = helper.getDefaultAppearance();
    static const QRegularExpression sizePattern(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s+Tf"));
    static const QRegularExpression fontPattern(QStringLiteral("/\\S+\\s+\\d+(?:\\.\\d+)?\\s+Tf"));
    // "0 0 1 rg /Helv 12 Tf" gives the size 12 and, once the font part is removed, the colour
    // operators "0 0 1 rg". Without a match the size becomes 0.
    const QString daText = QString::fromStdString(da);
    double size = sizePattern.match(daText).captured(1).toDouble();
    const std::string colour = QString(daText).remove(fontPattern).trimmed().toStdString();
    const int quadding = helper.getQuadding();
    const bool multiline =
        f.kind == FieldKind::listBox || (f.kind == FieldKind::text && (helper.getFlags() & ff_tx_multiline));
    for (QPDFObjectHandle widget : d->widgets(helper)) {
      if (!widget.getKey("/Rect").isRectangle()) continue;
      const QPDFObjectHandle::Rectangle r = widget.getKey("/Rect").getArrayAsRectangle();
      const double w = std::abs(r.urx - r.llx), h = std::abs(r.ury - r.lly);
      // Size 0 means automatic: 60 % of the height, at most 12. A widget 15 high gets 9, one 30
      // high gets 12.
      const double fontSize = size > 0 ? size : std::min(12.0, h * 0.6);
      // The clip lies 1 point inside the widget, so a width of 100 leaves 98; max() keeps tiny
      // widgets from giving a negative size.
      QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
      std::string ops = "/Tx BMC q 1 1 " + std::to_string(std::max(0.0, w - 2)) + ' ' +
                        std::to_string(std::max(0.0, h - 2)) + " re W n " + colour + '\n';
      const QStringList lines = multiline ? f.values.join('\n').split('\n') : QStringList{f.values.value(0)};
      const double leading = fontSize * 1.15;
      // Several lines start below the top edge: height 60 and size 12 put the first baseline at 46
      // and the next at 32.2. A single line is centred: height 20 and size 10 give 7.2.
      double baseline = multiline ? h - 2 - fontSize : (h - fontSize) / 2 + fontSize * 0.22;
      for (const QString& line : lines) {
        const double lineWidth = text->width(line, fontSize);
        const double x = quadding == 1 ? (w - lineWidth) / 2 : quadding == 2 ? w - 2 - lineWidth : 2;
        ops += text->draw(line, fontSize, x, baseline, resources);
        baseline -= leading;
      }
      ops += "Q EMC\n";
      AppearanceText::setNormalAppearance(d->form.getQPDF(), widget, ops, w, h, resources);
    }
  }
  if (!text) return {};
  // One AppearanceText serves all fields, so it is finished once, after the last draw().
  text->finish();
  return text->undrawn();
}

}  // namespace pdf
