#pragma once

#include <QByteArray>

namespace pdf {

class FormFields;

// XFDF is the standard's; JSON maps each name to its value (an array for a multi-select list);
// XML holds one element per field with the name as attribute. All are UTF-8.
enum class FormDataFormat { xfdf, json, xml };

// The values of every field that holds one (signatures and push buttons do not).
QByteArray exportFormData(const FormFields& fields, FormDataFormat format);
// Sets the fields the data names and skips names the form lacks, then draws the appearances.
// Throws std::runtime_error for malformed data and std::invalid_argument for a value a field
// cannot take.
void importFormData(FormFields& fields, const QByteArray& data, FormDataFormat format);

}  // namespace pdf
