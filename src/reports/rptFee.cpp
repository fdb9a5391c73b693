/*
 * Builds the detailed fee journal, in a letter or an expanded layout fixed at construction, with
 * one two-line entry per document. fetchData records the document number and sums its ten charges.
 * format, for the detail, then sets the row total, the charged mark and the first grantor and
 * grantee. The names come from a map read once in reportStart when setSelection has supplied the
 * selection's query; otherwise they come from a per-row query, and if that fails, from one query
 * per table. setSelection therefore has to be called before the run starts for the map to be used.
 */
#include "rptFee.h"

#include "core/Format.h"
#include <QSqlQuery>

#include "platform/Database.h"

namespace orv {

using report::Field;
using report::Section;

namespace {
// The row-total format, which is also the expanded layout's format for fee cells 1 to 9.
const QString kTotal = QStringLiteral("####0.00;; \\");
// Fee columns of the letter layout; the expanded layout carries its own in Layout.
constexpr FeeColumns kLetterCols{6120, 720, 13320, 810};
}  // namespace

rptFee::rptFee(const JournalHeading& h, Database& db, bool expanded)
    : Report(expanded ? QStringLiteral("rptFee14") : QStringLiteral("rptFee")), db_(db), expanded_(expanded) {
    // Column lefts and widths of the two layouts.
    struct Layout {
        // The lefts of the first-line columns. The Doc #, Rec Date, Doc Date and Time cells each
        // span from their own left to the next column's left, so these must increase.
        int width, number, recDate, docDate, time, type, typeW, book, bookW, page, pageW;
        FeeColumns cols;
        int grantorW, granteeW, fromW, returnW, fileW;
    };
    // The time ("10:45 AM") keeps a gap before the type.
    const Layout L = expanded ? Layout{18540, 0, 855, 1755, 2655, 3510, 3090, 6600, 1260, 7860, 630,
                                       FeeColumns{8490, 900, 17490, 900}, 4680, 5040, 3240, 3240, 1800}
                              : Layout{kJournalWidth, 0, 765, 1635, 2505, 3315, 1320, 4635, 870, 5505, 615,
                                       kLetterCols, 3420, 3420, 2700, 2700, 1440};
    SetJournalPage(pageSetup(), expanded);

    Section& ph = pageHeader();
    ph.height = expanded ? 1560 : 1575;
    BuildJournalHeader(ph, h, L.cols, L.width, 945);
    auto head = [&](const char* name, QRect r, const char* caption) {
        ph.label(QString::fromLatin1(name), r, QString::fromLatin1(caption)).font = JournalFont(8, true);
    };
    // The second caption row starts kCaptionHeight below the first row at 945.
    const int second = 945 + kCaptionHeight;   // under the two-line fee captions
    // The second-line columns run end to end from 0. In letter, grantee starts at 3420, from at
    // 6840, ret at 9540 and file at 12240. In expanded, they start at 4680, 9720, 12960 and 16200.
    const int grantee = L.grantorW, from = grantee + L.granteeW, ret = from + L.fromW, file = ret + L.returnW;
    head("Label3", {L.number, 945, L.recDate - L.number, 270}, "Doc #");
    head("Label4", {L.recDate, 945, L.docDate - L.recDate, 270}, "Rec Date");
    head("lblPin", {L.docDate, 945, L.time - L.docDate, 270}, "Doc Date");
    head("Label21", {L.time, 945, L.type - L.time, 270}, "Time");
    head("Label5", {L.type, 945, L.typeW, 270}, "Type");
    head("Label22", {L.book, 945, L.bookW, 270}, "Book");
    head("Label23", {L.page, 945, L.pageW, 270}, "Page");
    head("Label6", {0, second, L.grantorW, 240}, "Grantor");
    head("Label7", {grantee, second, L.granteeW, 240}, "Grantee");
    head("Label24", {from, second, L.fromW, 240}, "Received From");
    head("Label14", {ret, second, L.returnW, 240}, "ReturnedTo");
    head("Label25", {file, second, L.fileW, 240}, "File #");

    // A header of height 15 on the RNumber group leaves a thin gap before each document.
    addGroup(QStringLiteral("RNumber")).height = 15;
    Section& d = detail();
    d.height = expanded ? 570 : 675;
    d.keepTogether = true;   // an entry never splits across pages
    auto field = [&](const QString& name, QRect r, const QString& column, const QString& fmt = {}) -> Field& {
        Field& f = d.field(name, r, column, fmt);
        f.font = JournalFont();
        return f;
    };
    field("Field3", {L.number, 30, L.recDate - L.number, 240}, "RNumber");
    field("txtRecDATE", {L.recDate, 30, L.docDate - L.recDate, 240}, "RecDATE");
    field("txtDATE", {L.docDate, 30, L.time - L.docDate, 240}, "DATE");
    field("txtTime", {L.time, 30, L.type - L.time, 240}, "Time", QStringLiteral("h:mm AM/PM"));
    field("txtTYPE", {L.type, 30, L.typeW, 240}, "TYPE");
    field("txtRBook", {L.book, 30, L.bookW, 240}, "RBook");
    field("txtRPage", {L.page, 30, L.pageW, 240}, "RPage");
    for (int n = 1; n <= 10; ++n) {
        // In the expanded layout, column 10 gets one more digit place than the others; the letter
        // layout uses the shared cell format throughout.
        const QString fmt = expanded ? (n == 10 ? QStringLiteral("#####0.00;; \\") : kTotal) : kFeeCellFormat;
        Field& f = field(QStringLiteral("txtCharge%1").arg(n), {L.cols.left(n), 30, L.cols.width, 240},
                         QStringLiteral("Charge%1").arg(n), fmt);
        f.money = true;
        f.align = Qt::AlignRight;
    }
    // No column: the total comes from fetchData and is set in format.
    field("txtTotal1", {L.cols.totalLeft, 30, L.cols.totalWidth, 240}, {}).align = Qt::AlignRight;
    d.label(QStringLiteral("lblCrg"), {L.cols.totalLeft + L.cols.totalWidth + 30, 30, 180, 240}).font = JournalFont(8, true);
    // Grantor and grantee have no column; format fills them for each row.
    field("grantor", {0, 300, L.grantorW, 240}, {});
    field("grantee", {grantee, 300, L.granteeW, 240}, {});
    field("txtReceivedFrom", {from, 300, L.fromW, 240}, "ReceivedFrom");
    field("txtReturnTo", {ret, 300, L.returnW, 240}, "ReturnTo");
    field("txtFileNo", {file, 300, L.fileW, 240}, "FileNo");
    // Expanded layout: the rule is drawn in a 75-high footer after each document. Letter layout:
    // the rule sits inside the 675-high entry at 630, so the footer has no height.
    if (expanded) {
        groupFooter(0).height = 75;
        groupFooter(0).line(QStringLiteral("Line5"), {0, 30}, {L.width, 30});
    } else {
        groupFooter(0).height = 0;
        d.line(QStringLiteral("Line5"), {0, 630}, {L.width, 630});
    }
}

void rptFee::setSelection(const QString& sql, const QVariantList& params) {
    // Only stored here; it is used at the next reportStart.
    selectionSql_ = sql;
    selectionParams_ = params;
}

void rptFee::reportStart() {
    names_.clear();
    namesRead_ = false;
    // The map is cleared every run; without a selection, each row queries its own names.
    if (selectionSql_.isEmpty()) return;
    try {
        // The selection is wrapped as the derived table d, so one statement returns the number
        // with its first grantor and grantee. "First" means the lowest rowid among rows with Sort
        // = 1. The parameters are the selection's own.
        db_.scan(QStringLiteral("SELECT d.RNumber, "
                                "(SELECT Name FROM grantor WHERE RNumber = d.RNumber AND Sort = 1 ORDER BY rowid LIMIT 1), "
                                "(SELECT Name FROM grantee WHERE RNumber = d.RNumber AND Sort = 1 ORDER BY rowid LIMIT 1) "
                                "FROM (") + selectionSql_ + QStringLiteral(") d"),
                 selectionParams_, [&](const QSqlQuery& q) {
                     names_.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
                 });
        // Set only once the scan has completed. On failure the partial map is cleared and this
        // flag stays false.
        namesRead_ = true;
    } catch (const DbError&) {
        names_.clear();   // each row then looks its names up itself
    }
}

void rptFee::fetchData(const report::Row& row) {
    // The number is kept for format and firstName. rowTotal_ restarts at zero for each row and
    // adds Charge1 to Charge10.
    number_ = row.text(QStringLiteral("RNumber"));
    rowTotal_ = Money();
    for (int n = 1; n <= 10; ++n) rowTotal_ += Money::fromColumn(row.value(QStringLiteral("Charge%1").arg(n)));
}

// The last fallback, reached from format only with the literals "grantor" and "grantee" as the
// table.
QString rptFee::firstName(const QString& table) const {
    try {
        const orv::Rows rows = db_.select(QStringLiteral("SELECT Name FROM %1 WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1").arg(table),
                                     {number_});
        return rows.isEmpty() ? QString() : text(rows.first(), QStringLiteral("Name"));
    } catch (const DbError&) {
        return {};   // the row prints without the name
    }
}

namespace {
// The first grantor and grantee of a document in one statement (two per row
// of a month's journal add up).
const QString kFirstNames = QStringLiteral(
    "SELECT (SELECT Name FROM grantor WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1) AS Grantor, "
    "(SELECT Name FROM grantee WHERE RNumber = ? AND Sort = 1 ORDER BY rowid LIMIT 1) AS Grantee");
}  // namespace

void rptFee::format(Section& s, const report::Row& row) {
    if (&s != &detail()) return;
    // In the letter layout, rowCount_ counts detail rows. Each 14th row gets a break after it and
    // the count restarts, so rows 14, 28 and so on end their pages. Every other row clears the
    // break left by the previous 14th row.
    if (expanded_) {
        // no forced breaks in the expanded layout
    } else if (++rowCount_ == 14) {
        s.newPage = report::NewPage::After;
        rowCount_ = 0;
    } else {
        s.newPage = report::NewPage::None;
    }
    QString grantor, grantee;
    const auto known = names_.constFind(number_);
    // The map is trusted only when it was read completely. A number missing from it falls back to
    // a single query that binds the number twice, once for each table.
    if (namesRead_ && known != names_.constEnd()) {
        grantor = known->first;
        grantee = known->second;
    } else {
        try {
            const orv::Rows rows = db_.select(kFirstNames, {number_, number_});
            if (!rows.isEmpty()) {
                grantor = text(rows.first(), QStringLiteral("Grantor"));
                grantee = text(rows.first(), QStringLiteral("Grantee"));
            }
        } catch (const DbError&) {
            // each name as it can be read; a table that fails prints no name
            grantor = firstName(QStringLiteral("grantor"));
            grantee = firstName(QStringLiteral("grantee"));
        }
    }
    s.get<Field>(QStringLiteral("grantor")).text = grantor;
    s.get<Field>(QStringLiteral("grantee")).text = grantee;
    const QVariant charged = row.value(QStringLiteral("Charged"));
    // A Null Charged prints no mark.
    s.get<report::Label>(QStringLiteral("lblCrg")).caption = (!charged.isNull() && charged.toBool()) ? QStringLiteral("C") : QString();
    s.get<Field>(QStringLiteral("txtTotal1")).text = Format(rowTotal_, kTotal);
}

}  // namespace orv
