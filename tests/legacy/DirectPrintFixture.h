#pragma once
// A small county for the direct-print reports: two months and two
// departments, charged and paid documents, a fee line and a paid amount
// without value, a negative fee, recording dates 1, 1, 2 and 1 May in number
// order, a gap in the numbers, parties, details, relations both ways (one
// kept under the entry key of a document still being entered), notes and a
// location row; CASH receipts coded A, A, B and none, one at 4 p.m. on the
// end day, one without an amount, one of another department and one tied
// to a document. The reports print to a recording target.
#include <gtest/gtest.h>

#include "legacy/DirectPrintReports.h"
#include "platform/print/DirectPrinter.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::legacy::test {

inline qlonglong units(double amount) { return qlonglong(amount * 10000 + (amount < 0 ? -0.5 : 0.5)); }

class DirectPrintFixture : public ::testing::Test {
protected:
    DirectPrintFixture() : t(orv::test::TestRun::Data::Empty) {
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        db().exec("DELETE FROM charges");
        for (const char* c : {"Recording", "Copies", "Certified", "Search", "Mortgage", "UCC", "Plat", "Survey", "Misc"})
            db().exec("INSERT INTO charges (DescLong) VALUES (?)", {QString::fromLatin1(c)});
        services.installedPrinters = {"Office Laser", "FEE", "Label Printer"};
        services.currentPrinter = "Office Laser";
        services.dialog = [this](int* copies) -> std::optional<QString> {
            ++dialogs;
            if (!dialogAnswer) return std::nullopt;
            *copies = dialogCopies;
            return dialogAnswer;
        };
        services.send = [this](const report::PageList& job, const QString& device) {
            devices << device;
            return target.send(job);
        };
    }

    Database& db() { return t.db(); }

    void doc(const QString& number, const QString& recDate, const QList<std::optional<double>>& fees,
             std::optional<double> paid, const QString& dept = QStringLiteral("RECORDER")) {
        orv::test::DocBuilder b(db(), number);
        b.recDate(recDate).set("Department", dept).set("Type", "WARRANTY DEED").set("Pages", 2);
        b.set("Date", recDate).set("Time", "09:15:00");
        for (int i = 0; i < 10; ++i)
            b.set(QStringLiteral("Charge%1").arg(i + 1),
                  i < fees.size() ? (fees[i] ? QVariant(units(*fees[i])) : QVariant()) : QVariant(qlonglong(0)));
        b.set("Paid", paid ? QVariant(units(*paid)) : QVariant());
        b.grantor("GRANTOR " + number).grantee("GRANTEE " + number);
        b.write();
    }

    void cash(int no, const QString& when, std::optional<double> amount, const QVariant& code,
              const QString& dept = QStringLiteral("RECORDER"), const QString& rnumber = QStringLiteral("CASH")) {
        db().exec("INSERT INTO receipt (RNumber, ReceiptNo, ReceiptDate, WhoTo, WhatFor, Amount, Department, CashCode) "
                  "VALUES (?, ?, ?, 'WALK IN', 'COPIES', ?, ?, ?)",
                  {rnumber, no, when, amount ? QVariant(units(*amount)) : QVariant(), dept, code});
    }

    void county() {
        Transaction tx(db());
        doc("000101", "2005-05-01", {10.00, 5.00}, 0.0);
        doc("000102", "2005-05-01", {12.00}, 12.00);
        doc("000104", "2005-05-02", {std::nullopt, 4.00}, std::nullopt);
        doc("000105", "2005-05-01", {0.0, -5.00}, 0.0, QStringLiteral("CLERK"));
        doc("000106", "2005-06-15", {7.00, 0.50}, 7.50);
        db().exec("UPDATE document SET RBook = '12', RPage = '0034', FileNo = '2005-77', Consider = ?, "
                  "UCCDesc = 'TRACTOR', ReceivedFrom = 'FIRST TITLE', ReturnTo = 'FIRST TITLE', "
                  "Add1 = '100 MAIN ST  ', Add2 = '', Add3 = 'MARLOW' WHERE RNumber = '000101'",
                  {units(1234.5)});
        db().exec("UPDATE document SET Notes = 'CORRECTIVE DEED' WHERE RNumber = '000101'");
        db().exec("INSERT INTO grantor (RNumber, Name, Sort) VALUES ('000101', 'SECOND GRANTOR', 2)");
        db().exec("INSERT INTO location (RNumber, Lot, Block, City, Subdivision, Twp, Rge, Sec, Legal, CoS, LegalLong, "
                  "Sort) VALUES ('000101', '00001', '002', 'MARLOW', 'OAK HILLS', 'T12N', 'R03W', '04', 'LOT 1', "
                  "'CS-9', 'THE NORTH HALF OF LOT ONE', 1)");
        // 000102 relates to 000101; a document still being entered does too.
        db().exec("INSERT INTO relateto (RNumber, RelateToNumber, RelateToBook, RelateToPage) VALUES "
                  "('000102', '000101', '12', '0034'), ('~DESK-2n-K4Q9', '000101', '12', '0034')");
        cash(1, "2005-05-01 09:00:00", 3.00, "A");
        cash(2, "2005-06-15 16:00:00", 4.50, "A");   // 4 p.m. on the end day
        cash(3, "2005-05-01 11:00:00", 20.00, "B", QStringLiteral("CLERK"));
        cash(4, "2005-05-02 10:00:00", 6.25, QVariant());
        cash(5, "2005-05-02 12:00:00", std::nullopt, "B");
        cash(6, "2005-05-01 10:00:00", 99.00, "A", QStringLiteral("RECORDER"), QStringLiteral("000101"));
        tx.commit();
    }

    // `count` documents more from `first` on, one day apart from `day` on
    // (0: all on 3 May), fees 1.00 and 2.00, charged.
    void moreDocuments(int first, int count, int days = 0) {
        Transaction tx(db());
        for (int i = 0; i < count; ++i)
            doc(QStringLiteral("%1").arg(first + i, 6, 10, QChar('0')),
                QDate(2005, 5, 3).addDays(days ? i % days : 0).toString(Qt::ISODate), {1.0, 2.0}, 0.0);
        tx.commit();
    }

    DirectPrintInput input(const QString& from = QStringLiteral("05/01/2005"),
                           const QString& to = QStringLiteral("06/15/2005")) {
        ReportParams p;
        p.Text1 = from;
        p.Text2 = to;
        DirectPrintInput in = DirectPrintInput::atOpen(db(), p, QStringLiteral("Marlow County"),
                                                       QDateTime(QDate(2005, 7, 1), QTime(14, 5, 9)));
        return in;
    }

    // Lines of a page or a job, their runs of blanks made one.
    static QStringList simple(const QStringList& l) {
        QStringList out;
        for (const QString& s : l) out << s.simplified();
        return out;
    }
    static QStringList lines(const report::Page& page) { return simple(orv::test::pageLines(page)); }
    static QStringList lines(const report::PageList& pages) { return simple(orv::test::allLines(pages)); }
    QStringList lines(int job = 0) { return lines(target.jobs.value(job)); }

    orv::test::TestRun t;
    DirectPrintServices services;
    print::RecordingTarget target;
    QStringList devices;
    std::optional<QString> dialogAnswer = QStringLiteral("Label Printer");
    int dialogCopies = 1;
    int dialogs = 0;
};

}  // namespace orv::legacy::test
