#pragma once
// A PDF file of a page list written directly, without a painter: the
// standard fonts of every PDF reader (Helvetica, Times, Courier, not
// embedded), which have the widths of the Liberation faces the layouts are
// measured with, so that every text lands where paintPage puts it. Pages
// keep their own paper and orientation.
//
// A page list holding what the standard fonts cannot show as painted (another
// face, a character outside the Windows Latin set, underlined or spaced text,
// justified text) is not written: the caller paints it with Qt instead.
#include <QPointF>
#include <QString>

#include "platform/report/Page.h"

namespace orv::report {

struct PdfDocument {
    QString title;                      // the document's title in the reader
    QString creator = QStringLiteral("Orvandel");
    bool grayscale = false;             // colours and pictures as shades of grey
    // Where the printable area starts on the paper, in twips: pages that count
    // from it (Page::fromPrintableArea) move by minus this.
    QPointF printable;
};

class PdfPageWriter {
public:
    enum class Outcome { Written, Unsupported, WriteFailed };
    struct Result {
        Outcome outcome = Outcome::Written;
        QString why;   // what could not be written, or where
    };

    // The whole file, or nothing: an unsupported item stops before the file
    // is opened.
    static Result write(const PageList& pages, const QString& path, const PdfDocument& doc = {});
    // The file's bytes (what write() stores).
    static Result build(const PageList& pages, const PdfDocument& doc, QByteArray& out);
};

}  // namespace orv::report
