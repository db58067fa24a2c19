/*
 * Exercises form fields from reading to saving, mostly on the seven-field form from
 * pdffix::formPdf(). FormFields works on a LoadedDocument: values set or imported through it end
 * up in that document's save(), and the tests often reopen the result or pass it to qpdf and
 * pdftotext to see what was really written. exportFormData and importFormData carry the values as
 * XFDF, JSON or XML, and much of the code pins down what an import skips, what it refuses and what
 * it must leave unchanged.
 */
#include "pdf/document_check.h"
#include "pdf/form_data.h"
#include "pdf/form_field_builder.h"
#include "pdf/form_fields.h"
#include "pdf/loaded_document.h"
#include "pdf/text_extractor.h"
#include "pdf_fixtures.h"
#include "pdf_tool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using pdf::FieldKind;

// The table below also serves as the key to the bare indices in the other tests: 0 name, 1 email,
// 2 gender, 3 state, 4 newsletter, 5 topics, 6 signature.
TEST(PdfFormFields, ReadsTypedFieldsByIndexInTreeOrder) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  const pdf::FormFields fields(doc);
  // Has to stop the test, since the loop below reads indices 0 to 6.
  ASSERT_EQ(fields.count(), 7);
  struct Expected {
    const char* name;
    FieldKind kind;
    QStringList values;
    QStringList options;
  };
  const Expected expected[] = {
      {"name", FieldKind::text, {"Simone"}, {}},
      {"email", FieldKind::text, {"simone@example.com"}, {}},
      {"gender", FieldKind::radioButton, {"female"}, {"male", "female"}},
      {"state", FieldKind::comboBox, {"Alaska"}, {"Alabama", "Alaska", "Arizona"}},
      {"newsletter", FieldKind::checkBox, {"Yes"}, {"Yes"}},
      {"topics", FieldKind::listBox, {"Forms"}, {"PDF", "Forms", "Signatures"}},
      {"signature", FieldKind::signature, {}, {}},
  };
  for (int i = 0; i < 7; ++i) {
    const pdf::FormField f = fields.field(i);
    EXPECT_EQ(f.name, expected[i].name);
    EXPECT_EQ(f.kind, expected[i].kind) << expected[i].name;
    EXPECT_EQ(f.values, expected[i].values) << expected[i].name;
    EXPECT_EQ(f.options, expected[i].options) << expected[i].name;
  }
  EXPECT_TRUE(fields.field(5).multiSelect);
  EXPECT_EQ(fields.field(0).size, QSizeF(200, 20));
  EXPECT_EQ(fields.field(2).size, QSizeF(14, 14));  // a radio group's first widget
  EXPECT_EQ(fields.field(6).size, QSizeF(150, 40));
  EXPECT_EQ(fields.indexOf("state"), 3);
  // An unknown name is an ordinary answer, -1, while an index past the end is an error: with seven
  // fields, 7 is the first that throws.
  EXPECT_EQ(fields.indexOf("missing"), -1);
  EXPECT_THROW(fields.field(7), std::out_of_range);
}

TEST(PdfFormFields, SetValuesSurviveASaveAndRefuseWhatTheFieldCannotTake) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  pdf::FormFields fields(doc);
  fields.setText(0, "Zoë Müller");
  fields.select(2, {"male"});
  fields.select(3, {"Arizona"});
  fields.setChecked(4, false);
  fields.select(5, {"PDF", "Signatures"});
  // Each refusal has its own reason: a check box takes no text, Texas is not among the options, a
  // radio group holds one choice, Maybe is not a state of the box, and a signature takes no value.
  EXPECT_THROW(fields.setText(4, "x"), std::invalid_argument);
  EXPECT_THROW(fields.select(3, {"Texas"}), std::invalid_argument);
  EXPECT_THROW(fields.select(2, {"male", "female"}), std::invalid_argument);
  EXPECT_THROW(fields.setValues(4, {"Maybe"}), std::invalid_argument);
  EXPECT_THROW(fields.setValues(6, {"x"}), std::invalid_argument);
  fields.generateAppearances();
  const QByteArray saved = doc.save();

  // Reading from the saved bytes shows what reached the file, not what the first object still
  // holds in memory.
  pdf::LoadedDocument again(saved);
  const pdf::FormFields read(again);
  EXPECT_EQ(read.field(0).values, QStringList{"Zoë Müller"});
  EXPECT_EQ(read.field(2).values, QStringList{"male"});
  EXPECT_EQ(read.field(3).values, QStringList{"Arizona"});
  // A cleared check box reads as the single value "Off", not as an empty list.
  EXPECT_EQ(read.field(4).values, QStringList{"Off"});
  EXPECT_EQ(read.field(5).values, (QStringList{"PDF", "Signatures"}));
  // The radio widgets switched their appearance states with the value.
  int onStates = 0;
  for (const QJsonObject& a : pdffix::objectsOfType(saved, "/Annot"))
    if (a.value("/AS").toString() == "/male") ++onStates;
  // Exactly one widget may be in the "male" state; the value alone could be right while the page
  // still showed the old button.
  EXPECT_EQ(onStates, 1);
  int code = -1;
  runPdfTool("qpdf", {"--check", "{}"}, saved, &code);
  EXPECT_EQ(code, 0);
}

// Pairs a format with input in that format that breaks off before its end.
struct FormDataCase {
  pdf::FormDataFormat format;
  const char* malformed;
};

class FormDataFormats : public ::testing::TestWithParam<FormDataCase> {};

TEST_P(FormDataFormats, ImportReadsWhatExportWrote) {
  // All six values set here differ from the fixture's, so a field the import missed would show up
  // against the fresh form below.
  pdf::LoadedDocument filled(pdffix::formPdf());
  pdf::FormFields source(filled);
  source.setText(0, "Zoë Müller");
  source.setText(1, "zoe@example.org");
  source.select(2, {"male"});
  source.select(3, {"Arizona"});
  source.setChecked(4, false);
  source.select(5, {"PDF", "Signatures"});
  const QByteArray data = pdf::exportFormData(source, GetParam().format);

  pdf::LoadedDocument blank(pdffix::formPdf());
  pdf::FormFields target(blank);
  pdf::importFormData(target, data, GetParam().format);
  // Stops before index 6, the signature, which has no value to carry over.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(target.field(i).values, source.field(i).values) << i;
  // No generateAppearances() call comes before this save, so the imported values must get their
  // drawing without one.
  const QByteArray saved = blank.save();
  // The non-ASCII name is drawn, not only stored.
  EXPECT_TRUE(runPdfTool("pdftotext", {"{}", "-"}, saved).contains("Zoë Müller"));
}

TEST_P(FormDataFormats, SkipsUnknownNamesAndRefusesMalformedDataWithoutChangingTheForm) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  pdf::FormFields fields(doc);
  QByteArray data = pdf::exportFormData(fields, GetParam().format);
  data.replace("\"email\"", "\"unknown\"");
  data.replace("Simone", "Marta");
  pdf::importFormData(fields, data, GetParam().format);
  EXPECT_EQ(fields.field(0).values, QStringList{"Marta"});
  EXPECT_EQ(fields.field(1).values, QStringList{"simone@example.com"});

  // The malformed samples give the name as X before they break off. A reader that applied values
  // while parsing would leave X behind; finding Marta shows that the data is parsed in full before
  // the form is touched.
  EXPECT_THROW(pdf::importFormData(fields, GetParam().malformed, GetParam().format), std::runtime_error);
  EXPECT_EQ(fields.field(0).values, QStringList{"Marta"});
}

// The XFDF lacks its closing root tag, the JSON ends after a comma, and the XML never closes its
// fields element.
INSTANTIATE_TEST_SUITE_P(
    Pdf, FormDataFormats,
    ::testing::Values(
        FormDataCase{
            pdf::FormDataFormat::xfdf,
            "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields><field name=\"name\"><value>X</value></fields>"},
        FormDataCase{pdf::FormDataFormat::json, "{\"name\": \"X\", "},
        FormDataCase{pdf::FormDataFormat::xml, "<fields><field name=\"name\">X</field>"}));

TEST(PdfFormData, AValueAFieldCannotTakeSkipsThatFieldAndTheRestIsImported) {
  // An empty choice is what an export of a form with nothing chosen writes.
  const struct {
    pdf::FormDataFormat format;
    const char* data;
  } cases[] = {
      {pdf::FormDataFormat::json, R"({"name": "Marta", "state": "", "gender": "other", "newsletter": "Yes"})"},
      {pdf::FormDataFormat::xml,
       "<fields><field name=\"name\">Marta</field><field name=\"state\"></field>"
       "<field name=\"gender\">other</field><field name=\"newsletter\">Yes</field></fields>"},
      {pdf::FormDataFormat::xfdf,
       "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields><field name=\"name\"><value>Marta</value></field>"
       "<field name=\"state\"><value></value></field><field name=\"gender\"><value>other</value></field>"
       "<field name=\"newsletter\"><value>Yes</value></field></fields></xfdf>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    pdf::LoadedDocument doc(pdffix::formPdf());
    pdf::FormFields fields(doc);
    // The fixture has the box checked, so it is cleared first. Its "Yes" comes last in the data,
    // after both refused values, and finding it set shows that the import went on past them.
    fields.setChecked(4, false);
    const QStringList skipped = pdf::importFormData(fields, c.data, c.format);
    // The names come in the order of the data: by field index gender (2) would stand before state
    // (3).
    EXPECT_EQ(skipped, (QStringList{"state", "gender"}));
    EXPECT_EQ(fields.field(0).values, QStringList{"Marta"});
    // A skipped field keeps the value it had; it is not cleared.
    EXPECT_EQ(fields.field(2).values, QStringList{"female"});
    EXPECT_EQ(fields.field(3).values, QStringList{"Alaska"});
    EXPECT_EQ(fields.field(4).values, QStringList{"Yes"});
    int code = -1;
    runPdfTool("qpdf", {"--check", "{}"}, doc.save(), &code);
    EXPECT_EQ(code, 0);
  }
}

TEST(PdfFormData, NestedXfdfFieldsJoinTheirNamesAndDeepNestingStaysCheap) {
  pdf::LoadedDocument doc(pdffix::textPdf({"Address"}));
  // The field's full name has a dot in it, and the nested XFDF must arrive at the same name by
  // joining address and city.
  pdf::FormFieldBuilder(doc).addText(0, "address.city", QRectF(150, 45, 200, 20));
  pdf::FormFields fields(doc);
  const QByteArray nested =
      "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields><field name=\"address\">"
      "<field name=\"street\"><value>Calle 5</value></field><field name=\"city\"><value>Lima</value></field>"
      "</field></fields></xfdf>";
  // The form has no address.street, yet nothing is reported: the returned list names fields that
  // refused a value, not names the form lacks.
  EXPECT_TRUE(pdf::importFormData(fields, nested, pdf::FormDataFormat::xfdf).isEmpty());
  EXPECT_EQ(fields.field(0).values, QStringList{"Lima"});
  // Fifty thousand levels (a name of about 100 KB at the bottom): the old reader joined the
  // whole path at every end tag and took minutes here.
  QByteArray deep = "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields>";
  // Level d has a joined name of 2d - 1 characters, so building it at every level would copy 50000
  // * 50000, or 2.5 billion, characters in all. Joining only where a value stands needs about
  // 100,000.
  constexpr int depth = 50000;
  for (int i = 0; i < depth; ++i) deep += "<field name=\"a\">";
  deep += "<value>x</value>";
  for (int i = 0; i < depth; ++i) deep += "</field>";
  deep += "</fields></xfdf>";
  EXPECT_TRUE(pdf::importFormData(fields, deep, pdf::FormDataFormat::xfdf).isEmpty());
  // The deep name matches no field, so the value from the first import must still be there.
  EXPECT_EQ(fields.field(0).values, QStringList{"Lima"});
}

// The checker touches the form as the editing readers do, through the file it measured, for an
// edit and for a find: a form opens and its label is found, and a field tree that holds itself
// ends neither.
TEST(PdfFormFields, TheCheckerOpensAFormForEditingAndFindsInIt) {
  const QByteArray content = "BT /F1 12 Tf 72 700 Td (Email) Tj ET";
  // The objects are numbered from 1 in list order. Object 4 names itself as its own kid, which
  // would trap a walk that does not remember where it has been, and object 6 is a string where a
  // field dictionary is expected.
  const QByteArray looped = pdffix::rawPdf(
      {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 6 0 R] >> >>",
       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Annots [4 0 R] "
       "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
       "<< /T (loop) /FT /Tx /Kids [4 0 R] /Subtype /Widget /Rect [0 0 10 10] /P 3 0 R >>",
       pdffix::rawStream("", content), "(not a field)"});
  for (const auto& [name, bytes] : {std::pair{"a form", pdffix::formPdf()}, std::pair{"a looped form", looped}}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::edit).passed);
    // The lower-case search must match the label "Email", so case is ignored. Exactly one match is
    // expected in both files, on the first page, index 0.
    const pdf::DocumentCheck::Outcome found =
        pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::find, {}, QStringLiteral("email"));
    ASSERT_TRUE(found.passed) << found.refusal.toStdString();
    // Has to stop the test, because the next line reads the first match.
    ASSERT_EQ(found.matches.size(), 1);
    EXPECT_EQ(found.matches[0].page, 0);
  }
}

TEST(PdfFormFields, AppearancesDrawEveryCharacterOfTheValue) {
  // Helvetica's appearance drew "?" for these; the values must show and copy out.
  const struct {
    const char* script;
    QString text;
  } cases[] = {{"Polish", "Zoë Łukasiewicz"},
               {"Greek", "Ωmega Παπαδόπουλος"},
               {"Chinese", "王小明"},
               {"Arabic", "محمد عبد الله"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    pdf::LoadedDocument doc(pdffix::formPdf());
    pdf::FormFields fields(doc);
    fields.setText(0, c.text);
    // A plain Latin value in the same form shows that the special handling of one field does not
    // disturb its neighbour.
    fields.setText(1, "simone@example.com");
    fields.generateAppearances();
    const QByteArray saved = doc.save();
    int code = -1;
    runPdfTool("qpdf", {"--check", "{}"}, saved, &code);
    EXPECT_EQ(code, 0);
    const QString shown = runPdfTool("pdftotext", {"{}", "-"}, saved);
    // Characters are looked up one at a time, so it does not matter in which order or with what
    // spacing pdftotext returns them, as with the right-to-left Arabic. Each of these characters
    // is a single QChar.
    for (QChar ch : c.text) {
      if (ch.isSpace()) continue;
      EXPECT_TRUE(shown.contains(ch)) << QString(ch).toStdString() << ' ' << shown.toStdString();
    }
    // Searches the whole page, so a substitute mark in any field counts, not just in the first.
    EXPECT_FALSE(shown.contains('?')) << shown.toStdString();
    EXPECT_TRUE(shown.contains("simone@example.com"));
    // The stored value is the text itself.
    pdf::LoadedDocument again(saved);
    EXPECT_EQ(pdf::FormFields(again).field(0).values, QStringList{c.text});
  }
}

TEST(PdfFormData, EntitiesAreRefusedWithWhyAndTheFieldKeepsItsValue) {
  // An external entity was left unresolved and blanked its field; a declared one would read a file.
  const char* const cases[] = {
      "<!DOCTYPE xfdf [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>"
      "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields><field name=\"name\"><value>&secret;</value></field>"
      "</fields></xfdf>",
      "<!DOCTYPE xfdf [<!ENTITY who \"Marta\">]>"
      "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields><field name=\"name\"><value>&who;</value></field>"
      "</fields></xfdf>",
      // Declared, if anywhere, in an external subset nobody reads.
      "<!DOCTYPE xfdf SYSTEM \"http://example.org/xfdf.dtd\">"
      "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><fields><field name=\"name\"><value>A&elsewhere;B</value>"
      "</field></fields></xfdf>",
  };
  for (const char* data : cases) {
    SCOPED_TRACE(data);
    pdf::LoadedDocument doc(pdffix::formPdf());
    pdf::FormFields fields(doc);
    // A plain EXPECT_THROW could not look at the message, which has to tell the user that entities
    // are the reason; "entit" matches both entity and entities.
    try {
      pdf::importFormData(fields, data, pdf::FormDataFormat::xfdf);
      // Records the failure without leaving the loop, so the field's value is still checked below
      // and the remaining cases still run.
      ADD_FAILURE() << "imported";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains("entit")) << e.what();
    }
    // Neither blank nor partly replaced: the refusal has to come before any value is set.
    EXPECT_EQ(fields.field(0).values, QStringList{"Simone"});
  }
}

TEST(PdfFormData, WritesEachFormatsShape) {
  pdf::LoadedDocument doc(pdffix::formPdf());
  const pdf::FormFields fields(doc);
  const QJsonObject json = QJsonDocument::fromJson(pdf::exportFormData(fields, pdf::FormDataFormat::json)).object();
  EXPECT_EQ(json.value("name").toString(), "Simone");
  EXPECT_EQ(json.value("newsletter").toString(), "Yes");
  // A list box is written as an array even with a single choice, because it can hold several; the
  // fields above are plain strings.
  EXPECT_EQ(json.value("topics").toArray(), QJsonArray{"Forms"});
  // The signature has no value to exchange, so it is left out rather than written empty.
  EXPECT_FALSE(json.contains("signature"));
  const QByteArray xfdf = pdf::exportFormData(fields, pdf::FormDataFormat::xfdf);
  EXPECT_TRUE(xfdf.contains("<xfdf xmlns=\"http://ns.adobe.com/xfdf/\"")) << xfdf.toStdString();
  // Pins the layout as well as the content: the value goes on its own line, indented by twelve
  // spaces.
  EXPECT_TRUE(xfdf.contains("<field name=\"state\">\n            <value>Alaska</value>")) << xfdf.toStdString();
  const QByteArray xml = pdf::exportFormData(fields, pdf::FormDataFormat::xml);
  EXPECT_TRUE(xml.contains("<field name=\"gender\">female</field>")) << xml.toStdString();
  // Wrong-typed JSON values are malformed too.
  pdf::LoadedDocument other(pdffix::formPdf());
  pdf::FormFields target(other);
  // The syntax is valid in both cases but the types are not: a number where text belongs, then an
  // array where the object of names is expected.
  EXPECT_THROW(pdf::importFormData(target, "{\"name\": 3}", pdf::FormDataFormat::json), std::runtime_error);
  EXPECT_THROW(pdf::importFormData(target, "[]", pdf::FormDataFormat::json), std::runtime_error);
}

}  // namespace
