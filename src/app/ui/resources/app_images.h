#pragma once

// Registers the program's images (":/images/..."); every page that draws one calls it first.
void initAppImages();
