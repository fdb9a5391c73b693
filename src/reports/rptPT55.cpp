/*
 * Prints the PT 55 form and, when it overflows, its attachment pages. PT55LegalLine turns a
 * location row into text by putting each captioned value in place of its tag in a template;
 * PT55Money and PT55County shape the box values. BuildPT55 fills the form's labels with up to five
 * legal lines and two parties per side, collecting the overflow into three string lists. It runs
 * the form; only if something overflowed does it build rptPT55Extra, give each of its three
 * embedded reports a one-column list, and add those pages after the form's first page. Both
 * designers use a single empty row, so their detail prints once.
 */
#include "reports/rptPT55.h"

#include <QRegularExpression>

#include "core/Format.h"
#include "core/Settings.h"
#include "platform/Money.h"

namespace orv {

namespace {

QFont small8() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    return f;
}

// The one row a report without a data source prints its detail for.
report::RowSource oneRow() { return report::RowSource::rows(QList<QVariantMap>{QVariantMap{}}); }

// Column names match regardless of case. Keys are visited in map order, and the first match wins;
// a Null or missing value gives an empty string.
QString valueText(const QVariantMap& row, const char* column) {
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    return {};
}

// Blanks at both ends removed, blanks inside kept.
QString trimBlanks(const QString& s) {
    // Only space characters are trimmed; tabs and line breaks stay. For example, "  12 Oak "
    // becomes "12 Oak".
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && s.at(b - 1) == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

}  // namespace

// The list is built once, on first use.
const QList<PT55CaptionKey>& PT55CaptionKeys() {
    static const QList<PT55CaptionKey> keys = {
        {"lot", "PT55_LBL_LOT"}, {"block", "PT55_LBL_BLOCK"}, {"city", "PT55_LBL_CITY"},
        {"sub", "PT55_LBL_SUB"}, {"twp", "PT55_LBL_TWP"},     {"rge", "PT55_LBL_RGE"},
        {"sec", "PT55_LBL_SEC"}, {"legal", "PT55_LBL_LEGAL"}, {"notes", "PT55_LBL_NOTES"},
    };
    return keys;
}

// Reads one pref per caption tag; an empty stored template falls back to the default.
PT55LegalSettings ReadPT55LegalSettings(const Database& db) {
    PT55LegalSettings s;
    for (const PT55CaptionKey& k : PT55CaptionKeys())
        s.captions.insert(QLatin1String(k.tag), ReadPref(db, QLatin1String(k.pref)));
    s.format = ReadPref(db, QStringLiteral("PT55LEGALFORMAT"));
    if (s.format.isEmpty()) s.format = kPT55DefaultFormat;
    return s;
}

// An example with the default template: Lot "5" and Sec "3", with captions "Lot " and "Sec " and
// all else empty, gives "Lot 5      Sec 3". The six blanks between the two values stay, because
// only the ends are trimmed.
QString PT55LegalLine(const QVariantMap& row, const PT55LegalSettings& settings) {
    struct Tag {
        const char* tag;
        const char* column;
    };
    static const Tag tags[] = {{"lot", "Lot"}, {"block", "Block"}, {"city", "City"},
                               {"sub", "Subdivision"}, {"twp", "Twp"}, {"rge", "Rge"},
                               {"sec", "Sec"}, {"legal", "Legal"}, {"notes", "LegalLong"}};
    // Falls back on the default template even when settings were built without
    // ReadPT55LegalSettings.
    QString line = settings.format.isEmpty() ? kPT55DefaultFormat : settings.format;
    for (const Tag& t : tags) {
        QString v = valueText(row, t.column);
        // A CRLF inside the notes becomes one blank, keeping the line on one line; a lone newline
        // is kept.
        if (qstrcmp(t.tag, "notes") == 0) v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // The caption goes only before a non-empty value, so an empty field leaves no stray
        // caption.
        if (!v.isEmpty()) v.prepend(settings.captions.value(QLatin1String(t.tag)));
        // Every occurrence is replaced, case-sensitively, so "[Lot]" stays as typed. A tag missing
        // from the template drops that value.
        line.replace(QStringLiteral("[%1]").arg(QLatin1String(t.tag)), v, Qt::CaseSensitive);
    }
    return trimBlanks(line);
}

// For example, "Jackson County" becomes "Jackson ", keeping the blank before the removed word.
QString PT55County(const QString& countyName) {
    QString c = countyName;
    c.remove(QStringLiteral("county"), Qt::CaseInsensitive);
    return c;
}

// Empty text stays empty; text Money cannot parse prints as typed.
QString PT55Money(const QString& text, bool cents) {
    if (text.isEmpty()) return {};
    const std::optional<Money> m = Money::parse(text);
    if (!m) return text;
    if (cents) return Format(*m, QStringLiteral("$#,##0.00"));
    // Whole dollars, a half away from zero.
    const int64_t u = m->units();
    // The divisor takes 10000 units to the dollar. For example, 1234.50 is 12345000 units, and
    // (12345000 + 5000) / 10000 = 1235, printing "$1,235". Likewise -2.50 gives -((25000 + 5000) /
    // 10000) = -3.
    const int64_t whole = (u < 0 ? -((-u + 5000) / 10000) : (u + 5000) / 10000);
    return Format(Money::fromUnits(whole * 10000), QStringLiteral("$#,##0"));
}

// ------------------------------------------------------------ designers

rptPT55::rptPT55(const QImage& picture) : report::Report(QStringLiteral("PT-55 Report")) {
    // The paper is 12240 by 7920. Only the left and top margins are set, so positions line up with
    // the printed form.
    pageSetup().paper = report::paperTwips(12240, 7920);
    pageSetup().orientation = QPageLayout::Portrait;
    pageSetup().margins = QMargins(540, 360, 0, 0);
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& d = detail();
    d.height = 7020;
    // The background is drawn only when a picture is given; the labels below sit over it.
    if (!picture.isNull()) d.image(QStringLiteral("imgBack"), QRect(0, 0, 11520, 7200), picture);
    struct L {
        const char* name;
        int left, top, width, height;
    };
    static const L labels[] = {
        {"lblSeqNo", 1110, 740, 1155, 180},        {"lblMoYr", 2970, 740, 1155, 180},
        {"lblParcelNo", 5400, 740, 2580, 180},     {"lblRN", 8610, 740, 1440, 180},
        {"lbl20", 10620, 740, 570, 180},           {"lblCounty", 1110, 990, 1170, 180},
        {"lblBook", 3000, 990, 960, 180},          {"lblPage", 4680, 990, 600, 180},
        {"lblGrantor1", 1800, 1200, 3480, 180},    {"lblGrantor2", 1800, 1440, 3480, 180},
        {"lblGrantorAdd1", 1170, 1680, 4080, 180}, {"lblGrantorAdd2", 390, 1920, 4860, 180},
        {"lblGrantee1", 1980, 2160, 3300, 195},    {"lblGrantee2", 1980, 2415, 3300, 195},
        {"lblGranteeAdd1", 1710, 2640, 3540, 180}, {"lblGranteeAdd2", 390, 2880, 4860, 180},
        {"lblLegalLine1", 360, 3400, 4920, 360},   {"lblLegalLine2", 360, 3870, 4920, 360},
        {"lblLegalLine3", 360, 4365, 4920, 360},   {"lblLegalLine4", 360, 4830, 4920, 360},
        {"lblLegalLine5", 360, 5325, 4920, 360},   {"lblRecordDate", 1560, 5760, 1200, 240},
        {"lblDocDate", 4200, 5760, 1080, 240},     {"lblWarrantyDeed", 1620, 6000, 1140, 240},
        {"lblOther", 3420, 6000, 1860, 240},       {"lblTransferFee", 1560, 6240, 1200, 240},
        {"lblStatedConsideration", 4560, 6240, 720, 240}, {"lblMiscLine", 405, 6705, 4830, 240},
    };
    // The labels have empty captions until BuildPT55 sets them.
    for (const L& l : labels)
        d.label(QLatin1String(l.name), QRect(l.left, l.top, l.width, l.height)).font = small8();
    // One empty row, so the detail prints exactly once.
    setSource(oneRow());
}

rptPT55SubGrantor::rptPT55SubGrantor() : report::Report(QStringLiteral("rptPT55SubGrantor")) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    report::Section& d = detail();
    // The band is 210 high against a 240-high growing field, so a name with its address on a
    // second line grows the row.
    d.height = 210;
    report::Field& f = d.field(QStringLiteral("fldGrantor"), QRect(0, 0, 2520, 240));
    f.canGrow = true;
    f.font = small8();
}

rptPT55Extra::rptPT55Extra() : report::Report(QStringLiteral("PT 55 Attachment")) {
    pageSetup().paper = report::paperTwips(12240, 7920);
    pageSetup().orientation = QPageLayout::Portrait;
    pageSetup().margins = QMargins(180, 0, 0, 0);
    report::Section& h = pageHeader();
    h.height = 900;
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(12);
    title.setBold(true);
    QFont plain(QStringLiteral("Arial"));
    plain.setPointSizeF(9);
    h.label(QStringLiteral("Label1"), QRect(420, 240, 2520, 300), QStringLiteral("PT 55 Attachment")).font = title;
    h.label(QStringLiteral("Label5"), QRect(3060, 300, 780, 240), QStringLiteral("County:")).font = plain;
    h.field(QStringLiteral("fldCounty"), QRect(3840, 300, 1320, 240)).font = plain;
    h.label(QStringLiteral("Label6"), QRect(5280, 300, 780, 240), QStringLiteral("Seq No:")).font = plain;
    h.field(QStringLiteral("fldSeqNo"), QRect(6060, 300, 1200, 240)).font = plain;
    h.label(QStringLiteral("Label7"), QRect(7320, 300, 720, 240), QStringLiteral("Mo/Yr:")).font = plain;
    h.field(QStringLiteral("fldMoYr"), QRect(8040, 300, 780, 240)).font = plain;
    h.label(QStringLiteral("Label8"), QRect(8880, 300, 1200, 240), QStringLiteral("Attachment:")).font = plain;
    // Page number and page count print "Attachment n of m".
    h.pageNumber(QStringLiteral("Field1"), QRect(10080, 300, 360, 240)).font = plain;
    h.label(QStringLiteral("Label9"), QRect(10440, 300, 240, 240), QStringLiteral("of")).font = plain;
    h.pageCount(QStringLiteral("Field2"), QRect(10680, 300, 360, 240)).font = plain;
    h.line(QStringLiteral("Line1"), QPoint(420, 540), QPoint(11100, 540));
    h.label(QStringLiteral("Label2"), QRect(420, 660, 1920, 240), QStringLiteral("Grantors")).font = plain;
    h.label(QStringLiteral("Label3"), QRect(3000, 660, 1920, 240), QStringLiteral("Grantees")).font = plain;
    h.label(QStringLiteral("Label4"), QRect(5520, 660, 2160, 240), QStringLiteral("Legal Descriptions")).font = plain;
    report::Section& d = detail();
    d.height = 165;
    d.subReport(QStringLiteral("srGrantors"), QRect(420, 0, 2460, 180));
    d.subReport(QStringLiteral("srGrantees"), QRect(3000, 0, 2400, 180));
    d.subReport(QStringLiteral("srLegals"), QRect(5520, 0, 5580, 180));
    pageFooter().height = 105;
    setSource(oneRow());
}

// ------------------------------------------------------------ the run

namespace {

// One list of the attachment: a fresh one-column report over `rows`.
std::unique_ptr<report::Report> listReport(const QString& column, const QStringList& rows, int width) {
    // Each column gets its own report. A width of 0 keeps the designer's 2520; the legal list is
    // widened to 5580 to match srLegals.
    auto list = std::make_unique<rptPT55SubGrantor>();
    report::Field& f = list->detail().get<report::Field>(QStringLiteral("fldGrantor"));
    f.column = column;
    if (width > 0) {
        f.rect.setWidth(width);
        list->pageSetup().printWidth = width;
    }
    QList<QVariantMap> data;
    // Each string becomes one row under `column`, the name the field reads.
    for (const QString& r : rows) data << QVariantMap{{column, r}};
    list->setSource(report::RowSource::rows(data));
    return list;
}

// Places one side's parties: names 1 and 2 on the form, or name 1 and the
// marker with names 2 to n (each with its address under it) in the attachment.
void placeParties(rptPT55& form, const QList<PT55Address>& set, const char* nameLabel, const char* addLabel,
                  QStringList& attach) {
    // Label names are built by suffix, e.g. "lblGrantor" plus 1 gives "lblGrantor1".
    const auto lbl = [&](const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); };
    // With no parties, the labels keep their empty captions. With two, both go on the form. With
    // more than two, the second name label shows the marker and names 2 to n go to the attachment;
    // for example, four grantors put one name and the marker on the form and three entries in the
    // attachment. The second address label is left empty in that case.
    const int g = int(set.size());
    if (g >= 1) {
        form.label(lbl(nameLabel, 1)).caption = set.at(0).Name;
        form.label(lbl(addLabel, 1)).caption = set.at(0).Address1;
    }
    if (g == 2) {
        form.label(lbl(nameLabel, 2)).caption = set.at(1).Name;
        form.label(lbl(addLabel, 2)).caption = set.at(1).Address1;
    } else if (g > 2) {
        form.label(lbl(nameLabel, 2)).caption = kPT55More;
        for (int i = 1; i < g; ++i) {
            const PT55Address& a = set.at(i);
            // The address goes on its own line after the name; a party with no address adds no
            // empty line.
            attach << (a.Address1.isEmpty() ? a.Name : a.Name + QStringLiteral("\r\n") + a.Address1);
        }
    }
}

}  // namespace

report::PageList BuildPT55(const PT55Form& v, const PT55LegalSettings& settings, const QImage& picture,
                           const report::Services& services) {
    rptPT55 form(picture);
    QStringList attachGrantors, attachGrantees, attachLegals;

    const int n = int(v.locations.size());
    for (int k = 1; k <= n; ++k) {
        const QString line = PT55LegalLine(v.locations.at(k - 1), settings);
        if (k <= 4) {
            form.label(QStringLiteral("lblLegalLine%1").arg(k)).caption = line;
        } else if (k == 5 && n == 5) {
            form.label(QStringLiteral("lblLegalLine5")).caption = line;
        } else {
            if (k == 5) form.label(QStringLiteral("lblLegalLine5")).caption = kPT55More;
            attachLegals << line;
        }
    }
    placeParties(form, v.grantors, "lblGrantor", "lblGrantorAdd", attachGrantors);
    placeParties(form, v.grantees, "lblGrantee", "lblGranteeAdd", attachGrantees);

    // The county is worked out once and used on both the form and the attachment header.
    const QString county = PT55County(v.countyName);
    const struct {
        const char* label;
        QString value;
    } values[] = {
        {"lblSeqNo", v.seqNo},
        {"lblMoYr", v.moYr},
        {"lblParcelNo", v.parcelNo},
        {"lblRN", v.rn},
        {"lbl20", v.box20},
        {"lblCounty", county},
        {"lblBook", v.book},
        {"lblPage", v.page},
        {"lblDocDate", v.docDate},
        {"lblRecordDate", v.recDate},
        {"lblWarrantyDeed", v.warrantyDeed},
        {"lblOther", v.other},
        {"lblTransferFee", PT55Money(v.transferFee, true)},
        {"lblStatedConsideration", PT55Money(v.statedConsideration, false)},
        {"lblMiscLine", v.miscLine},
    };
    // Every box is set, even when its value is empty.
    for (const auto& x : values) form.label(QLatin1String(x.label)).caption = x.value;

    report::PageList pages = form.run(services);
    // The same limits that sent entries to the attachment lists decide whether the attachment
    // prints.
    const bool attachment = v.grantors.size() > 2 || v.grantees.size() > 2 || n > 5;
    if (!attachment) return pages;

    rptPT55Extra extra;
    report::Section& d = extra.detail();
    d.get<report::SubReport>(QStringLiteral("srGrantors"))
        .setReport(listReport(QStringLiteral("Name"), attachGrantors, 0));
    d.get<report::SubReport>(QStringLiteral("srGrantees"))
        .setReport(listReport(QStringLiteral("Name"), attachGrantees, 0));
    d.get<report::SubReport>(QStringLiteral("srLegals"))
        .setReport(listReport(QStringLiteral("Legal"), attachLegals, 5580));
    report::Section& h = extra.pageHeader();
    h.get<report::Field>(QStringLiteral("fldSeqNo")).text = v.seqNo;
    h.get<report::Field>(QStringLiteral("fldMoYr")).text = v.moYr;
    h.get<report::Field>(QStringLiteral("fldCounty")).text = county;
    // The attachment pages are inserted right after the form's first page.
    pages.insert(1, extra.run(services));
    return pages;
}

}  // namespace orv
