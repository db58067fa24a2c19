/*
 * Value types that say how text sits in its rectangle, top-left by default.
 */
#pragma once

namespace pdf {

enum class TextAlignment { Left, Center, Right, Justify };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextFormat {
  TextAlignment alignment = TextAlignment::Left;
  VerticalAlignment lineAlignment = VerticalAlignment::Top;
};

}  // namespace pdf
