#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

namespace pdf {

class LoadedDocument;

enum class FieldKind { text, checkBox, radioButton, comboBox, listBox, signature, pushButton };

// One terminal field of a form as it stands. Buttons give their on-state names as options and
// the chosen one as value ("Off" when none is).
struct FormField {
  QString name;  // fully qualified
  FieldKind kind = FieldKind::text;
  QStringList values;  // one value, or several for a multi-select list
  QStringList options;
  bool multiSelect = false;
  QSizeF size;  // of its first widget, in points
  // Where its first widget stands: the page and the bounds in that page's top-left points.
  int page = 0;
  QRectF bounds;
  bool hasSignature = false;  // a signature field that holds one
};

// The form fields of a loaded document by index, in the order of the form's field tree.
class FormFields {
 public:
  explicit FormFields(LoadedDocument& document);
  ~FormFields();

  int count() const;
  // Throws std::out_of_range for an index outside 0..count()-1.
  FormField field(int index) const;
  int indexOf(const QString& name) const;  // -1 when no field has the name

  // Typed setters; each throws std::invalid_argument when the field's kind takes no such value
  // (a state or an option it lacks, text for a button, ...).
  void setText(int index, const QString& text);
  void setChecked(int index, bool checked);
  void select(int index, const QStringList& options);
  // By kind: text for a text field, on-state or "Off" for a check box, an option otherwise.
  void setValues(int index, const QStringList& values);

  // Draws the appearances of the changed text and choice fields, so readers that do not make
  // their own show the values. Returns the characters no installed face has (drawn as the
  // replacement character), empty when every character was drawn.
  QString generateAppearances();

 private:
  struct Data;
  std::unique_ptr<Data> d;
};

}  // namespace pdf
