/*
 * Lays out the two name-list reports that other reports embed, and builds the row source that
 * feeds them one document's party rows. Both reports drop their page header and footer and carry a
 * single detail field bound to `Name`. They differ only in line height and field width.
 */
#include "PartyNameReports.h"

#include "JournalHeading.h"

namespace orv {

namespace {
void nameList(report::Report& r, int height, int width) {
    r.pageHeader().height = 0;
    r.pageFooter().height = 0;
    report::Section& d = r.detail();
    d.height = height;
    d.field(QStringLiteral("Field1"), {0, 0, width, height}, QStringLiteral("Name")).font = JournalFont();
}
}  // namespace

rptGrantor::rptGrantor() : Report(QStringLiteral("rptGrantor")) { nameList(*this, 270, 7380); }

rptGrantee::rptGrantee() : Report(QStringLiteral("rptGrantee")) { nameList(*this, 255, 7650); }

report::RowSource DocumentNames(const QString& table, const QString& number) {
    // Any table name but "grantee" (any case) reads grantor rows, so only those two names reach
    // the SQL.
    const QString t = table.compare(QLatin1String("grantee"), Qt::CaseInsensitive) == 0 ? QStringLiteral("grantee")
                                                                                         : QStringLiteral("grantor");
    return report::RowSource::query(QStringLiteral("SELECT * FROM %1 WHERE RNumber = ? ORDER BY Sort, rowid").arg(t),
                                    {number});
}

}  // namespace orv
