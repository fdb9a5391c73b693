/*
 * Builds the certificate report entirely in its constructor. The page header carries the county,
 * the title, the page number, and the date and time passed in, above seven column captions on grey
 * bands. The detail line has seven fields bound by column name. The certificates are copied into
 * one map per row, keyed by those same column names, and the list becomes the report's row source.
 * longDate and longTime format with a fixed US English locale, so the header text does not follow
 * the machine's locale.
 */
#include "reports/rptCert1.h"

#include <QLocale>

namespace orv {

namespace {
// The fill of both header bands: the title band at the top and the caption band at 720.
const QColor kBand(0xE0, 0xE0, 0xE0);

// The heading font at a given size; every header label uses it, while the detail fields use Arial
// 8.25.
QFont gothic(double points, bool bold) {
    QFont f(QStringLiteral("Franklin Gothic Medium"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
}  // namespace

// The locale is fixed rather than taken from the system, so weekday and month names stay English
// on any machine.
QString rptCert1::longDate(const QDate& d) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, QStringLiteral("dddd, MMMM d, yyyy"));
}

QString rptCert1::longTime(const QTime& t) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(t, QStringLiteral("h:mm:ss AP"));
}

rptCert1::rptCert1(const QString& county, const QDateTime& now, const std::vector<Certificate>& rows)
    : report::Report(county) {
    // Both bands run from 288 to 288 + 10230 = 10518, inside this print width.
    pageSetup().margins = QMargins(200, 200, 200, 200);
    pageSetup().printWidth = 11808;

    reportHeader().height = 0;
    report::Section& head = pageHeader();
    // The height ends exactly at the caption band's bottom: 720 + 285 = 1005.
    head.height = 1005;
    head.box(QStringLiteral("Shape1"), QRect(288, 0, 10230, 570), kBand);
    // The county reaches to the report's caption: a name longer than an inch
    // would otherwise wrap onto the date below it.
    head.label(QStringLiteral("Label14"), QRect(720, 0, 5328 - 720, 240), county).font = gothic(8.25, true);
    head.label(QStringLiteral("Label12"), QRect(5328, 144, 2880, 285), QStringLiteral("Certificate Report")).font =
        gothic(14.25, true);
    head.label(QStringLiteral("Label11"), QRect(9216, 0, 570, 285), QStringLiteral("Page")).font = gothic(9.75, true);
    head.pageNumber(QStringLiteral("Label9"), QRect(9936, 0, 570, 240)).font = gothic(9.75, true);
    head.label(QStringLiteral("Label10"), QRect(432, 288, 2595, 240), longDate(now.date())).font = gothic(9.75, true);
    head.label(QStringLiteral("Label8"), QRect(3168, 288, 1440, 240), longTime(now.time())).font = gothic(9.75, true);
    head.box(QStringLiteral("Shape2"), QRect(288, 720, 10230, 285), kBand);
    // Each entry pairs a header caption at the caption band's top (720) with a detail field at the
    // line's top (0). The column name is also the key used in the row maps below, so the two must
    // stay spelled alike.
    struct Col { const char* label; QRect labelRect; const char* field; QRect fieldRect; const char* column; };
    const Col cols[] = {
        {"Label1", {432, 720, 1008, 240}, "txtRNumber", {432, 0, 1290, 240}, "RNumber"},
        {"Label2", {1872, 720, 1065, 240}, "txtDocType", {1872, 0, 1290, 240}, "DocType"},
        {"Label5", {3168, 720, 720, 240}, "txtName", {3168, 0, 2160, 240}, "Name"},
        {"Label4", {5328, 720, 1155, 240}, "txtDocDate", {5472, 0, 1155, 240}, "DocDate"},
        {"Label3", {6624, 720, 1155, 240}, "txtDocTime", {6768, 0, 1305, 240}, "DocTime"},
        {"Label6", {8064, 720, 1005, 240}, "txtRecDate", {8208, 0, 1290, 240}, "RecDate"},
        {"Label7", {9504, 720, 1005, 240}, "txtRecTime", {9648, 0, 1440, 240}, "RecTime"},
    };
    // Kept in the same order as cols; the loop reads both arrays by the same index, so each must
    // keep seven entries.
    const char* captions[] = {"Number", "Cert Type", "Name", "Cert Date", "Cert Time", "RecDate", "RecTime"};
    report::Section& line = detail();
    line.height = 243;
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    for (int i = 0; i < 7; ++i) {
        head.label(QLatin1String(cols[i].label), cols[i].labelRect, QLatin1String(captions[i])).font = gothic(9.75, true);
        const QString column = QLatin1String(cols[i].column);
        // Only DocTime and RecTime end in "Time" and get the time mask; the other five columns get
        // an empty mask.
        const QString mask = column.endsWith(QLatin1String("Time")) ? QStringLiteral("h:mm AM/PM") : QString();
        line.field(QLatin1String(cols[i].field), cols[i].fieldRect, column, mask).font = arial;
    }
    pageFooter().height = 360;
    reportFooter().height = 360;

    // One map per certificate; an empty rows vector gives a source with no rows.
    QList<QVariantMap> data;
    for (const Certificate& c : rows)
        data << QVariantMap{{QStringLiteral("RNumber"), c.number}, {QStringLiteral("DocType"), c.type},
                            {QStringLiteral("Name"), c.name},      {QStringLiteral("DocDate"), c.docDate},
                            {QStringLiteral("DocTime"), c.docTime}, {QStringLiteral("RecDate"), c.recDate},
                            {QStringLiteral("RecTime"), c.recTime}};
    setSource(report::RowSource::rows(data));
}

}  // namespace orv
