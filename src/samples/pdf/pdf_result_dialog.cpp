/*
 * Builds a modal dialog with a heading, a scrolling text and a Close button, and opens it without
 * blocking the caller.
 */
#include "samples/pdf/pdf_result_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

PdfResultDialog::PdfResultDialog(const QString& title, const QString& text, QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(title);
  heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
  layout->addWidget(heading);
  auto* body = new QLabel(text);
  body->setObjectName(QStringLiteral("result"));
  body->setWordWrap(true);
  body->setTextInteractionFlags(Qt::TextSelectableByMouse);
  body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* scroll = new QScrollArea;
  // Lets the label take the viewport's width, so its text wraps there; without this, and with no
  // horizontal bar, long lines could be cut off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setWidget(body);
  // The stretch gives the text all spare height when the dialog is resized.
  layout->addWidget(scroll, 1);
  auto* buttons = new QDialogButtonBox;
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(400, 500);
}

void PdfResultDialog::showOver(QWidget* screen, const QString& title, const QString& text) {
  if (!screen) return;
  auto* dialog = new PdfResultDialog(title, text, screen);
  // open() returns at once, so the dialog has to delete itself on closing. If the screen goes
  // first, it deletes the dialog as its child.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
