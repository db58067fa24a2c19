/*
 * Builds a white page as one vertical column: the description, the radio groups, the row of accent
 * buttons and a stretch that takes the spare height. The constructor lays out the whole column
 * first and then hosts it, directly when there are no groups and inside a scroll area otherwise.
 * The choice rows are kept in a list, so each resize can turn them between horizontal and vertical
 * without rebuilding them. Rows added later find their place by searching the finished column, so
 * that search depends on the order in which the constructor fills it.
 */
#include "samples/pdf/pdf_sample_frame.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The comparison is strict: at exactly 800 the choices are stacked, from 801 they stand side by
// side.
constexpr int kPdfRowThreshold = 800;

QString pdfFrameTextStyle(const QColor& color, bool bold) {
  return QStringLiteral("color: %1; font-size: 16px;%2").arg(color.name(), bold ? " font-weight: bold;" : "");
}

}  // namespace

PdfSampleFrame::PdfSampleFrame(const QString& description, std::vector<PdfOptionGroup> groups,
                               std::vector<PdfSampleButton> buttons, const QColor& textColor, const QColor& accentColor,
                               QWidget* parent)
    : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  // The screen's accent, for what it holds and what shows over it (the PDF check's progress).
  palette.setColor(QPalette::Highlight, accentColor);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(palette);

  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(0);

  auto* text = new QLabel(description);
  text->setObjectName(QStringLiteral("description"));
  text->setWordWrap(true);
  text->setStyleSheet(pdfFrameTextStyle(textColor, false));
  layout->addWidget(text);

  for (PdfOptionGroup& group : groups) {
    layout->addSpacing(20);
    auto* heading = new QLabel(group.heading);
    heading->setStyleSheet(pdfFrameTextStyle(textColor, true));
    layout->addWidget(heading);
    layout->addSpacing(10);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(10);
    auto* buttonGroup = new QButtonGroup(column);
    for (int i = 0; i < group.choices.size(); ++i) {
      auto* radio = new QRadioButton(group.choices[i]);
      radio->setStyleSheet(pdfFrameTextStyle(textColor, false) + kWhiteControl);
      // A value outside the choices, such as -1, leaves the whole group unchecked.
      radio->setChecked(i == group.value);
      buttonGroup->addButton(radio, i);
      row->addWidget(radio);
    }
    row->setAlignment(Qt::AlignLeft);
    // Only a user's click emits idClicked, so the initial check above never calls back. The
    // callback is copied into the lambda because `groups` ends with the constructor.
    connect(buttonGroup, &QButtonGroup::idClicked, this, [onChanged = group.onChanged](int id) {
      if (onChanged) onChanged(id);
    });
    layout->addLayout(row);
    choiceRows_.append(row);
  }

  layout->addSpacing(20);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(20);
  buttonRow->addStretch();
  for (PdfSampleButton& button : buttons) {
    auto* push = new QPushButton(button.text);
    push->setCursor(Qt::PointingHandCursor);
    // The accent in every state of the button.
    push->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; padding: 15px; border: none; }")
                            .arg(accentColor.name()));
    connect(push, &QPushButton::clicked, this, [onPressed = button.onPressed] {
      if (onPressed) onPressed();
    });
    buttonRow->addWidget(push);
  }
  buttonRow->addStretch();
  layout->addLayout(buttonRow);
  layout->addStretch();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (groups.empty()) {
    outer->addWidget(column);
  } else {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this fill on, so it is switched off after that call to let the
    // frame's own white show through.
    column->setAutoFillBackground(false);
    outer->addWidget(scroll);
  }
  arrangeChoices();
}

void PdfSampleFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeChoices();
}

void PdfSampleFrame::arrangeChoices() {
  const auto direction = width() > kPdfRowThreshold ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  for (QBoxLayout* row : choiceRows_) row->setDirection(direction);
}

void PdfSampleFrame::addContent(QWidget* row) {
  // Rows go in front of the gap that precedes the buttons' row.
  auto* layout = static_cast<QVBoxLayout*>(findChild<QLabel*>(QStringLiteral("description"))->parentWidget()->layout());
  // Stays at the item count when no push button is found. Option rows are nested layouts too, but
  // they hold radio buttons, which the cast below rejects.
  int buttons = layout->count();
  for (int i = 0; i < layout->count(); ++i) {
    QLayout* inner = layout->itemAt(i)->layout();
    for (int j = 0; inner && j < inner->count(); ++j)
      if (qobject_cast<QPushButton*>(inner->itemAt(j)->widget())) buttons = std::min(buttons, i);
  }
  // Without groups the column is text, gap, buttons, stretch: the buttons are at 2, so the row
  // goes in at 1. The next call finds them at 4 and inserts at 3, which keeps rows in call order.
  const int at = std::max(buttons - 1, 1);
  layout->insertWidget(at, row);
  // Using the same index again pushes the new row down, so this gap ends up above it.
  layout->insertSpacing(at, 10);
}
