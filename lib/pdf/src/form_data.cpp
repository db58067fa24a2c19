#include "pdf/form_data.h"

#include "pdf/form_fields.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>
#include <vector>

namespace pdf {

namespace {

using FormDataEntries = std::vector<std::pair<QString, QStringList>>;

const char* const formDataXfdfNamespace = "http://ns.adobe.com/xfdf/";

FormDataEntries formDataCollect(const FormFields& fields) {
  FormDataEntries entries;
  for (int i = 0; i < fields.count(); ++i) {
    const FormField f = fields.field(i);
    if (f.kind == FieldKind::signature || f.kind == FieldKind::pushButton) continue;
    entries.emplace_back(f.name, f.values);
  }
  return entries;
}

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
// nest fields, whose names then join with dots.
FormDataEntries formDataReadXml(const QByteArray& data, bool xfdf) {
  FormDataEntries entries;
  QXmlStreamReader xml(data);
  QStringList path;
  std::vector<QStringList> values;
  std::vector<QString> text;
  bool rootSeen = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QStringView tag = xml.name();
      if (!rootSeen) {
        rootSeen = true;
        if (tag != (xfdf ? QStringLiteral("xfdf") : QStringLiteral("fields")))
          formDataMalformed(QStringLiteral("unexpected root element <%1>").arg(tag));
        continue;
      }
      if (tag == QStringLiteral("field")) {
        const QString name = xml.attributes().value("name").toString();
        if (name.isEmpty()) formDataMalformed(QStringLiteral("a field without a name at line %1").arg(xml.lineNumber()));
        path << name;
        values.emplace_back();
        text.emplace_back();
      } else if (tag == QStringLiteral("value") && !values.empty()) {
        values.back() << xml.readElementText();
      }
    } else if (xml.isCharacters() && !text.empty()) {
      text.back() += xml.text();
    } else if (xml.isEndElement() && xml.name() == QStringLiteral("field") && !path.isEmpty()) {
      QStringList v = std::move(values.back());
      const QString t = std::move(text.back());
      values.pop_back();
      text.pop_back();
      // A parent of nested fields holds no value of its own.
      const bool hasChildren = entries.size() > 0 && entries.back().first.startsWith(path.join('.') + '.');
      if (v.isEmpty() && !t.trimmed().isEmpty()) v << t;
      if (v.isEmpty() && !hasChildren) v << t.trimmed();
      if (!v.isEmpty() && !hasChildren) entries.emplace_back(path.join('.'), v);
      path.removeLast();
    }
  }
  if (xml.hasError())
    formDataMalformed(QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber()));
  if (!rootSeen) formDataMalformed(QStringLiteral("no root element"));
  return entries;
}

FormDataEntries formDataReadJson(const QByteArray& data) {
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(data.constData(), data.constData() + data.size());
  } catch (const nlohmann::json::exception& e) {
    formDataMalformed(QString::fromUtf8(e.what()));
  }
  if (!json.is_object()) formDataMalformed(QStringLiteral("the data is no JSON object"));
  FormDataEntries entries;
  for (const auto& [key, value] : json.items()) {
    QStringList values;
    if (value.is_string()) {
      values << QString::fromStdString(value.get<std::string>());
    } else if (value.is_array()) {
      for (const auto& item : value) {
        if (!item.is_string()) formDataMalformed(QStringLiteral("a value of \"%1\" is no text").arg(key.c_str()));
        values << QString::fromStdString(item.get<std::string>());
      }
    } else {
      formDataMalformed(QStringLiteral("the value of \"%1\" is no text").arg(key.c_str()));
    }
    entries.emplace_back(QString::fromStdString(key), values);
  }
  return entries;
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

void importFormData(FormFields& fields, const QByteArray& data, FormDataFormat format) {
  const FormDataEntries entries = format == FormDataFormat::json ? formDataReadJson(data)
                                                                 : formDataReadXml(data, format == FormDataFormat::xfdf);
  for (const auto& [name, values] : entries) {
    const int index = fields.indexOf(name);
    if (index >= 0) fields.setValues(index, values);
  }
  fields.generateAppearances();
}

}  // namespace pdf
