#pragma once

namespace ui {

// Makes DejaVu Sans the application's font, at the platform's size. The system's default
// sans-serif depends on which font packages are installed (Noto Sans once fonts-noto-core is);
// the program draws and measures with the same face on every machine.
void useProgramFont();

}  // namespace ui
