// Every printout of the older procedures and of the report windows, built on
// one small county and measured: no item may end past the right edge of its
// page. A text is measured as the page renderer paints it (its face, its box,
// its alignment and wrap), so a column placed by character cells is measured
// in the face that stands in for the layout's own.
//
// A printout that sets no paper of its own is measured on the paper a printer
// gives it by default, letter portrait, except the credit bureau report,
// whose 205 columns are laid out for the legal landscape paper the clerk
// picks for it. Not measured: the line printouts of the Locate result grid
// ("LocateOld" and PrintGrid), which place their columns at the grid's
// on-screen widths on whatever paper the printer has; the grid is wider than
// any paper.
//
// ORV_TEST_FACES=DejaVu measures again with the DejaVu faces standing in for
// every face of the program, as on a workstation without the Liberation faces
// (they are wider: a layout of character columns grows with them).
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

#include "core/ReportRun.h"
#include "core/Settings.h"
#include "legacy/CertificateProcedures.h"
#include "legacy/CustomerListing.h"
#include "legacy/DirectPrintReports.h"
#include "legacy/GridLinePrintout.h"
#include "legacy/GridWorkRows.h"
#include "legacy/IndexSubReports.h"
#include "legacy/OlderLienListing.h"
#include "legacy/ReturnToStatement.h"
#include "legacy/rptIndex6.h"
#include "legacy/rptLocate.h"
#include "platform/print/DirectPrinter.h"
#include "platform/report/TwipMetrics.h"
#include "reports/CreditBureau.h"
#include "reports/DocumentReport.h"
#include "reports/EditListRun.h"
#include "reports/FeeJournalRun.h"
#include "reports/IndexBook.h"
#include "reports/LienSearch.h"
#include "reports/ReceptionIndex.h"
#include "reports/ReturnLabels.h"
#include "reports/ReturnPosting.h"
#include "reports/UccAbstract.h"
#include "reports/frmTableReportsLayouts.h"
#include "reports/rptCert1.h"
#include "reports/rptLien.h"
#include "reports/rptPT55.h"
#include "reports/rptRtn.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::legacy {
namespace {

using report::PageList;

// ---- Measuring -------------------------------------------------------------

// Where an item's ink ends on the right, in twips: a text as paintPage draws
// it (on the lines it paints, a word wider than the box left whole, aligned
// in it), a line, box or picture by its rectangle. A text of blanks paints
// nothing.
std::optional<double> inkRightEdge(const report::Item& it) {
    // A line, box or picture is measured by its rectangle; the larger of left and right is taken
    // so that a rectangle whose right lies left of its left still counts by its farther side.
    if (it.kind != report::Item::Kind::Text) return std::max(it.rect.left(), it.rect.right());
    // A text of blanks gives no edge at all, so pastTheEdge skips it however wide its box is.
    if (report::blankText(it.text)) return std::nullopt;
    // One 8 by 8 image serves every measurement and is built on the first call. Only its
    // resolution matters: 1440 / 0.0254 dots per meter is 1440 dots per inch, so one device pixel
    // is one twip and the metrics below come back in twips.
    static const QImage device = [] {
        QImage d(8, 8, QImage::Format_RGB32);
        d.setDotsPerMeterX(qRound(1440 / 0.0254));
        d.setDotsPerMeterY(qRound(1440 / 0.0254));
        return d;
    }();
    // The item's font goes through TwipMetrics::twipFont before it is measured on the twip device,
    // so the text is sized with the same font value the renderer is given.
    const QFontMetricsF fm(report::TwipMetrics::twipFont(it.font), &device);
    // boundingRect is given the item's box and the flags textFlags builds for it (alignment,
    // wrap), so the text is laid out as it is painted. The rectangle it returns may reach past the
    // box when a word is wider than the box, and its right side is where the ink ends.
    return fm.boundingRect(it.rect, report::textFlags(it), it.text).right();
}

// The items of the pages that end past their page's right edge, as
// "page n: "text" ends at x of w".
QStringList pastTheEdge(const PageList& pages) {
    // Collects one message per offending item across all pages; an empty list means every item
    // fits.
    QStringList out;
    for (int n = 0; n < pages.count(); ++n) {
        const report::Page& page = pages.at(n);
        // The page's own width, so a landscape or legal page is measured against its own edge and
        // not a fixed letter width.
        const double width = page.sizeTwips().width();
        for (const report::Item& it : page.items) {
            const std::optional<double> right = inkRightEdge(it);
            // Half a twip of slack keeps rounding from flagging an item that ends on the edge. On
            // letter portrait, 8.5 inches is 12240 twips, so an item ending at 12240.4 passes and
            // one ending at 12241 is reported.
            if (!right || *right <= width + 0.5) continue;
            // A text is named by its first 40 characters in quotes; any other item is named by its
            // source.
            const QString what = it.kind == report::Item::Kind::Text
                                     ? QLatin1Char('"') + it.text.left(40) + QLatin1Char('"')
                                     : QStringLiteral("a drawing of %1").arg(it.source);
            // Pages are counted from 1 in the message, and both the edge and the width are rounded
            // to whole twips, for example "page 2: "MARLOW CITY" ends at 12390 of 12240".
            out << QStringLiteral("page %1: %2 ends at %3 of %4")
                       .arg(n + 1)
                       .arg(what)
                       .arg(std::lround(*right))
                       .arg(std::lround(width));
        }
    }
    // An empty list is what measure expects for each job.
    return out;
}

// ---- The faces -------------------------------------------------------------

// The faces measured with: the substitutes installed here, or (with
// ORV_TEST_FACES=DejaVu) the DejaVu faces for every face of the program. The
// faces are set before anything of the suite is measured.
bool useDejaVuFaces() {
    // The comparison ignores case, so "dejavu" also selects the DejaVu faces; an unset or any
    // other value keeps the default substitutes.
    return qEnvironmentVariable("ORV_TEST_FACES").compare(QLatin1String("DejaVu"), Qt::CaseInsensitive) == 0;
}

// Returns an empty string when both DejaVu faces are installed, otherwise a message naming the
// first one missing. The same text serves as the check and as the reason a test is skipped.
QString dejaVuMissing() {
    // The families known to the font database at the time of the call.
    const QStringList families = QFontDatabase::families();
    for (const char* f : {"DejaVu Sans", "DejaVu Sans Mono"})
        if (!families.contains(QLatin1String(f)))
            return QStringLiteral("the face %1 is not installed").arg(QLatin1String(f));
    // Both faces were found.
    return {};
}

// ---- The county --------------------------------------------------------------

qlonglong edgeUnits(double amount) { return qlonglong(amount * 10000 + (amount < 0 ? -0.5 : 0.5)); }

// A fixed clock for every heading and footer that prints a date or time, so each run prints the
// same widths.
const QDateTime kEdgeNow(QDate(2005, 5, 31), QTime(14, 5, 9));

// Each test starts from an empty data set, builds the county in SetUp and measures a list of cases
// against that county.
class PageEdge : public ::testing::Test {
protected:
    // Runs once, before any test of the suite measures a text. It does nothing unless DejaVu faces
    // are asked for and both are installed.
    static void SetUpTestSuite() {
        if (!useDejaVuFaces() || !dejaVuMissing().isEmpty()) return;
        for (const char* face : {"Franklin Gothic Medium", "Arial", "MS Sans Serif", "Verdana"}) {
            // The old substitutions are removed first, so that DejaVu Sans becomes the only
            // substitute for the face. Inserting alone would add it to whatever list the face
            // already has.
            QFont::removeSubstitutions(QLatin1String(face));
            QFont::insertSubstitutions(QLatin1String(face), {QStringLiteral("DejaVu Sans")});
        }
        // The one fixed-width face is mapped to the fixed-width DejaVu face, so layouts of
        // character columns keep equal cells.
        QFont::removeSubstitutions(QStringLiteral("Courier New"));
        QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("DejaVu Sans Mono")});
    }

    void SetUp() override {
        // When DejaVu faces are asked for but one is missing, every test is skipped with the
        // message rather than measured in other faces. This matches SetUpTestSuite, which left the
        // substitutions alone in that case.
        if (useDejaVuFaces() && !dejaVuMissing().isEmpty()) GTEST_SKIP() << dejaVuMissing().toStdString();
        // Ten fee names are given, as many as the Charge1 to Charge10 fields that county() fills
        // on each document.
        orv::test::SetUpJournalRun(t.ctx(), db(),
                                   {"Recording Fee", "Copies", "Certified Copies", "Search Fee", "Mortgage Reg Tax",
                                    "UCC Filing", "Plat Fee", "Survey Fee", "State Surcharge", "Miscellaneous"});
        // A dialog no case expects fails the test with its text instead of waiting for an answer.
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        // The county is built anew for each test, inside SetUp, so every case sees the same rows.
        county();
    }

    Database& db() { return t.db(); }

    // Three days of May: deeds, a mortgage, a lien and a UCC filing with
    // their parties (long names, several a side), fees on every line up to
    // the thousands, charged and paid, a gap in the numbers, a second
    // department, relations both ways, location rows with every field, page
    // images, CASH receipts, customers, certificates and account rows.
    void county() {
        // All the county's rows are written in this one transaction, which commits at the end of
        // county().
        Transaction tx(db());
        // Five instrument types. The deed and the release carry an empty flag; the other three
        // carry the flags MTG, TAX and UCC.
        for (const auto& [type, flag] :
             {std::pair{"WARRANTY DEED", ""}, std::pair{"MORTGAGE", "MTG"}, std::pair{"FED TAX LIEN", "TAX"},
              std::pair{"UCC FINANCING STMT", "UCC"}, std::pair{"RELEASE", ""}})
            db().exec("INSERT INTO instrument (Instrument, Flag) VALUES (?, ?)", {type, flag});
        struct Doc {
            const char* number;
            const char* recDate;
            const char* type;
            double fee1, fee2;
            bool charged;
            const char* dept;
        };
        // 000103 is left out to give a gap in the numbers. 000105 belongs to the second
        // department, CLERK. 000101 and 000104 are charged; the others are paid.
        const Doc docs[] = {
            {"000101", "2005-05-02", "WARRANTY DEED", 1234.50, 17.25, true, "RECORDER"},
            {"000102", "2005-05-02", "MORTGAGE", 96.00, 0, false, "RECORDER"},
            {"000104", "2005-05-03", "FED TAX LIEN", 12.00, 5.00, true, "RECORDER"},
            {"000105", "2005-05-03", "UCC FINANCING STMT", 25.00, 0, false, "CLERK"},
            {"000106", "2005-05-04", "RELEASE", 8.00, 2.00, false, "RECORDER"},
        };
        for (const Doc& d : docs) {
            const QString n = QString::fromLatin1(d.number);
            orv::test::DocBuilder b(db(), n);
            b.recDate(d.recDate).set("Date", d.recDate).set("Time", "16:45:00").set("Type", d.type);
            b.set("Department", d.dept).set("Group", "LAND").set("DocCreator", "clerk").set("Pages", 12);
            // The page is "0" plus the last three digits, so 000101 gets RPage "0101". FileNo
            // becomes "2005-000101".
            b.set("RBook", "1234").set("RPage", "0" + n.right(3)).set("FileNo", "2005-" + n);
            // edgeUnits(1250000) is 12,500,000,000 units, which puts the consideration in the
            // millions.
            b.set("Consider", edgeUnits(1250000)).set("UCCDesc", "FARM EQUIPMENT, TRACTORS AND IMPLEMENTS");
            b.set("ReceivedFrom", "NORTHERN PLAINS ABSTRACT & TITLE COMPANY");
            b.set("ReturnTo", "NORTHERN PLAINS ABSTRACT & TITLE COMPANY");
            b.set("Add1", "1200 WEST MAIN AVENUE SUITE 400")
                .set("Add2", "PO BOX 12345")
                .set("Add3", "MARLOW ND 58000-1234");
            b.set("Notes",
                  "CORRECTIVE DEED TO FIX THE LEGAL DESCRIPTION OF THE DEED RECORDED AS 000088; THE GRANTORS "
                  "SIGNED BEFORE A NOTARY OF CASS COUNTY, THE CONSIDERATION PAID IN FULL AT CLOSING");
            // A charged document has paid nothing. A paid one has paid fee1 + fee2 + 123.40; for
            // 000102 that is 96.00 + 0 + 123.40 = 219.40, stored as 2194000.
            b.set("Charged", d.charged).set("Paid", edgeUnits(d.charged ? 0 : d.fee1 + d.fee2 + 10 * 12.34));
            b.set("CngSent", "S");
            b.set("Charge1", edgeUnits(d.fee1)).set("Charge2", edgeUnits(d.fee2));
            // Charge3 through Charge10 are 12.34 times the index, from 37.02 up to 123.40, so
            // every fee column holds an amount.
            for (int i = 3; i <= 10; ++i) b.set(QStringLiteral("Charge%1").arg(i), edgeUnits(12.34 * i));
            // The last three digits of the number keep each document's long party names distinct;
            // each side has two parties.
            b.grantor("VANDERWALLE-JOHNSON ROBERT ALEXANDER JR & MARY ELIZABETH " + n.right(3));
            b.grantor("SECOND GRANTOR OF " + n);
            b.grantee("FIRST INTERSTATE BANK OF NORTH DAKOTA NATIONAL ASSN " + n.right(3));
            b.grantee("SECOND GRANTEE OF " + n);
            b.location({{"City", "MARLOW CITY"},
                        {"Subdivision", "OAK HILLS THIRD ADDITION REPLAT"},
                        {"Lot", "00012"},
                        {"Block", "003"},
                        {"Twp", "T140N"},
                        {"Rge", "R049W"},
                        {"Sec", "04"},
                        {"Legal", "NW4NW4,N2NE4,SE4SW4"},
                        {"Pin", "12-3456-78901-000"},
                        {"Geo", "38-0412-00003-012"},
                        {"CoS", "CS-2005-0042"},
                        {"LegalLong", "THE NORTH HALF OF LOT TWELVE EXCEPT THE EAST TEN FEET FOR THE STREET"}});
            b.image(QStringLiteral("2005\\%1-0001.tif").arg(n));
            b.image(QStringLiteral("2005\\%1-0002.tif").arg(n));
            // Every document except 000101 relates to 000101 at book 1234, page 0101, so that
            // document has relations pointing both ways.
            if (n != "000101") b.relatesTo("000101", "1234", "0101");
            b.write();
        }
        // The same statement runs for both party tables. %1 stands for the table name and also for
        // the literal in upper('%1'), so Kind becomes GRANTOR or GRANTEE. Type and RecDate are
        // copied from each party's document, and every party row gets book 1234, page 0101.
        for (const char* side : {"grantor", "grantee"})
            db().exec(QStringLiteral("UPDATE %1 SET Kind = upper('%1'), Type = (SELECT Type FROM document d WHERE "
                                     "d.RNumber = %1.RNumber), RecDate = (SELECT RecDate FROM document d WHERE "
                                     "d.RNumber = %1.RNumber), RBook = '1234', RPage = '0101'")
                          .arg(QLatin1String(side)));
        // The mortgage 000102 is marked released by the release 000106.
        db().exec("UPDATE document SET ReleasedBy = '000106' WHERE RNumber = '000102'");
        // The UCC filing's FileNo is replaced with 123456, the file number the UCC search abstract
        // case asks for.
        db().exec("UPDATE document SET FileNo = '123456' WHERE RNumber = '000105'");
        // Receipt numbers run 1 to 4 through the pre-increment below. All four are CASH receipts,
        // and the last one has an empty cash code.
        int receipt = 0;
        for (const auto& [when, amount, code] : {std::tuple{"2005-05-02 09:00:00", 1234.56, "CERTIFIED COPIES"},
                                                 std::tuple{"2005-05-02 10:00:00", 3.00, "COPIES"},
                                                 std::tuple{"2005-05-03 16:00:00", 45.75, "CERTIFIED COPIES"},
                                                 std::tuple{"2005-05-04 11:00:00", 6.25, ""}})
            db().exec(
                "INSERT INTO receipt (RNumber, ReceiptNo, ReceiptDate, WhoTo, WhatFor, Amount, Department, "
                "CashCode, CheckNo) VALUES ('CASH', ?, ?, 'NORTHERN PLAINS ABSTRACT & TITLE COMPANY', "
                "'COPIES OF PLATS AND SURVEYS', ?, 'RECORDER', ?, '100234')",
                {++receipt, when, edgeUnits(amount), code});
        // Only two cash codes are listed, so the empty code of the fourth receipt matches none of
        // them.
        for (const char* code : {"CERTIFIED COPIES", "COPIES"})
            db().exec("INSERT INTO cashcode (CashCode) VALUES (?)", {code});
        db().exec("INSERT INTO City (City) VALUES ('MARLOW CITY')");
        db().exec(
            "INSERT INTO Subdivision (City, Subdivision) VALUES ('MARLOW CITY', 'OAK HILLS THIRD ADDITION REPLAT')");
        db().exec("INSERT INTO TRS (Twp, Rge, Sec) VALUES ('T140N', 'R049W', '04')");
        db().exec("INSERT INTO Name (Name) VALUES ('VANDERWALLE-JOHNSON ROBERT ALEXANDER JR & MARY ELIZABETH')");
        db().exec("INSERT INTO Department (Department) VALUES ('RECORDER'), ('CLERK')");
        // The address table is emptied first, so exactly these two customers are in it.
        db().exec("DELETE FROM address");
        db().exec(
            "INSERT INTO address (CustID, Name, Add1, Add2, Add3, Balance, CustCrg, Phone, Fax) VALUES "
            "(1, 'NORTHERN PLAINS ABSTRACT & TITLE COMPANY', '1200 WEST MAIN AVENUE SUITE 4', 'PO BOX 12345', "
            "'MARLOW ND 58000-1234', -1234567, 1, '701-555-0100', '701-555-0101'), "
            "(2, 'FIRST INTERSTATE BANK', '12 MAIN ST', '', 'MARLOW ND 58000', 250000, 1, '', '')");
        db().exec("INSERT INTO certtype (CertType) VALUES ('BIRTH'), ('MARRIAGE LICENSE')");
        // The second certificate has no document time and no recording date or time, so NULL
        // fields are printed too.
        db().exec(
            "INSERT INTO certificate (DocType, RNumber, Name, DocDate, DocTime, RecDate, RecTime) VALUES "
            "('MARRIAGE LICENSE', '000001', 'VANDERWALLE-JOHNSON ROBERT ALEXANDER JR', '2005-05-02', '14:05:00', "
            "'2005-05-03', '08:15:00'), ('BIRTH', '000002', 'SMITH MARY', '2005-05-03', NULL, NULL, NULL)");
        // One account payment from the abstract company, for the same 1234.56 as the first
        // receipt.
        db().exec(
            "INSERT INTO ar (billto, artype, date, paid, servicecode) VALUES "
            "('NORTHERN PLAINS ABSTRACT & TITLE COMPANY', 'PMT', '2005-05-03', ?, 'CHECK 100234')",
            {edgeUnits(1234.56)});
        tx.commit();
    }

    // The Print Reports window's values for May 2005.
    static ReportParams may() {
        ReportParams p;
        p.Text1 = QStringLiteral("05/01/2005");
        p.Text2 = QStringLiteral("05/31/2005");
        p.sReportCriteria = QStringLiteral("Group: LAND  Department: RECORDER  Class: ALL  User: ALL");
        p.legal = p.Relate = p.Notes = true;
        return p;
    }

    // A printout on a printer of its own, on the paper given (none: the
    // printer's own, letter portrait); the jobs it sent.
    template <class Draw>
    QList<PageList> onPrinter(Draw draw,
                              std::optional<std::pair<QPageSize::PageSizeId, QPageLayout::Orientation>> paper = {}) {
        // The recording target keeps every job the printer sends; those jobs are what this
        // returns.
        print::RecordingTarget target;
        report::TwipMetrics metrics;
        print::DirectPrinter p(target, metrics);
        // The paper is set before draw runs, so the printout lays out on it. Without a paper, the
        // printer keeps its default.
        if (paper) {
            p.setPaperSize(paper->first);
            p.setOrientation(paper->second);
        }
        draw(p);
        // A job is only ended when one was started. A draw that prints nothing returns no jobs,
        // and measure then fails the case for having no page.
        if (p.jobStarted()) p.endDoc();
        return target.jobs;
    }

    // The print dialog answered with "FEE" and one copy; the jobs sent to it
    // are kept in `jobs`.
    template <class Services> static void printOnFee(Services& s, QList<PageList>& jobs) {
        // The dialog sets copies to 1 and picks the printer "FEE".
        s.dialog = [](int* copies) -> std::optional<QString> {
            *copies = 1;
            return QStringLiteral("FEE");
        };
        // Each sent job is appended to `jobs` and reported as a success by a default Result.
        // `jobs` is captured by reference, so it must outlive every use of `s`.
        s.send = [&jobs](const PageList& job, const QString&) {
            jobs << job;
            return report::Result();
        };
    }

    // A case is named for SCOPED_TRACE. Its pages are only made when measure calls it, against the
    // county already built.
    struct Case {
        QString name;
        std::function<QList<PageList>()> pages;
    };
    // Each case's pages measured; a case that makes no page fails too.
    void measure(const QList<Case>& cases) {
        // The trace names the case in any failure from its measurement.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const QList<PageList> jobs = c.pages();
            int pages = 0;
            // Each job is measured on its own pages and their own widths; the page counts are
            // summed over all jobs.
            for (const PageList& job : jobs) {
                pages += job.count();
                EXPECT_EQ(pastTheEdge(job), QStringList());
            }
            // A case whose jobs hold no page at all fails here, so a printout that silently draws
            // nothing is not passed as fitting.
            EXPECT_GT(pages, 0);
        }
    }

    QList<PageList> olderLiens(bool laser) {
        // The printer "FEE" is installed and current, matching the answer printOnFee gives.
        OlderLienServices s;
        s.installedPrinters = {"FEE"};
        s.currentPrinter = "FEE";
        s.currentYear = 2005;
        QList<PageList> jobs;
        printOnFee(s, jobs);
        OlderLienInput in;
        // The dates cover all three days of the county's documents. Of the five instrument types,
        // only the three lien types are asked for.
        in.name = "";   // the name box left empty: every name
        in.startText = "05/01/2005";
        in.endText = "05/31/2005";
        in.types = QStringList{"MORTGAGE", "FED TAX LIEN", "UCC FINANCING STMT"};
        in.laser = laser;
        in.county = "Marlow County";
        in.now = kEdgeNow;
        // An empty message is expected; any message fails the case with its text.
        const OlderLienRun r = RunOlderLienListing(db(), in, s);
        EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        return jobs;
    }

    QList<PageList> locatePrintout(const QString& searchType) {
        rptLocate r(db(), {"Marlow County", kEdgeNow, may(), searchType, "5"});
        // A grantee search runs over grantee rows joined to their documents and sorted by name;
        // any other search type runs over the documents in number order.
        r.setSource(report::RowSource::query(
            searchType == "Grantee" ? "SELECT g.Name, d.* FROM grantee g JOIN document d ON d.RNumber = g.RNumber "
                                      "ORDER BY g.Name, d.RNumber"
                                    : "SELECT * FROM document ORDER BY RNumber"));
        return {r.run(ReportServices())};
    }

    QList<PageList> olderIndexBook(const QString& side) {
        ReportParams p = may();
        // indexOption is 2 for grantees and 1 otherwise, and notes are turned on.
        p.indexOption = side == "grantee" ? 2 : 1;
        p.chkIndexNotes = true;
        rptIndex6 r(db(), {p, "Marlow County", kEdgeNow, {}});
        // %1 is used as the table name, so `side` must be "grantor" or "grantee". Every column is
        // given the alias rptIndex6 is handed here, such as NAME, RecDATE, TYPE and DATE.
        r.setSource(report::RowSource::query(
            QStringLiteral("SELECT n.Name AS NAME, n.Sort AS Sort, d.RNumber AS RNumber, d.RecDate AS RecDATE, d.Type "
                           "AS TYPE, d.Consider AS Consider, d.FileNo AS FileNo, d.RBook AS RBook, d.RPage AS RPage, "
                           "d.Date AS DATE, d.Time AS Time, d.ReleasedBy AS ReleasedBy, d.UCCDesc AS UCCDesc, d.Notes "
                           "AS Notes FROM %1 n JOIN document d ON d.RNumber = n.RNumber ORDER BY n.Name, d.RNumber")
                .arg(side)));
        return {r.run(ReportServices())};
    }

    // The fixture's database and context all come from this run, which starts with empty data.
    orv::test::TestRun t{orv::test::TestRun::Data::Empty};
};

// ---- The older direct-print journals and edit lists ------------------------------

TEST_F(PageEdge, TheOlderJournalsAndEditListsOnEveryPaperAndLayout) {
    using Procedure = DirectPrintRun (*)(Database&, const DirectPrintInput&, const DirectPrintServices&);
    // Each of the five procedures runs on four papers, with three fee layouts and with and without
    // the expanded option: 5 × 4 × 3 × 2 = 120 cases.
    const std::pair<const char*, Procedure> procedures[] = {{"pvReport1", pvReport1},
                                                            {"pvreport1new", pvreport1new},
                                                            {"pvreportday", pvreportday},
                                                            {"pvReport2", pvReport2},
                                                            {"pvReport3", pvReport3}};
    // Letter is the paper used when none of the legal, dot matrix or preview options is set.
    enum class Paper { Letter, Legal, DotMatrix, Preview };
    const std::pair<const char*, Paper> papers[] = {{"letter", Paper::Letter},
                                                    {"legal", Paper::Legal},
                                                    {"dot matrix", Paper::DotMatrix},
                                                    {"preview", Paper::Preview}};
    QList<Case> cases;
    for (const auto& [name, procedure] : procedures)
        for (const auto& [paperName, paper] : papers)
            for (int feeOpt : {1, 2, 3})
                for (bool expanded : {false, true}) {
                    // For example "pvReport2 on legal, layout 3, expanded"; the suffix is left off
                    // when the case is not expanded.
                    const QString caseName = QStringLiteral("%1 on %2, layout %3%4")
                                                 .arg(QLatin1String(name), QLatin1String(paperName))
                                                 .arg(feeOpt)
                                                 .arg(expanded ? QStringLiteral(", expanded") : QString());
                    // The case's values are captured by copy, since the lambda runs later in
                    // measure after the loop variables are gone.
                    cases << Case{caseName, [this, procedure, paper, feeOpt, expanded] {
                                      DirectPrintServices s;
                                      s.installedPrinters = {"FEE"};
                                      s.currentPrinter = "FEE";
                                      QList<PageList> jobs;
                                      // `jobs` is local to the lambda, and `s` is only used within
                                      // this call, so the reference stays valid while it is used.
                                      s.send = [&jobs](const PageList& job, const QString&) {
                                          jobs << job;
                                          return report::Result();
                                      };
                                      // The input starts from the window's state as it opens, with
                                      // May's values, and only the options under test are changed.
                                      DirectPrintInput in =
                                          DirectPrintInput::atOpen(db(), may(), "Marlow County", kEdgeNow);
                                      in.block.feeOpt = feeOpt;
                                      in.chkExpand1 = expanded;
                                      in.optLegal = paper == Paper::Legal;
                                      in.optDot = paper == Paper::DotMatrix;
                                      in.chkPreView = paper == Paper::Preview;
                                      const DirectPrintRun r = procedure(db(), in, s);
                                      EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
                                      // A preview is not sent to the printer; the run's preview
                                      // page is measured as a job of its own, after anything that
                                      // was sent.
                                      if (paper == Paper::Preview) jobs << r.previewPage;
                                      return jobs;
                                  }};
                }
    measure(cases);
}

// ---- The older printer listings and banded layouts --------------------------------

TEST_F(PageEdge, TheOlderListingsAndLayouts) {
    // Returns the printing services by value. They keep a reference to `jobs`, which must be alive
    // when the listing prints.
    const auto dialog = [](QList<PageList>& jobs) {
        DialogPrinting s;
        printOnFee(s, jobs);
        return s;
    };
    const auto preview = [](QList<PageList>& jobs) {
        return [&jobs](const PageList& pages, const QString&, const QString&) { jobs << pages; };
    };
    // A result grid of the Legal search (the columns of GridLegal) with one line per location row.
    const auto legalGrid = [this] {
        locate::GridText grid{{"", "DOC#", "GRANTOR", "GRANTEE", "RecDate", "BOOK", "PAGE", "TYPE", "CITY", "SUBDIV",
                               "BLK", "LOT", "TWP", "RGE", "SEC", "LEGAL", "NOTES"}};
        for (const Row& r : db().select("SELECT d.RNumber, g.Name AS grantor, e.Name AS grantee, d.Type, l.* FROM "
                                        "document d JOIN location l ON l.RNumber = d.RNumber JOIN grantor g ON "
                                        "g.RNumber = d.RNumber AND g.Sort = 1 JOIN grantee e ON e.RNumber = d.RNumber "
                                        "AND e.Sort = 1 ORDER BY d.RNumber"))
            grid << QStringList{"",
                                text(r, "RNumber"),
                                text(r, "grantor"),
                                text(r, "grantee"),
                                "05/02/2005",
                                "1234",
                                "0101",
                                text(r, "Type"),
                                text(r, "City"),
                                text(r, "Subdivision"),
                                text(r, "Block"),
                                text(r, "Lot"),
                                text(r, "Twp"),
                                text(r, "Rge"),
                                text(r, "Sec"),
                                text(r, "Legal"),
                                text(r, "LegalLong").left(50)};
        return grid;
    };
    // Both statements read from the run's data path over May and print with the fixed clock and
    // date.
    const auto returnToStatement = [&](bool laser) {
        ReturnToStatementInput in;
        in.dataPath = t.ctx().sDataPath;
        in.startText = "05/01/2005";
        in.endText = "05/31/2005";
        in.laser = laser;
        in.county = "Marlow County";
        in.now = kEdgeNow;
        in.today = kEdgeNow.date();
        QList<PageList> jobs;
        RunReturnToStatement(in, dialog(jobs));
        return jobs;
    };
    // Each call builds a fresh grid from the current rows, together with May's window values.
    const auto gridInput = [&] {
        GridPrintoutInput in;
        in.grid = legalGrid();
        in.county = "Marlow County";
        in.now = kEdgeNow;
        in.printReports = may();
        return in;
    };
    const QList<Case> cases = {
        {"customer listing",
         [&] {
             QList<PageList> jobs;
             Report3_Click({t.ctx().sDataPath, {}, {}, "Marlow County", kEdgeNow}, dialog(jobs));
             return jobs;
         }},
        {"return-to statement, laser", [&] { return returnToStatement(true); }},
        {"return-to statement, dot matrix", [&] { return returnToStatement(false); }},
        {"older lien listing, laser", [&] { return olderLiens(true); }},
        {"older lien listing, dot matrix", [&] { return olderLiens(false); }},
        {"certificate result grid",
         [&] {
             // The certificate grid and listing print on a printer's default paper, letter
             // portrait, because no paper is given.
             return onPrinter([&](print::DirectPrinter& p) {
                 PrintResultGrid(p, ResultGridText(OlderLocateQuery(db(), {}).rows), 1);
             });
         }},
        {"certificate listing",
         [&] {
             return onPrinter([&](print::DirectPrinter& p) {
                 PrintCertificateListing(p, db(), "Marlow County", kEdgeNow, {}, {}, 1);
             });
         }},
        {"Locate printout, document search", [&] { return locatePrintout("Document Number"); }},
        {"Locate printout, grantee search", [&] { return locatePrintout("Grantee"); }},
        {"Locate legal line",
         [&] {
             rptLocateLegal r;
             // The legal line is fed every location row in document order.
             r.setSource(report::RowSource::query("SELECT * FROM location ORDER BY RNumber"));
             return QList<PageList>{r.run(ReportServices())};
         }},
        {"older index book, grantors", [&] { return olderIndexBook("grantor"); }},
        {"older index book, grantees", [&] { return olderIndexBook("grantee"); }},
        {"book and page list",
         [&] {
             subBookIndex r;
             return QList<PageList>{r.run(ReportServices())};
         }},
        {"Locate result list of the grid",
         [&] {
             QList<PageList> jobs;
             Command9_Click(db(), gridInput(), {true, true, false}, preview(jobs));
             return jobs;
         }},
        {"tract index of the grid",
         [&] {
             QList<PageList> jobs;
             mnuTract_Click(db(), gridInput(), {false, true, false}, preview(jobs));
             return jobs;
         }},
    };
    measure(cases);
}

// ---- The report windows' printouts -------------------------------------------------

TEST_F(PageEdge, TheReportWindowsPrintouts) {
    // Each call returns a case of its own, with the fee layout and expand option captured by copy.
    const auto journal = [this](int feeOpt, bool expanded) {
        return [this, feeOpt, expanded] {
            ReportParams p = may();
            p.feeOpt = feeOpt;
            p.chkExpand = expanded;
            // The May fee journal is built from the window values; an error text fails the case.
            const JournalPages j = BuildFeeReport(p);
            EXPECT_TRUE(j.error.isEmpty()) << j.error.toStdString();
            return QList<PageList>{j.pages};
        };
    };
    const auto editList = [this](bool expanded) {
        return [this, expanded] {
            ReportParams p = may();
            // The FNREDIT selection picks the edit list. The expanded case is named 8.5 x 14 in
            // the case list below.
            p.tsReports = QStringLiteral("FNREDIT");
            p.chkExpand = expanded;
            const JournalPages j = BuildEditList(p);
            EXPECT_TRUE(j.error.isEmpty()) << j.error.toStdString();
            return QList<PageList>{j.pages};
        };
    };
    const auto index = [this](int option, bool expanded, bool reception) {
        return [this, option, expanded, reception] {
            ReportParams p = may();
            p.tsReports = QStringLiteral("INDEX");
            p.indexOption = option;
            p.chkExpand = expanded;
            // The expand option also turns on the index notes, so the wider layout is measured
            // with notes. Letter is always set.
            p.chkIndexNotes = expanded;
            p.chkLetter = true;
            // The same values build either the reception index or the index book.
            const IndexPages j = reception ? BuildReceptionIndex(p) : BuildIndexBook(p);
            EXPECT_TRUE(j.error.isEmpty()) << j.error.toStdString();
            return QList<PageList>{j.pages};
        };
    };
    const auto returns = [this](bool grouped) {
        return [this, grouped] {
            const ReturnReportHeading h{"Marlow County", kEdgeNow};
            std::unique_ptr<report::Report> r;
            // Grouped by return-to uses rptRtn1; all documents uses rptRtn2. Both take the same
            // heading.
            if (grouped) r = std::make_unique<rptRtn1>(h);
            else r = std::make_unique<rptRtn2>(h);
            return QList<PageList>{
                BuildReturnReport(*r, GetQuery({"000101", "000106", {}, {}, true}, grouped, 2005), ReportServices())};
        };
    };
    const auto labels = [this](const SheetLayout& layout) {
        return [this, &layout] {
            return onPrinter([&](print::DirectPrinter& p) {
                // Every label is accepted by the last callback.
                PrintLabelSheets(p, layout, db(), {"000101", "000106", {}, {}, true}, 1, 2005,
                                 [](qint64) { return true; });
            });
        };
    };
    QList<Case> cases = {
        {"fee journal, detail", journal(1, false)},
        {"fee journal, detail expanded", journal(1, true)},
        {"fee journal, total by day", journal(2, false)},
        {"fee journal, total only", journal(3, false)},
        {"edit list, letter", editList(false)},
        {"edit list, 8.5 x 14", editList(true)},
        {"document report",
         [&] {
             // The document report is given letter portrait explicitly and prints document 000101.
             return onPrinter(
                 [&](print::DirectPrinter& p) {
                     DocumentReport(db(), "Marlow County", kEdgeNow).print(p, "000101", 1);
                 },
                 std::pair{QPageSize::Letter, QPageLayout::Portrait});
         }},
        {"lien report",
         [&] {
             LienReportParams p;
             p.county = "Marlow County";
             p.startDate = "05/01/2005";
             p.endDate = "05/31/2005";
             p.types = QStringList{"MORTGAGE", "FED TAX LIEN", "UCC FINANCING STMT"};
             p.footer = "Searched by {clerk}";
             p.now = kEdgeNow;
             rptLien r(db(), p);
             // The lien query uses an empty name, the ISO forms of the same dates, both sides of
             // the parties and the same three types the report is given.
             const SqlStatement q =
                 LienQuery({"", "2005-05-01", "2005-05-31", LienCriteria::Side::Both, false, p.types});
             r.setSource(report::RowSource::query(q.sql, q.params));
             return QList<PageList>{r.run(ReportServices())};
         }},
        {"UCC search abstract",
         [&] {
             return onPrinter([&](print::DirectPrinter& p) {
                 // The search asks for file number 123456, the FileNo given to 000105 in county().
                 PrintUccAbstract(
                     p, db(),
                     {{"123456"}, "VANDERWALLE-JOHNSON ROBERT ALEXANDER JR", "01/01/2000", "Marlow County", kEdgeNow});
             });
         }},
        {"credit bureau report, legal landscape",
         [&] {
             // Legal landscape, the paper laid out for the bureau report's 205 columns.
             return onPrinter(
                 [&](print::DirectPrinter& p) {
                     // The documents recorded in May, with the window's dates, the county, the
                     // fixed date and one copy.
                     PrintCreditBureau(p, db(), CreditBureauDocuments(db(), "2005-05-01", "2005-05-31"),
                                       {"05/01/2005", "05/31/2005", "Marlow County", kEdgeNow.date(), 1});
                 },
                 std::pair{QPageSize::Legal, QPageLayout::Landscape});
         }},
        {"return labels, three across", labels(ThreeUpSheet())},
        {"return labels, two across", labels(TwoUpSheet())},
        {"return labels, single",
         [&] {
             return onPrinter([&](print::DirectPrinter& p) {
                 PrintSingleLabels(
                     p, db(), {"000101", "000106", {}, {}, true}, 1, 2005, [] { return true; },
                     [](qint64) { return true; });
             });
         }},
        {"return documents by return-to", returns(true)},
        {"return documents, all", returns(false)},
        {"certificate report",
         [&] {
             rptCert1 r("Marlow County", kEdgeNow, SelectCertificates(db(), {}, QStringLiteral(" ORDER BY rowid")));
             return QList<PageList>{r.run(ReportServices())};
         }},
        {"PT 55 form with its attachment",
         [&] {
             PT55Form f;
             // Three grantors and three grantees, each with a long name and address, so the form's
             // boxes and its attachment fill up.
             for (int i = 1; i <= 3; ++i) {
                 f.grantors << PT55Address{"VANDERWALLE-JOHNSON ROBERT ALEXANDER JR & MARY ELIZABETH",
                                           "1200 WEST MAIN AVENUE SUITE 400 MARLOW ND 58000-1234"};
                 f.grantees << PT55Address{"FIRST INTERSTATE BANK OF NORTH DAKOTA NATIONAL ASSN",
                                           "PO BOX 12345 MARLOW ND 58000-1234"};
             }
             // Each location row is copied into a map keyed by its column names, one map per row.
             for (const Row& r : db().select("SELECT * FROM location ORDER BY RNumber")) {
                 QVariantMap m;
                 for (int c = 0; c < r.count(); ++c) m[r.fieldName(c)] = r.value(c);
                 f.locations << m;
             }
             f.seqNo = "000101";
             f.moYr = "05/05";
             f.parcelNo = "12-3456-78901-000";
             f.rn = "000101";
             f.statedConsideration = "1250000";
             f.transferFee = "1250";
             f.book = "1234";
             f.page = "0101";
             f.docDate = f.recDate = "05/02/2005";
             f.countyName = "Marlow County";
             PT55LegalSettings s;
             s.format = kPT55DefaultFormat;
             // The default legal format is used for the PT 55 form and its attachment.
             return QList<PageList>{BuildPT55(f, s, {}, ReportServices())};
         }},
    };
    // Two sides, each with and without the expanded option, give four index book cases; the
    // expanded ones are named "8.5 x 14".
    for (const auto& [option, name] : {std::pair{1, "grantors"}, std::pair{2, "grantees"}})
        for (bool expanded : {false, true})
            cases << Case{QStringLiteral("index book, %1%2").arg(QLatin1String(name), expanded ? ", 8.5 x 14" : ""),
                          index(option, expanded, false)};
    // The reception index is built with options 1, 8 and 9, for documents, grantors and grantees,
    // never expanded.
    for (const auto& [option, name] : {std::pair{1, "documents"}, std::pair{8, "grantors"}, std::pair{9, "grantees"}})
        cases << Case{QStringLiteral("reception index, %1").arg(QLatin1String(name)), index(option, false, true)};
    // Each table listing gets one case, named by its caption and built by MakeTableListing when
    // measured.
    for (const TableListing& l : TableListings())
        cases << Case{QStringLiteral("table listing %1").arg(l.caption),
                      [&l] { return QList<PageList>{MakeTableListing(l)->run(ReportServices())}; }};
    // All the report windows' cases are measured against the same county.
    measure(cases);
}

}  // namespace
}  // namespace orv::legacy
