#pragma once

class QDir;

// Writes the documents, data files and picture that the annotation, text, signature, encryption
// and form samples read: assets/pdf/... and images/pdf/signature.png under `root`.
void makeSampleDocumentAssets(const QDir& root);
