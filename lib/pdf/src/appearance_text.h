#pragma once

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

namespace pdf {

class EmbeddedFont;
class TextShaper;

// Text in the appearance streams of a loaded document (form fields, signatures) that Helvetica
// cannot encode: drawn through the embedded fallback faces, shaped and ordered as on pages.
class AppearanceText {
 public:
  explicit AppearanceText(QPDF& qpdf);
  ~AppearanceText();
  AppearanceText(const AppearanceText&) = delete;
  AppearanceText& operator=(const AppearanceText&) = delete;

  // True when a character is outside Helvetica's (WinAnsi) set or runs right to left.
  static bool needsFallback(const QString& text);
  // The characters no face could draw so far, each once.
  QString undrawn() const;
  // The width of one line in points.
  double width(const QString& line, double size);
  // Operators that draw one line with its baseline's left end at (x, y), in the current fill
  // colour; the faces used are named in the `/Font` dictionary of `resources`.
  std::string draw(const QString& line, double size, double x, double y, QPDFObjectHandle resources);
  // Writes the subsets behind the font objects drawn with; once, after the last draw.
  void finish();
  // Makes `ops` a form XObject of w by h and the widget's normal appearance.
  static void setNormalAppearance(QPDF& qpdf, QPDFObjectHandle widget, const std::string& ops, double w, double h,
                                  QPDFObjectHandle resources);

 private:
  QPDF& qpdf_;
  std::unique_ptr<TextShaper> shaper_;
  std::vector<std::pair<EmbeddedFont*, QPDFObjectHandle>> fonts_;
};

}  // namespace pdf
