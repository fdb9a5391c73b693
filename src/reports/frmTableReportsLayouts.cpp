/*
 * Defines the fixed set of code-table listings (key, caption, layout, title, SQL, records across)
 * and builds a report for any of them. Listing sets up a Letter portrait page with a title and
 * rule in the page header and a one-row detail fed by the listing's SQL. columns() adds a detail
 * field per column and, when captioned, a header label above it. MakeTableListing then tailors the
 * detail by key, compared in lower case. TableListings() builds the list once, so pointers from
 * FindTableListing stay valid for the life of the program.
 */
#include "frmTableReportsLayouts.h"

#include "JournalHeading.h"

namespace orv {

using report::Field;
using report::Section;

namespace {

// With the two 720 margins the page spans 720 + 10800 + 720 = 12240 across.
const int kListingWidth = 10800;

// One column: a null caption gives no header label, and a null format leaves the field's default
// formatting.
struct Column {
    const char* caption;   // heading over the column; null: none
    const char* column;
    int left, width;
    const char* format = nullptr;
    bool money = false;
};

class Listing : public report::Report {
public:
    // The listing's layout name goes to report::Report.
    explicit Listing(const TableListing& l) : Report(l.layout) {
        report::PageSetup& ps = pageSetup();
        ps.paper = QPageSize(QPageSize::Letter);
        ps.orientation = QPageLayout::Portrait;
        ps.margins = QMargins(720, 720, 720, 720);
        ps.printWidth = kListingWidth;
        Section& ph = pageHeader();
        ph.height = 900;
        ph.label(QStringLiteral("lblTitle"), {0, 0, 7200, 400}, l.title).font = JournalFont(14, true);
        // The rule at 480 sits below the 400-high title and above the column headings at 570.
        ph.line(QStringLiteral("Line1"), {0, 480}, {10710, 480});
        pageFooter().height = 360;
        detail().height = 270;
        // Records flow `across` to a row: 5 for TRS List, 1 for Instrument List.
        detail().columns = l.across;
        setSource(report::RowSource::query(l.sql));
    }
    // Gives MakeTableListing access to the page header, used to hide Line1.
    Section& ph() { return pageHeader(); }
    // Control names come from the column name ("lbl" and "txt" prefixed), so each column name must
    // be unique within one listing.
    void columns(const QList<Column>& cols) {
        for (const Column& c : cols) {
            if (c.caption)
                ph().label(QStringLiteral("lbl") + QString::fromLatin1(c.column), {c.left, 570, c.width, 270},
                           QString::fromLatin1(c.caption))
                    .font = JournalFont(9, true);
            Field& f = detail().field(QStringLiteral("txt") + QString::fromLatin1(c.column), {c.left, 0, c.width, 270},
                                      QString::fromLatin1(c.column),
                                      c.format ? QString::fromLatin1(c.format) : QString());
            f.font = JournalFont(9);
            f.money = c.money;
        }
    }
};

// Every query ends its ORDER BY with rowid, so rows with equal sort values keep a fixed order
// between runs.
QList<TableListing> makeListings() {
    auto l = [](const char* key, const char* caption, const char* layout, const char* title, const char* sql,
                int across) {
        return TableListing{QString::fromLatin1(key), QString::fromLatin1(caption), QString::fromLatin1(layout),
                            QString::fromLatin1(title), QString::fromLatin1(sql), across};
    };
    return {
        l("CustomerList", "Customer List", "rptCustomerList", "Customer Table Listing",
          "SELECT * FROM address ORDER BY Name, rowid", 2),
        l("InstrumentList", "Instrument List", "rptInstrumentList", "Instrument Table Listing",
          "SELECT * FROM instrument ORDER BY Instrument, rowid", 1),
        l("NameList", "Name List", "rptNameList", "Name Table Listing", "SELECT * FROM Name ORDER BY Name, rowid", 2),
        l("CityList", "City List", "rptCityList", "City Table Listing", "SELECT * FROM City ORDER BY City, rowid", 2),
        l("SubdivList", "Subdivision List", "rptSubdivList", "Subdivision Table Listing",
          "SELECT trim(City) AS TrimCity, Subdivision FROM Subdivision ORDER BY trim(City), Subdivision, rowid", 2),
        l("ChargesList", "Charges List", "rptChargesList", "Charges Table Listing",
          "SELECT * FROM charges ORDER BY rowid", 1),
        l("TRSList", "TRS List", "rptTRSList", "Township/Range/Section Table Listing",
          "SELECT * FROM TRS ORDER BY Twp, Rge, Sec, rowid", 5),
        l("OptionsList", "Options List", "rptOptionsList", "Options Table Listing",
          "SELECT * FROM options ORDER BY OptDesc, rowid", 2),
        l("DepartmentList", "Department List", "rptDeptList", "Department Table Listing",
          "SELECT * FROM Department ORDER BY Department, rowid", 3),
        l("CashCodeList", "Cash Code List", "rptCashCodeList", "CashCode Table Listing",
          "SELECT * FROM cashcode ORDER BY CashCode, rowid", 3),
        l("CustomerBalance", "Customer Balance", "rptCustomerListCharge", "Customer Balance Report",
          "SELECT * FROM address WHERE CustCrg <> 0 ORDER BY Name, rowid", 1),
    };
}

}  // namespace

// Built on the first call and never changed after.
const QList<TableListing>& TableListings() {
    static const QList<TableListing> listings = makeListings();
    return listings;
}

// Returns the first match ignoring case, or null when no key matches.
const TableListing* FindTableListing(const QString& key) {
    for (const TableListing& l : TableListings())
        if (l.key.compare(key, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

// A listing whose key matches no branch below keeps the page header but gets no detail fields.
std::unique_ptr<report::Report> MakeTableListing(const TableListing& listing) {
    auto r = std::make_unique<Listing>(listing);
    Section& d = r->detail();
    const QString key = listing.key.toLower();
    if (key == QLatin1String("customerlist")) {
        d.height = 1755;
        // A vertical line down the left of each 1755-high record block.
        d.line(QStringLiteral("Line2"), {0, 45}, {0, 1710});
        r->columns({{nullptr, "Name", 90, 5040}, {nullptr, "Add1", 90, 5040}, {nullptr, "Add2", 90, 5040},
                    {nullptr, "Add3", 90, 5040}, {nullptr, "Phone", 720, 1800}, {nullptr, "Fax", 3150, 1800},
                    {nullptr, "Balance", 900, 1530, nullptr, true}});
        // Field tops, in the order columns() added the seven fields: Name 0, Add1 270, Add2 540,
        // Add3 810, Phone and Fax both 1080, Balance 1350. Only Field controls advance i, so Line2
        // is skipped, and exactly seven fields must exist.
        const int tops[] = {0, 270, 540, 810, 1080, 1080, 1350};
        int i = 0;
        for (const auto& c : d.controls())
            if (c->kind == report::Control::Kind::Field) c->rect.moveTop(tops[i++]);
        auto caption = [&](const char* name, QRect rect, const char* text) {
            d.label(QString::fromLatin1(name), rect, QString::fromLatin1(text)).font = JournalFont(9, true);
        };
        caption("lblPhone", {90, 1080, 630, 270}, "Phone:");
        caption("lblFax", {2610, 1080, 540, 270}, "Fax:");
        caption("lblBalance", {90, 1350, 810, 270}, "Balance:");
        // Shows the record's CustCrg value as a check box beside "Can Charge".
        d.checkBox(QStringLiteral("chkCustCrg"), {2610, 1380, 210, 210}, QStringLiteral("CustCrg"));
        caption("lblCanCharge", {2880, 1350, 1260, 270}, "Can Charge");
    } else if (key == QLatin1String("instrumentlist")) {
        r->columns({{"Instrument", "Instrument", 0, 3600}, {"Group", "Group", 3600, 2700}, {"Flag", "Flag", 6300, 1080},
                    {"Power", "Power", 7380, 1440}, {"Restrict", "RestrictView", 8820, 1440}});
    } else if (key == QLatin1String("namelist")) {
        r->columns({{nullptr, "Name", 0, 5310}});
    } else if (key == QLatin1String("citylist")) {
        r->columns({{nullptr, "City", 0, 5310}});
    } else if (key == QLatin1String("subdivlist")) {
        // Groups by the trimmed city: its name prints once in bold, above that city's
        // subdivisions.
        Section& g = r->addGroup(QStringLiteral("TrimCity"));
        g.height = 270;
        // Index 0 is the group just added; a zero-height footer takes no space after each city.
        r->groupFooter(0).height = 0;
        g.field(QStringLiteral("txtTrimCity"), {0, 0, 5310, 270}, QStringLiteral("TrimCity")).font = JournalFont(9, true);
        // Subdivisions are indented 360 under the city heading.
        r->columns({{nullptr, "Subdivision", 360, 4950}});
    } else if (key == QLatin1String("chargeslist")) {
        r->columns({{"Charge Item", "ChargeItem", 0, 1440}, {"Charge", "Charge", 1440, 1080, nullptr, true},
                    {"Description", "Desc", 2610, 2700}, {"Long Descrip", "DescLong", 5400, 3600},
                    {"Formula", "Formula", 9090, 1620, nullptr, true}});
    } else if (key == QLatin1String("trslist")) {
        r->columns({{nullptr, "Twp", 0, 720}, {nullptr, "Rge", 720, 720}, {nullptr, "Sec", 1440, 540}});
        // The three fields end at 1440 + 540 = 1980, and the line at 2070 divides each record from
        // the next one across.
        d.line(QStringLiteral("Line2"), {2070, 0}, {2070, 270});
    } else if (key == QLatin1String("optionslist")) {
        r->columns({{"Option", "OptDesc", 0, 1980}, {"Value 1", "OptVal", 1980, 1890}, {"Value 2", "OptAmt", 3870, 1440}});
    } else if (key == QLatin1String("departmentlist")) {
        r->columns({{nullptr, "Department", 0, 3510}});
    } else if (key == QLatin1String("cashcodelist")) {
        r->columns({{nullptr, "CashCode", 0, 3510}});
    } else if (key == QLatin1String("customerbalance")) {
        // No rule: the title stands above the headings.
        r->ph().control(QStringLiteral("Line1")).visible = false;
        // Balances print as, for example, 1234.5 → $1,234.50 and -12.5 → ($12.50).
        r->columns({{"Customer ID:", "CustID", 0, 1800}, {"Name:", "Name", 1800, 5400},
                    {"Balance:", "Balance", 7200, 1800, "$#,##0.00;($#,##0.00)", true}});
    }
    return r;
}

}  // namespace orv
