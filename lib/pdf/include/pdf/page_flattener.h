#pragma once

namespace pdf {

class LoadedDocument;

// Draws every visible annotation of the page into its content and removes the annotations;
// flattened form widgets leave the form too. Throws std::out_of_range for a missing page.
void flattenPageAnnotations(LoadedDocument& document, int page);

}  // namespace pdf
