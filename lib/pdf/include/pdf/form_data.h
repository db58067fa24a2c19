#pragma once

#include <QByteArray>
#include <QStringList>

namespace pdf {

class FormFields;

// XFDF is the standard's; JSON maps each name to its value (an array for a multi-select list);
// XML holds one element per field with the name as attribute. All are UTF-8.
enum class FormDataFormat { xfdf, json, xml };

// The values of every field that holds one (signatures and push buttons do not).
QByteArray exportFormData(const FormFields& fields, FormDataFormat format);
// Sets the fields the data names and skips names the form lacks, then draws the appearances.
// A field whose value it cannot take (an empty or unknown option, text for a button) keeps its
// value; the names of those fields are returned. Throws std::runtime_error for malformed data
// and for XML that declares or uses entities, before any field changes. Time grows linearly with
// the data.
QStringList importFormData(FormFields& fields, const QByteArray& data, FormDataFormat format);

}  // namespace pdf
