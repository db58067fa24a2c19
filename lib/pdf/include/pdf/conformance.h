#pragma once

namespace pdf {

// PDF/A levels a document can be written to; None is a plain PDF 1.7 file.
enum class Conformance { None, A1B, A2B, A3B };

}  // namespace pdf
