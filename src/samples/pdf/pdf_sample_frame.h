#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QBoxLayout;

// A control's own style sheet takes its colours from the application's palette, not from the white
// page it stands on: in the dark theme an empty radio button or check box would show filled and a
// text field black on black. Appended to such a control's sheet, this gives it the page's white.
inline constexpr QLatin1String kWhiteControl(" background-color: white;");

// One radio group of a PDF sample: its heading, its choices (values 0, 1, ...) and the chosen one.
struct PdfOptionGroup {
  QString heading;
  QStringList choices;
  int value = 0;
  std::function<void(int)> onChanged;
};

// An accent button of a PDF sample and what it starts.
struct PdfSampleButton {
  QString text;
  std::function<void()> onPressed;
};

// The screen every PDF sample shares: the description, option groups (their choices side by side
// only when the screen is wider than 800 pixels) and centred accent buttons, on white with a
// padding of 10. Screens with option groups scroll vertically.
class PdfSampleFrame : public QWidget {
  Q_OBJECT

 public:
  PdfSampleFrame(const QString& description, std::vector<PdfOptionGroup> groups, std::vector<PdfSampleButton> buttons,
                 const QColor& textColor, const QColor& accentColor, QWidget* parent = nullptr);
  // Puts a row of the sample's own (a check box, text fields, a shown value) above the buttons.
  void addContent(QWidget* row);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrangeChoices();

  QList<QBoxLayout*> choiceRows_;
};
