/*
 * Makes DejaVu Sans the application font's only family, keeping its other attributes.
 */
#include "ui/program_font.h"

#include <QApplication>
#include <QFont>

namespace ui {

void useProgramFont() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("DejaVu Sans")});
  QApplication::setFont(font);
}

}  // namespace ui
