/*
 * Lays out the payments sub-report entirely in its constructor; nothing fills text at run time.
 * One keyless group has a header with the title, a rule and six column captions. Below it, a
 * detail band has six fields bound to receipt columns, each at the same left and width as its
 * caption. Only the Amount column gets a money format and right alignment, applied to both the
 * caption and the field.
 */
#include "rptSubPOA.h"

#include "reports/JournalHeading.h"

namespace orv {

using report::Field;
using report::Label;
using report::Section;

rptSubPOA::rptSubPOA() : Report(QStringLiteral("rptSubPOA")) {
    pageSetup().printWidth = 7875;
    Section& head = addGroup(QString());   // one group: the heading above the first row
    head.height = 720;
    head.label(QStringLiteral("Label5"), {0, 0, 4500, 270}, QStringLiteral("POAs & Adjustments By Date Range")).font =
        JournalFont(9, true);
    head.line(QStringLiteral("Line1"), {0, 300}, {7860, 300});
    struct Column { const char* caption; const char* field; const char* column; int left, width; };
    const Column cols[] = {{"Date:", "fldDate", "ReceiptDate", 0, 1980},       {"Type:", "fldType", "WhatFor", 1980, 900},
                           {"Cash Code:", "Field1", "CashCode", 2880, 1080},  {"Amount:", "fldAmount", "Amount", 3960, 1080},
                           {"Check #:", "fldCheckNo", "CheckNo", 5220, 1260}, {"Doc #:", "Field2", "RNumber", 6480, 1380}};
    // Paired by index with cols: labels[i] captions cols[i].
    const char* labels[] = {"Label1", "Label2", "Label6", "Label3", "Label4", "Label7"};
    Section& d = detail();
    d.height = 300;
    for (int i = 0; i < 6; ++i) {
        const Column& c = cols[i];
        // Picked out by field name, so renaming fldAmount loses its money format.
        const bool amount = QLatin1String(c.field) == QLatin1String("fldAmount");
        Label& l = head.label(QString::fromLatin1(labels[i]), {c.left, 390, c.width, 270}, QString::fromLatin1(c.caption));
        l.font = JournalFont(8, true);
        Field& f = d.field(QString::fromLatin1(c.field), {c.left, 15, c.width, 270}, QString::fromLatin1(c.column),
                           amount ? QStringLiteral("#,##0.00") : QString());
        f.font = JournalFont();
        if (amount) {
            f.money = true;
            f.align = l.align = Qt::AlignRight;
        }
    }
    // The group footer takes no room.
    groupFooter(0).height = 0;
}

}  // namespace orv
