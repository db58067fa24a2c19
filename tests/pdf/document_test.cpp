#include "pdf/document.h"
#include "pdf/page.h"

#include <gtest/gtest.h>

TEST(PdfDocument, NewPagesAreA4WithAClientAreaOf515) {
    pdf::Document doc;
    auto& page = doc.addPage();
    EXPECT_EQ(page.size(), QSizeF(595, 842));
    EXPECT_EQ(page.clientSize(), QSizeF(515, 762));
    const QByteArray bytes = doc.save();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(doc.pageCount(), 1);
}
