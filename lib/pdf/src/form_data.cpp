/*
 * Writes the values of a form's fields as XFDF, plain XML or JSON, and reads such data back into a
 * form. Both directions pass through one list of name and values pairs: export collects it from
 * the form and hands it to a writer, import gets it from a reader and applies it by field name.
 * The data is parsed to its end before the first field is set, so malformed data throws and leaves
 * the form as it was.
 */
#include "pdf/form_data.h"

#include "pdf/form_fields.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pdf {

namespace {

using FormDataEntries = std::vector<std::pair<QString, QStringList>>;

// Only written, on export; the reader goes by the local names of elements and doesn't check their
// namespace.
const char* const formDataXfdfNamespace = "http://ns.adobe.com/xfdf/";

// Signatures and push buttons are left out, so the export holds no entry for them, not even an
// empty one.
FormDataEntries formDataCollect(const FormFields& fields) {
  FormDataEntries entries;
  for (int i = 0; i < fields.count(); ++i) {
    const FormField f = fields.field(i);
    if (f.kind == FieldKind::signature || f.kind == FieldKind::pushButton) continue;
    entries.emplace_back(f.name, f.values);
  }
  return entries;
}

// Fields are written flat, each under its whole name: a field "a.b" becomes one element with that
// name, which the reader takes as it stands, just as it would a "b" nested in an "a".
QByteArray formDataWriteXml(const FormDataEntries& entries, bool xfdf) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  if (xfdf) {
    xml.writeStartElement("xfdf");
    xml.writeDefaultNamespace(formDataXfdfNamespace);
    xml.writeAttribute("xml:space", "preserve");
    xml.writeStartElement("fields");
  } else {
    xml.writeStartElement("fields");
  }
  for (const auto& [name, values] : entries) {
    xml.writeStartElement("field");
    xml.writeAttribute("name", name);
    // Plain XML holds a single value directly as the field's text. No value or several can't be
    // told apart that way, so these use value elements, as XFDF does for any number.
    if (xfdf || values.size() != 1) {
      for (const QString& v : values) xml.writeTextElement("value", v);
    } else {
      xml.writeCharacters(values.first());
    }
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  return out;
}

QByteArray formDataWriteJson(const FormDataEntries& entries, const FormFields& fields) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [name, values] : entries) {
    // The field's kind decides the shape, not the number of values: a multi-select list with one
    // choice still gives an array. For other fields value(0) yields an empty string where there is
    // no value.
    const bool multi = fields.field(fields.indexOf(name)).multiSelect;
    if (multi) {
      nlohmann::ordered_json array = nlohmann::ordered_json::array();
      for (const QString& v : values) array.push_back(v.toStdString());
      json[name.toStdString()] = std::move(array);
    } else {
      json[name.toStdString()] = values.value(0).toStdString();
    }
  }
  return QByteArray::fromStdString(json.dump(2));
}

[[noreturn]] void formDataMalformed(const QString& what) {
  throw std::runtime_error("Malformed form data: " + what.toStdString());
}

// Both XML forms: <field name="..."> with the value as text or as <value> children; XFDF may
// nest fields, whose names then join with dots. The joined name grows and shrinks with the
// nesting, so deep data costs no more than its own length.
FormDataEntries formDataReadXml(const QByteArray& data, bool xfdf) {
  // One open field element; the stack of these mirrors the nesting.
  struct Level {
    qsizetype pathLength;  // of the parent's joined name
    QStringList values;
    QString text;
    bool hasChildren = false;
  };
  FormDataEntries entries;
  QXmlStreamReader xml(data);
  QString path;
  std::vector<Level> levels;
  bool rootSeen = false;
  // The text of a <value> being read, read here token by token so that nothing in it is skipped.
  std::optional<QString> value;
  while (!xml.atEnd()) {
    xml.readNext();
    // An entity would pull in text from elsewhere (a file, a URL), and the reader leaves an
    // external one unresolved, which blanked the field it stood in.
    if (xml.isDTD() && !xml.entityDeclarations().isEmpty())
      formDataMalformed(QStringLiteral("entity \"%1\" declared at line %2; form data holds no entities")
                            .arg(xml.entityDeclarations().first().name())
                            .arg(xml.lineNumber()));
    if (xml.isEntityReference())
      formDataMalformed(QStringLiteral("entity \"%1\" at line %2; form data holds no entities")
                            .arg(xml.name())
                            .arg(xml.lineNumber()));
    if (xml.isStartElement()) {
      const QStringView tag = xml.name();
      if (!rootSeen) {
        // The first element must be the root of the expected format; it is consumed here and never
        // counts as a field.
        rootSeen = true;
        if (tag != (xfdf ? QStringLiteral("xfdf") : QStringLiteral("fields")))
          formDataMalformed(QStringLiteral("unexpected root element <%1>").arg(tag));
        continue;
      }
      if (tag == QStringLiteral("field")) {
        const QStringView name = xml.attributes().value("name");
        if (name.isEmpty())
          formDataMalformed(QStringLiteral("a field without a name at line %1").arg(xml.lineNumber()));
        if (!levels.empty()) levels.back().hasChildren = true;
        // The length is taken before the dot and name are added, so cutting back to it removes
        // both. For "b" inside "a", path grows from "a" to "a.b" with 1 stored, and the end tag
        // cuts it to "a" again.
        levels.push_back({path.size(), {}, {}});
        if (!path.isEmpty()) path += '.';
        path += name;
      } else if (tag == QStringLiteral("value") && !levels.empty()) {
        // Set at the start tag, so that an empty value element still adds an empty string instead
        // of nothing.
        value.emplace();
      }
    } else if (xml.isCharacters() && value) {
      *value += xml.text();
    } else if (xml.isCharacters() && !levels.empty()) {
      levels.back().text += xml.text();
    } else if (xml.isEndElement() && xml.name() == QStringLiteral("value") && value && !levels.empty()) {
      levels.back().values << *value;
      value.reset();
    } else if (xml.isEndElement() && xml.name() == QStringLiteral("field") && !levels.empty()) {
      Level level = std::move(levels.back());
      levels.pop_back();
      // A parent of nested fields holds no value of its own.
      if (!level.hasChildren) {
        QStringList& v = level.values;
        // Without value elements the field's own text counts. Text of mere white space, such as
        // indentation, becomes an empty string, but " x " keeps its spaces.
        if (v.isEmpty()) v << (level.text.trimmed().isEmpty() ? level.text.trimmed() : level.text);
        entries.emplace_back(path, std::move(v));
      }
      path.truncate(level.pathLength);
    }
  }
  // A syntax error also ends the loop above, so it must be checked before the entries gathered so
  // far are returned.
  if (xml.hasError()) formDataMalformed(QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber()));
  if (!rootSeen) formDataMalformed(QStringLiteral("no root element"));
  return entries;
}

// Reads the object's members in their order as events: a parsed object would look up every key
// among those before it.
class FormDataJsonReader : public nlohmann::json::json_sax_t {
 public:
  FormDataEntries entries;

  bool null() override { return notText(); }
  bool boolean(bool) override { return notText(); }
  bool number_integer(number_integer_t) override { return notText(); }
  bool number_unsigned(number_unsigned_t) override { return notText(); }
  bool number_float(number_float_t, const string_t&) override { return notText(); }
  bool binary(binary_t&) override { return notText(); }
  // A string directly in the object is a member's whole value; one inside an array joins the entry
  // that start_array opened. So {"a":"x","b":["y","z"]} gives a with x, and b with y and z.
  bool string(string_t& value) override {
    if (depth_ == 1) entries.emplace_back(key_, QStringList{QString::fromStdString(value)});
    else if (depth_ == 2) entries.back().second << QString::fromStdString(value);
    else return notText();
    return true;
  }
  bool start_object(std::size_t) override {
    if (depth_ != 0) return notText();
    ++depth_;
    return true;
  }
  bool key(string_t& value) override {
    key_ = QString::fromStdString(value);
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ != 1) return notText();
    ++depth_;
    // Added before any element is read, so an empty array still gives an entry, with no values,
    // and string() has an entry to append to.
    entries.emplace_back(key_, QStringList());
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
    formDataMalformed(QString::fromUtf8(e.what()));
  }

 private:
  // Throws on every path; the bool return type only lets the callbacks above return its call.
  bool notText() {
    if (depth_ == 0) formDataMalformed(QStringLiteral("the data is no JSON object"));
    if (depth_ == 2) formDataMalformed(QStringLiteral("a value of \"%1\" is no text").arg(key_));
    formDataMalformed(QStringLiteral("the value of \"%1\" is no text").arg(key_));
  }

  // 0 outside the object, 1 among its members, 2 inside a member's array; deeper nesting is
  // refused.
  int depth_ = 0;
  QString key_;
};

FormDataEntries formDataReadJson(const QByteArray& data) {
  FormDataJsonReader reader;
  // The result needs no check, since the reader's callbacks throw on bad input instead of
  // returning false.
  nlohmann::json::sax_parse(data.constData(), data.constData() + data.size(), &reader);
  return std::move(reader.entries);
}

}  // namespace

QByteArray exportFormData(const FormFields& fields, FormDataFormat format) {
  const FormDataEntries entries = formDataCollect(fields);
  switch (format) {
    case FormDataFormat::xfdf: return formDataWriteXml(entries, true);
    case FormDataFormat::json: return formDataWriteJson(entries, fields);
    case FormDataFormat::xml: return formDataWriteXml(entries, false);
  }
  return {};
}

// Returns the names of the fields that refused their values. Fields the data doesn't name are not
// touched.
QStringList importFormData(FormFields& fields, const QByteArray& data, FormDataFormat format) {
  const FormDataEntries entries =
      format == FormDataFormat::json ? formDataReadJson(data) : formDataReadXml(data, format == FormDataFormat::xfdf);
  QStringList skipped;
  for (const auto& [name, values] : entries) {
    const int index = fields.indexOf(name);
    // A name the form doesn't have is passed over and not reported as skipped.
    if (index < 0) continue;
    try {
      fields.setValues(index, values);
    } catch (const std::invalid_argument&) {
      // One value the form cannot take (an empty or unknown option) costs that field, not the import.
      skipped << name;
    }
  }
  // Done once, after all values are set, rather than for each field.
  fields.generateAppearances();
  return skipped;
}

}  // namespace pdf
