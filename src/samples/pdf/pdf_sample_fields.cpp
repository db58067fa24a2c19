/*
 * Builds the rows of labels, text fields and check boxes for the PDF sample screens, plus a notice
 * about characters no font can draw. The row functions style their controls with pdfFieldStyle and
 * lay them out with pdfFieldRow. A check box also gets a proxy style that paints its indicator,
 * which pdfAccentIndicators can apply to a whole widget tree too. User input reaches the caller
 * through a function held by the signal connection, which ends with the control. The widgets are
 * returned without a parent, for the caller to place.
 */
#include "samples/pdf/pdf_sample_fields.h"
#include "samples/pdf/pdf_sample_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>
#include <QStringList>

namespace {

// The result ends with a semicolon so that callers can append further rules. For the notice's red
// in bold it is "color: #b00020; font-size: 16px; font-weight: bold;". QColor::name() leaves out
// the alpha value.
QString pdfFieldStyle(const QColor& color, bool bold) {
  return QStringLiteral("color: %1; font-size: 16px;%2").arg(color.name(), bold ? " font-weight: bold;" : "");
}

QWidget* pdfFieldRow(QWidget* first, QWidget* second) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 5, 0, 5);
  layout->setSpacing(10);
  layout->addWidget(first);
  // A second widget takes the spare width through its stretch of 1; without one, the trailing
  // stretch keeps the first widget at the left.
  if (second) layout->addWidget(second, 1);
  layout->addStretch();
  return row;
}

// Check box and radio button indicators as the samples draw them: filled with the accent and a
// white tick or dot when on, an outline on the fill when off (a style sheet that styles an
// indicator drops its tick, and a dark palette's own outline vanished on its page).
class PdfAccentIndicatorStyle : public QProxyStyle {
 public:
  PdfAccentIndicatorStyle(const QColor& accent, const QColor& outline, const QColor& fill)
      : accent_(accent), outline_(outline), fill_(fill) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // The proxy replaces just these two indicators; other primitives keep the look of the base
    // style.
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const bool round = element == PE_IndicatorRadioButton;
    const bool on = option->state & State_On;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and reaches 1 beyond the path, so an inset of 1.5 keeps the outline inside
    // the rectangle: 18 by 18 gives a box of 15 by 15.
    const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    auto shape = [&](const QRectF& r) { round ? painter->drawEllipse(r) : painter->drawRoundedRect(r, 2, 2); };
    painter->setPen(QPen(on ? accent_ : outline_, 2));
    // A checked box is filled with the accent, while a selected radio button keeps the plain fill
    // so that its accent dot shows.
    painter->setBrush(on && !round ? accent_ : fill_);
    shape(box);
    if (on && round) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(accent_);
      // A quarter off each side leaves a dot of half the size, 7.5 across in a box of 15.
      shape(box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4));
    } else if (on) {
      // The points are fractions of the box, so the tick scales with it: in a box of 15 it runs
      // from (3, 7.8) down to (6.3, 11.1) and up to (12, 4.2), relative to the top left corner.
      QPainterPath tick;
      tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
      tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
      tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.28);
      painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter->setBrush(Qt::NoBrush);
      painter->drawPath(tick);
    }
    painter->restore();
  }

 private:
  QColor accent_;
  QColor outline_;
  QColor fill_;
};

QLabel* pdfFieldLabel(const QString& text, const QColor& color, bool bold) {
  auto* label = new QLabel(text);
  label->setStyleSheet(pdfFieldStyle(color, bold));
  return label;
}

}  // namespace

QWidget* pdfTextFieldRow(const QString& label, const QString& value, const QColor& textColor,
                         std::function<void(const QString&)> onEdited) {
  auto* edit = new QLineEdit(value);
  edit->setObjectName(label);
  edit->setMinimumWidth(260);
  edit->setStyleSheet(pdfFieldStyle(textColor, false) + kWhiteControl);
  // textEdited comes from the user's typing, not from setText, so setting the value in code does
  // not call back. An empty function is allowed.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [onEdited = std::move(onEdited)](const QString& text) {
    if (onEdited) onEdited(text);
  });
  return pdfFieldRow(pdfFieldLabel(label, textColor, false), edit);
}

QWidget* pdfCheckRow(const QString& label, bool checked, const QColor& textColor, const QColor& accentColor,
                     std::function<void(bool)> onChanged) {
  auto* box = new QCheckBox(label);
  box->setObjectName(label);
  // Set before the connection below; clicked would not report it in any case, since it follows
  // user clicks and not setChecked.
  box->setChecked(checked);
  box->setStyleSheet(pdfFieldStyle(textColor, false) + kWhiteControl);
  pdfAccentIndicators(box, accentColor, textColor, Qt::white);
  // Clicked, not toggled: it comes last, so a handler may rebuild the screen and delete the box.
  QObject::connect(box, &QCheckBox::clicked, box, [onChanged = std::move(onChanged)](bool on) {
    if (onChanged) onChanged(on);
  });
  return pdfFieldRow(box, nullptr);
}

QWidget* pdfValueRow(const QString& label, const QString& value, const QColor& textColor) {
  return pdfFieldRow(pdfFieldLabel(label, textColor, true), pdfFieldLabel(value, textColor, false));
}

QLabel* pdfUndrawnNotice(const QString& undrawn) {
  auto* notice = new QLabel;
  notice->setObjectName(QStringLiteral("undrawnNotice"));
  notice->setWordWrap(true);
  notice->setStyleSheet(pdfFieldStyle(QColor(0xB0, 0x00, 0x20), true));
  setPdfUndrawnNotice(notice, undrawn);
  return notice;
}

void setPdfUndrawnNotice(QLabel* notice, const QString& undrawn) {
  QStringList points;
  // Goes by code points, not UTF-16 units, so a surrogate pair is listed once: U+1F600 appears as
  // "(U+1F600)", and é is padded to "(U+00E9)". Repeated characters are listed again.
  for (char32_t c : undrawn.toUcs4())
    points << QString::fromUcs4(&c, 1) + QStringLiteral(" (U+") +
                  QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
  notice->setText(undrawn.isEmpty() ? QString()
                                    : QStringLiteral("No installed font has these characters; the file shows "
                                                     "a replacement for them: ") +
                                          points.join(QStringLiteral(", ")));
  // With nothing undrawn the label is emptied and hidden, so it takes no room in a layout; a later
  // call with characters shows it again.
  notice->setVisible(!undrawn.isEmpty());
}

void pdfAccentIndicators(QWidget* control, const QColor& accent, const QColor& outline, const QColor& fill) {
  // findChildren searches all levels but leaves out the control itself, so that is added; a
  // container or a single button can be passed.
  QList<QWidget*> controls = control->findChildren<QWidget*>();
  controls.prepend(control);
  for (QWidget* c : controls) {
    // Widgets of other kinds keep their style. Each match gets a style object of its own, because
    // the object is deleted with that widget.
    if (!qobject_cast<QCheckBox*>(c) && !qobject_cast<QRadioButton*>(c)) continue;
    // Owned by the control; a style sheet on it draws the rest on top of this.
    auto* style = new PdfAccentIndicatorStyle(accent, outline, fill);
    style->setParent(c);
    c->setStyle(style);
  }
}
