/*
 * Draws a page's annotations into its content and then removes them, along with the form fields of
 * its widgets. Each appearance that draws something becomes a form XObject in the page's
 * resources, and the operators that draw it gather in one string, added after the existing
 * content. A page without an /Annots array is left untouched.
 */
#include "pdf/page_flattener.h"

#include "pdf/loaded_document.h"
#include "qpdf_page.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>

#include <set>

namespace pdf {

void flattenPageAnnotations(LoadedDocument& document, int page) {
  QPDF& qpdf = document.qpdf();
  QPDFPageObjectHelper target = qpdfPage(qpdf, page);
  QPDFObjectHandle pageObject = target.getObjectHandle();
  QPDFObjectHandle annots = pageObject.getKey("/Annots");
  if (!annots.isArray()) return;
  QPDFObjectHandle rotateKey = pageObject.getKey("/Rotate");
  const int rotate = rotateKey.isInteger() ? rotateKey.getIntValueAsInt() : 0;

  QPDFObjectHandle resources = pageObject.getKey("/Resources");
  if (!resources.isDictionary()) {
    resources = QPDFObjectHandle::newDictionary();
    pageObject.replaceKey("/Resources", resources);
  }
  QPDFObjectHandle xobjects = resources.getKey("/XObject");
  if (!xobjects.isDictionary()) {
    xobjects = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
  }

  QPDFAcroFormDocumentHelper form(qpdf);
  std::set<QPDFObjGen> widgetFields;
  std::string content;
  int next = 0;
  for (QPDFAnnotationObjectHelper annot : target.getAnnotations()) {
    std::string name;
    // Names already in the dictionary are passed over, so existing drawings keep theirs: if /Fx0
    // is taken, the first annotation gets /Fx1 and the next starts at /Fx2.
    do name = "/Fx" + std::to_string(next++);
    while (xobjects.hasKey(name));
    // Hidden and invisible annotations draw nothing; they go all the same.
    const std::string drawn = annot.getPageContentForAppearance(name, rotate);
    if (!drawn.empty()) {
      xobjects.replaceKey(name, annot.getAppearanceStream("/N"));
      content += drawn;
    }
    // Fields are only collected here and removed after the loop, so each lookup still finds the
    // form whole; the set holds a field once.
    if (annot.getSubtype() == "/Widget")
      widgetFields.insert(form.getFieldForAnnotation(annot).getObjectHandle().getObjGen());
  }
  if (!content.empty()) {
    // The page's own state must not leak into the drawings: wrap it in q/Q.
    target.addPageContents(QPDFObjectHandle::newStream(&qpdf, "q\n"), true);
    // The leading line break keeps Q apart from the last token of the page's content.
    target.addPageContents(QPDFObjectHandle::newStream(&qpdf, "\nQ\n" + content), false);
  }
  pageObject.removeKey("/Annots");
  if (!widgetFields.empty()) form.removeFormFields(widgetFields);
}

}  // namespace pdf
