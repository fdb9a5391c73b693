/*
 * Checks that the PDF printer catalogue lists its named printers and starts with the first one as
 * current. A printer it creates writes a real PDF into the given folder, named after the printer
 * with the blank turned into an underscore.
 */
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/FixedSystem.h"

using namespace orv;

TEST(PdfPrinterCatalog, NamedPrintersWritePdfFilesAndTheCurrentPrinterStartsAtTheDefault) {
    QTemporaryDir dir;
    PdfPrinterCatalog cat({"Office Laser", "Label Printer"}, dir.path());
    EXPECT_EQ(cat.printers(), (QStringList{"Office Laser", "Label Printer"}));
    EXPECT_EQ(cat.currentPrinter(), "Office Laser");
    cat.setCurrentPrinter("Label Printer");
    EXPECT_EQ(cat.currentPrinter(), "Label Printer");
    auto printer = cat.createPrinter(cat.currentPrinter());
    {
        QPainter p(printer.get());
        p.drawText(100, 100, "Recorded");
    }
    ASSERT_EQ(cat.outputs().size(), 1);
    QFile f(cat.outputs().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_TRUE(cat.outputs().first().contains("Label_Printer"));
}
