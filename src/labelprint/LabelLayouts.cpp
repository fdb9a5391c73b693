/*
 * Draws each built-in recording label as a named routine in one static table, keyed by a layout
 * code such as "12pg". PrintBuiltInLabel finds the code by exact, case-sensitive match, wraps the
 * printer and context in a Pen and runs the routine, giving false when no code matches. Pen puts
 * every layout's printer calls in one order (paper, font, CurrentY 0) and supplies tab lines,
 * downward steps and values read from the record's boxes. A label ends with endDoc. The stamp
 * layouts that make one label per page call setup and endDoc once for each page, while the line
 * labels end only once, after all their copies.
 */
#include "LabelLayouts.h"

#include <QMap>

#include "LabelText.h"
#include "platform/Text.h"

namespace orv::labels {

using print::DirectPrinter;
using print::End;
using print::Item;
using print::Tab;

namespace {

const QString kFranklin = QStringLiteral("Franklin Gothic Medium");
const QString kCourier = QStringLiteral("Courier New");
// 1440 / 7, about 205.7, is the line step of the certificate layouts: six lines take five steps,
// about 1029 down the 1543-high label.
constexpr double kSeventh = 1440.0 / 7;

// U(22) gives a run of 22 '_' characters.
QString U(int n) { return QString(n, QLatin1Char('_')); }

// The printer calls every layout makes, in the program's order of settings.
class Pen {
public:
    Pen(DirectPrinter& p, const LabelContext& c) : p(p), c(c), b(c.boxes) {}
    // Every font change in the layouts goes through here: size, then name, then the size again.
    void font(double size, const QString& name = kFranklin) {
        p.setFontSize(size);
        p.setFontName(name);
        p.setFontSize(size);
    }
    // Takes height before width but passes width first to setPaper: setup(1560, 8640, 10) gives
    // paper 8640 wide and 1560 high. Y goes back to 0 so the label starts at its top; layouts that
    // make a label per page call it for each one.
    void setup(int height, int width, double size, const QString& name = kFranklin) {
        p.setPaper(width, height);
        font(size, name);
        p.setCurrentY(0);
    }
    // One line without a line end: Tab items and texts.
    void line(const QList<Item>& items) { p.print(items, End::Stay); }
    void at(int tab, const QString& text) { line({Tab{tab}, text}); }
    // Moves down dy from the current Y and back to X 0; most layouts step 240 between lines.
    void step(double dy) {
        p.setCurrentX(0);
        p.setCurrentY(p.currentY() + dy);
    }
    // Ends one label; the layouts with a label per page call it once for each.
    void end() { p.endDoc(); }

    QString time() const { return MaskTime(b.rectime); }
    QString name() const { return RTrim(b.returnto); }
    // add(1) and add(2) pick those address boxes; any other number gives the third.
    QString add(int i) const { return RTrim(i == 1 ? b.returnadd1 : i == 2 ? b.returnadd2 : b.returnadd3); }
    int pages() const { return BoxCount(b.pagecount); }
    double firstPage() const { return BoxNumber(b.page); }
    // Page 12 with a page count of 3 gives first page 12 and last page 14.
    double lastPage() const { return BoxNumber(b.page) + BoxNumber(b.pagecount) - 1; }

    DirectPrinter& p;
    const LabelContext& c;
    const LabelRecord& b;
};

// ---- line labels: "2" to "7" ----

struct LineLabel {
    // True prints one copy of the two-line label for each page; false prints a single copy.
    bool perPage;
    // Tab columns of the six items: document id, book and page, date, time, page item, fee.
    int cols[6];
    QString pageWord;     // "PG " or "PG"
    bool blankLine;       // a third, empty line
    double extraStep;     // added to CurrentY after each line
};

// Prints the data line and the clerk line with line ends, then a blank line when asked; extraStep
// is added after each of them, so label "4" moves 240 further after every line.
void lineCopy(Pen& s, const LineLabel& l, const QString& pageItem) {
    const LabelRecord& b = s.b;
    auto after = [&] {
        if (l.extraStep) s.p.setCurrentY(s.p.currentY() + l.extraStep);
    };
    s.p.print({Tab{l.cols[0]}, b.docid, Tab{l.cols[1]}, "B-" + b.book + " P-" + b.page, Tab{l.cols[2]}, b.recdate,
               Tab{l.cols[3]}, s.time(), Tab{l.cols[4]}, pageItem, Tab{l.cols[5]}, "Fee $ " + b.fees});
    after();
    s.p.print({Tab{3}, b.clerk + ", " + b.county + " CLERK"});
    after();
    if (l.blankLine) {
        s.p.print();
        after();
    }
}

// Example: page count 3 with perPage prints three copies, "PG 1 of 3", "PG 2 of 3", "PG 3 of 3",
// then ends once, so all copies go out as one document; the count text is printed as typed.
void lineLabel(Pen& s, const LineLabel& l) {
    if (!l.perPage) {
        // One label: its page item shows page 1.
        lineCopy(s, l, l.pageWord + NumText(1) + " of " + s.b.pagecount);
    } else {
        const int n = s.pages();
        for (int i = 1; i <= n; ++i) lineCopy(s, l, l.pageWord + NumText(i) + " of " + s.b.pagecount);
    }
    s.end();
}

void layout1or19(Pen& s, bool fileNo) {
    const LabelRecord& b = s.b;
    // When a printer choice is offered and refused, the label returns before setup and draws
    // nothing, yet PrintBuiltInLabel still reports the code as found.
    if (s.c.choosePrinterAgain && !s.c.choosePrinterAgain()) return;
    s.setup(1920, 7200, 12);
    // Layout "19" adds the file number to the first line and says Filed instead of Recorded.
    s.at(3, b.docid + "             " + "Fee $ " + b.fees + (fileNo ? " File:" + b.fileno : QString()));
    s.step(240);
    s.at(3, b.county);
    s.step(240);
    s.at(3, (fileNo ? "Filed " : "Recorded ") + b.recdate + " At " + s.time());
    s.step(240);
    s.at(3, b.clerk + ", " + " Clerk and Recorder");
    s.step(240);
    s.at(3, "By " + U(22) + " Deputy");
    s.end();
}

// ---- stamps of 1560 twips: "9" to "20pg" ----

// The five-line stamp: line 1 at Tab(t) in size `first`, then size 10 lines
// of filing, clerk and return-to. `lines` is how many of the five print.
struct Stamp {
    // Point size of the first line; the following lines use size 10.
    double first;
    int t;
    int r;             // column of the return-to name
    QString word;      // "Recorded " or "Filed "
    QString clerkTail;
    // 2 prints the first line and the filing line, 3 or 4 add the clerk line, and 5 adds the
    // return-to name and the address lines.
    int lines = 5;
};

void stamp(Pen& s, const Stamp& st, const QString& line1) {
    const LabelRecord& b = s.b;
    // The first line is drawn at its own size, then the font drops to 10 and Y moves 360 down,
    // more than the 240 between the smaller lines.
    s.setup(1560, 8640, st.first);
    s.at(st.t, line1);
    s.p.setCurrentX(0);
    s.font(10);
    s.p.setCurrentY(s.p.currentY() + 360);
    s.at(st.t, b.county + " " + st.word + b.recdate + " At " + s.time());
    if (st.lines >= 3) {
        s.step(240);
        s.at(st.t, b.clerk + ", " + st.clerkTail);
    }
    if (st.lines >= 5) {
        s.step(240);
        s.line({Tab{st.t}, QStringLiteral("Return to:"), Tab{st.r}, s.name() + "   " + s.add(1)});
        s.step(240);
        s.at(st.t, s.add(2) + "   " + s.add(3));
    }
    s.end();
}

QString clkRcdr(int underscores) { return "Clk & Rcdr By " + U(underscores); }
QString fee(const LabelRecord& b) { return b.docid + "  Fee: $ " + b.fees; }
// Ends with "Pg " so each caller appends the page text or number.
QString bkPg(const LabelRecord& b) { return fee(b) + " " + " Bk " + b.book + " Pg "; }

// One stamp per page k = 1..N; the first with all five lines, later ones
// with line 1 and the filing line.
void pageStamps(Pen& s, Stamp st, const std::function<QString(int k)>& line1) {
    const int n = s.pages();
    for (int k = 1; k <= n; ++k) {
        Stamp one = st;
        // Example: three pages give one five-line stamp and two two-line stamps, each its own
        // label.
        if (k > 1) one.lines = 2;
        stamp(s, one, line1(k));
    }
}

// "9", "13": number line, filing line with the county, clerk, return-to.
void fiveLine(Pen& s, double first, int t, int r, double secondStep, const QString& line1) {
    const LabelRecord& b = s.b;
    s.setup(1560, 8640, first);
    s.at(t, line1);
    // Layout "13" passes 360 and gets the size-10 drop as in stamp; "9" passes 240 and keeps its
    // first size, 10, with a plain step.
    if (secondStep == 360) {
        s.p.setCurrentX(0);
        s.font(10);
        s.p.setCurrentY(s.p.currentY() + 360);
    } else {
        s.step(240);
    }
    s.at(t, b.county + " " + "Recorded " + b.recdate + " At " + s.time());
    s.step(240);
    s.at(t, b.clerk + ", " + clkRcdr(26));
    s.step(240);
    s.line({Tab{t}, QStringLiteral("Return to:"), Tab{r}, s.name() + "   " + s.add(1)});
    s.step(240);
    s.at(t, s.add(2) + "   " + s.add(3));
    s.end();
}

void layout10or11(Pen& s, const QString& word) {
    const LabelRecord& b = s.b;
    // Courier size 10 on paper 7200 wide and 1560 high; only the filing word differs between "10"
    // and "11".
    s.setup(1560, 7200, 10, kCourier);
    s.at(3, b.docid + "     B-" + b.book + " P-" + b.page);
    s.step(240);
    s.at(3, b.county + "    " + "Fee $ " + b.fees);
    s.step(240);
    s.at(3, word + b.recdate + " At " + s.time());
    s.step(240);
    s.at(3, b.clerk + ", " + " Clerk and Recorder");
    s.step(240);
    s.at(3, "By " + U(22) + ", Deputy");
    s.end();
}

// "12", "12pg", "15": big number line, then three size-12 lines at Tab(2).
void rollStamp(Pen& s, const QString& line1, const QString& clerkLine) {
    const LabelRecord& b = s.b;
    // The first line is at size 16, then the font goes to size 12 with a 360 drop before the three
    // lower lines.
    s.setup(1560, 8640, 16);
    s.at(2, line1);
    s.p.setCurrentX(0);
    s.font(12);
    s.p.setCurrentY(s.p.currentY() + 360);
    s.at(2, "Recorded " + b.recdate + " At " + s.time());
    s.step(240);
    s.at(2, clerkLine);
    s.step(240);
    s.at(2, "Fee: $ " + b.fees + ", By " + U(33) + "  ");
    s.end();
}

// ---- certificates of 1543 twips: "31" to "36" ----

void sevenths(Pen& s, const QList<std::pair<int, QString>>& lines) {
    s.setup(1543, 7200, 9);
    bool first = true;
    // The first line sits at Y 0 and each later one a kSeventh step below the one before.
    for (const auto& [tab, text] : lines) {
        if (!first) s.step(kSeventh);
        first = false;
        s.at(tab, text);
    }
    s.end();
}

// Six lines at Tab 3; the caller supplies the second, the document and book line.
QList<std::pair<int, QString>> certifyLines(Pen& s, const QString& line2) {
    const LabelRecord& b = s.b;
    return {{3, QStringLiteral("I Certify the within instrument was filed for record")},
            {3, line2},
            {3, b.county + ", SD    " + "Fee $ " + b.fees},
            {3, "Recorded & Filed " + b.recdate + " at " + s.time()},
            {3, b.clerk + ", " + " Register of Deeds " + U(18)},
            {3, "By " + U(22) + ", Deputy"}};
}

void layout33(Pen& s) {
    const LabelRecord& b = s.b;
    // All six lines are fixed text except the county line, whose date is empty when the record's
    // date is invalid, and the clerk line.
    const QString lines[] = {QString(34, QLatin1Char(' ')) + "CERTIFIED COPY",
                             QStringLiteral("I HEREBY CERTIFY THAT THIS IS A TRUE AND CORRECT"),
                             QStringLiteral("REPRODUCTION OF INFORMATION APPEARING ON A RECORD"),
                             QStringLiteral("FILED IN THE CLERK & RECORDER'S OFFICE"),
                             b.county + ", " + b.countyseat + " DATE ISSUED: " +
                                 (b.date.isValid() ? b.date.toString(QStringLiteral("MM/dd/yyyy")) : QString()),
                             b.clerk + ", CLERK & RECORDER"};
    s.setup(1543, 7200, 9);
    s.p.setCurrentX(150);
    for (int i = 1; i <= 6; ++i) {
        s.line({lines[i - 1]});
        // The fourth to sixth lines get a rule from the current X to 5200, 220 below Y; Y is then
        // reduced by 220 before the kSeventh step.
        if (i >= 4) {
            s.p.line(s.p.currentX(), s.p.currentY() + 220, 5200, s.p.currentY() + 220);
            s.p.setCurrentY(s.p.currentY() - 220);
        }
        s.p.setCurrentX(150);
        s.p.setCurrentY(s.p.currentY() + kSeventh);
    }
    s.end();
}

QString fileNoSuffix(const QString& fileNo) {
    bool ok = false;
    // The text must parse as a number in the default locale and be non-zero: " 42 " parses to 42
    // and adds " FileNo " with NumText(42) trimmed, while "0" or "A1" add nothing.
    const double v = QLocale().toDouble(fileNo.trimmed(), &ok);
    if (!ok || fileNo.trimmed().isEmpty() || v == 0) return {};
    return " FileNo " + NumText(v).trimmed();
}

// ---- narrow stamps: "110" to "113", "12b", "41", "42" ----

void layout110(Pen& s) {
    const LabelRecord& b = s.b;
    s.setup(1560, 8640, 10);
    // Example: page 12 with a count of 3 prints the range from firstPage 12 to lastPage 14; the
    // deputy is the context's user name.
    s.at(2, "Doc " + b.docid + "  Bk " + b.book + "  Pg  " + NumText(s.firstPage()) + "-" + NumText(s.lastPage()) +
                "  at " + s.time() + " on " + b.recdate);
    s.step(240);
    s.at(2, b.clerk + ", " + b.county + "  fees: $ " + b.fees);
    s.step(240);
    s.p.print({Tab{2}, "By  " + s.c.userName + "  Deputy"});
    s.end();
}

// "111", "112" (first page), "113".
void narrowStamp(Pen& s, const QString& line1, const QString& filedWord) {
    const LabelRecord& b = s.b;
    // Paper 10080 wide and 900 high; the three lines start at X 160 and sit 200 apart.
    s.setup(900, 10080, 10);
    s.p.setCurrentX(160);
    s.line({line1});
    s.p.setCurrentX(160);
    s.p.setCurrentY(s.p.currentY() + 200);
    s.line({filedWord + s.time() + " on " + b.recdate + "  Fees: $ " + b.fees});
    s.p.setCurrentX(160);
    s.p.setCurrentY(s.p.currentY() + 200);
    s.line({b.clerk + ", " + b.county + " By  " + s.c.userName + "  Deputy"});
    s.end();
}

void layout112(Pen& s) {
    const LabelRecord& b = s.b;
    const int n = s.pages();
    for (int i = 1; i <= n; ++i) {
        // Page 1 gets the full narrow stamp with the page range and ends its own label; each later
        // page i gets a two-line stamp at firstPage + i − 1, so page 12 with three pages gives 13
        // and 14.
        if (i == 1) {
            narrowStamp(s, "Document # " + b.docid + "  Book " + b.book + "  Page  " + NumText(s.firstPage()) + " -" +
                               NumText(s.lastPage()),
                        QStringLiteral("Recorded at "));
            continue;
        }
        s.setup(900, 10080, 10);
        s.p.setCurrentX(160);
        s.at(3, "Document # " + b.docid + " " + " Bk " + b.book + " Pg " + NumText(s.firstPage() + i - 1));
        s.p.setCurrentX(0);
        s.font(10);
        s.p.setCurrentY(s.p.currentY() + 360);
        s.at(3, b.county + " " + "Recorded " + b.recdate + " At " + s.time());
        s.end();
    }
    s.end();   // nothing drawn since the last label: sends nothing
}

void layout12b(Pen& s) {
    const LabelRecord& b = s.b;
    // A border from (200, 150) to (5800, 1200) is drawn with width 5 before the text starts at
    // (200, 200).
    s.setup(1320, 8640, 16);
    s.p.setDrawWidth(5);
    s.p.line(200, 150, 5800, 150);
    s.p.line(5800, 150, 5800, 1200);
    s.p.line(5800, 1200, 200, 1200);
    s.p.line(200, 1200, 200, 150);
    s.p.setCurrentX(200);
    s.p.setCurrentY(200);
    s.at(3, b.docid + "    Book - " + b.book + "  Page - " + b.page);
    s.p.setCurrentX(0);
    s.font(12);
    s.p.setCurrentY(s.p.currentY() + 360);
    s.at(4, "Recorded " + b.recdate + " At " + s.time());
    s.p.setCurrentX(200);
    s.p.setCurrentY(s.p.currentY() + 240);
    s.at(4, b.clerk + ", " + b.county + " Clerk & Recorder");
    s.end();
}

void layout41or42(Pen& s, bool second) {
    const LabelRecord& b = s.b;
    s.setup(1560, 8640, 10);
    s.at(2, QStringLiteral("State of Montana )"));
    s.step(240);
    s.at(2, QStringLiteral("County of Quorran ) ss."));
    s.step(240);
    // "41" shows the book and the page range, "42" only the date and the filing fee; both write
    // the recording date with LongDate.
    if (!second) {
        s.at(2, "Filed for record " + LongDate(b.recdate) + " at " + s.time() + " in Book " + b.book + " on");
        s.step(240);
        s.at(2, "Pages " + NumText(s.firstPage()) + " - " + NumText(s.lastPage()) + "  Fee paid $ " + b.fees);
    } else {
        s.at(2, "Filed " + LongDate(b.recdate) + " A.D.");
        s.step(240);
        s.at(2, "At " + s.time() + "  Filing Fee Paid $ " + b.fees);
    }
    s.step(240);
    s.at(2, U(20) + " County Recorder, By " + U(11) + " Deputy");
    s.end();
}

using Layout = std::function<void(Pen&)>;

const QList<std::pair<QString, Layout>>& layouts() {
    // Built once on first use; its order is the order of BuiltInCodes, and a code is found only by
    // exact, case-sensitive match.
    static const QList<std::pair<QString, Layout>> all = {
        {"1", [](Pen& s) { layout1or19(s, false); }},
        {"2",
         [](Pen& s) {
             s.setup(720, 10080, 12, kCourier);
             // Single copy: the page item reads "PG" with page 1 and the page count, followed by a
             // blank line.
             lineLabel(s, {false, {3, 12, 25, 37, 47, 58}, "PG", true, 0});
         }},
        {"3",
         [](Pen& s) {
             s.setup(720, 11520, 12, kCourier);
             lineLabel(s, {true, {3, 12, 26, 38, 48, 60}, "PG ", false, 0});
         }},
        {"4",
         [](Pen& s) {
             s.p.setCurrentY(0);
             lineLabel(s, {true, {3, 12, 25, 37, 47, 58}, "PG", true, 240});
         }},
        {"5",
         [](Pen& s) {
             s.p.setPaper(11232, 720);
             lineLabel(s, {true, {3, 12, 26, 38, 48, 60}, "PG ", false, 0});
         }},
        {"6",
         [](Pen& s) {
             s.font(12, kCourier);
             lineLabel(s, {true, {3, 12, 28, 40, 50, 65}, "PG ", false, 0});
         }},
        {"7",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             s.font(12, kCourier);
             s.p.print({Tab{3}, b.docid + "  B-" + b.book + " P-" + b.page + "  " + b.recdate + "  " + s.time() + "  " +
                                    b.pagecount + " Pages" + "  Fee $ " + b.fees});
             s.p.print({Tab{3}, b.clerk + ", " + b.county + " CLERK" + "  By " + U(22) + " Deputy"});
             s.end();
         }},
        {"9",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             fiveLine(s, 10, 2, 14, 240,
                      fee(b) + "  " + b.pagecount + " Pages" + "  Book " + b.book + " Page  " + b.page);
         }},
        {"10", [](Pen& s) { layout10or11(s, QStringLiteral("Recorded ")); }},
        {"11", [](Pen& s) { layout10or11(s, QStringLiteral("Filed ")); }},
        {"12",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             // The county box is compared trimmed and exactly; one county gets its own clerk
             // wording.
             const bool tamsley = b.county.trimmed() == QLatin1String("TAMSLEY COUNTY");
             rollStamp(s, b.docid + "    Roll - " + b.book + "  Page - " + b.page,
                       tamsley ? b.clerk + ", Cty Tamsley" + " Clerk and Recorder"
                               : b.clerk + ", " + b.county + " Clerk and Recorder");
         }},
        {"12pg",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             const int n = s.pages();
             // One roll stamp per page, numbered from firstPage: page 12 with three pages gives
             // 12, 13 and 14.
             for (int i = 0; i < n; ++i)
                 rollStamp(s, b.docid + "    Roll - " + b.book + "  Page - " + NumText(s.firstPage() + i),
                           b.clerk + ", " + b.county + " Clerk and Recorder");
         }},
        {"13",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             fiveLine(s, 15, 3, 15, 360, bkPg(b) + b.page);
         }},
        {"13pg",
         [](Pen& s) {
             const int n = s.pages();
             for (int k = 0; k < n; ++k)
                 stamp(s, {13, 3, 15, "Recorded ", clkRcdr(26)}, bkPg(s.b) + NumText(s.firstPage() + k));
         }},
        {"14", [](Pen& s) { stamp(s, {15, 2, 14, "Filed ", clkRcdr(26)}, bkPg(s.b) + s.b.page); }},
        {"14pg",
         [](Pen& s) {
             // The page box read as a number as a whole; without one line 1
             // counts from 0 as the other page stamps do.
             bool ok = false;
             // Example: page "12" gives 12, 13, 14 over three pages; "12A" fails to parse and
             // gives 0, 1, 2.
             const double q = s.b.page.trimmed().toDouble(&ok);
             const int n = s.pages();
             for (int k = 0; k < n; ++k)
                 stamp(s, {13, 3, 14, "Filed ", clkRcdr(26)}, bkPg(s.b) + NumText((ok ? q : 0) + k));
         }},
        {"14-1",
         [](Pen& s) {
             const double p = s.firstPage();
             // A first page of 0 leaves the page after "Pg" blank.
             stamp(s, {13, 3, 14, "Recorded ", clkRcdr(9)},
                   fee(s.b) + " " + " Roll " + s.b.book + "         Pg " + (p == 0 ? QString() : NumText(p)));
         }},
        {"14-2",
         [](Pen& s) { stamp(s, {13, 3, 0, "Filed ", clkRcdr(9), 3}, fee(s.b) + "   " + U(19)); }},
        {"15",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             rollStamp(s, b.docid + "    Book - " + b.book + "  Page - " + b.page,
                       b.clerk + ", " + b.county + " Register of Deeds");
         }},
        {"16pg",
         [](Pen& s) {
             // k counts from 1, so page k prints firstPage + k − 1; only the first stamp has the
             // clerk and return-to lines.
             pageStamps(s, {13, 3, 15, "Recorded ", clkRcdr(26)},
                        [&](int k) { return bkPg(s.b) + NumText(s.firstPage() + k - 1); });
         }},
        {"17pg",
         [](Pen& s) {
             pageStamps(s, {13, 3, 14, "Filed ", clkRcdr(26)},
                        [&](int k) { return bkPg(s.b) + NumText(s.firstPage() + k - 1); });
         }},
        {"18pg",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             const int n = s.pages();
             // The first label shows the range firstPage to firstPage + n − 1 and alone carries
             // the clerk, fee and return-to lines; later labels show their own page.
             const QString head = b.docid + " " + " Bk " + b.book + " Pg ";
             for (int k = 1; k <= n; ++k) {
                 s.setup(1560, 8640, 13);
                 s.at(3, k == 1 ? head + NumText(s.firstPage()) + "-" + NumText(s.firstPage() + n - 1)
                                : head + NumText(s.firstPage() + k - 1));
                 s.p.setCurrentX(0);
                 s.font(10);
                 s.p.setCurrentY(s.p.currentY() + 360);
                 s.at(3, b.county + " " + "Recorded " + b.recdate + " At " + s.time());
                 if (k == 1) {
                     s.step(240);
                     s.at(3, b.clerk + ", " + clkRcdr(26));
                     s.step(240);
                     s.at(3, "Fee: $ " + b.fees + " Return to: " + s.name());
                     s.step(240);
                     s.at(3, s.add(1) + "   " + s.add(2));
                 }
                 s.end();
             }
         }},
        {"19", [](Pen& s) { layout1or19(s, true); }},
        {"20pg",
         [](Pen& s) { pageStamps(s, {13, 3, 15, "Recorded ", clkRcdr(26)}, [&](int) { return fee(s.b); }); }},
        {"31",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             // The second line names the document, book and page, followed by 17 underscores.
             sevenths(s, certifyLines(s, b.docid + "     Book " + b.book + " Page " + b.page + " " + U(17)));
         }},
        {"32",
         [](Pen& s) {
             // Fixed text and blanks only; the record is not read.
             sevenths(s, {{21, QStringLiteral("CERTIFIED COPY")},
                          {3, QStringLiteral("I HEREBY CERTIFY THAT THIS IS A TRUE AND CORRECT")},
                          {3, QStringLiteral("REPRODUCTION OF INFORMATION APPEARING ON A RECORD")},
                          {3, "FILED IN THE REGISTER OF DEEDS OFFICE " + U(15)},
                          {3, "COUNTY, " + U(11) + ", SOUTH DAKOTA DATE ISSUED " + U(6)},
                          {3, U(17) + ", REGISTER OF DEEDS"}});
         }},
        {"33", [](Pen& s) { layout33(s); }},
        {"34",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             // The second line adds the last page and, when the file number is a non-zero number,
             // its FileNo suffix.
             sevenths(s, certifyLines(s, b.docid + "     Book " + b.book + " Page " + b.page + " -" +
                                             NumText(s.lastPage()) + fileNoSuffix(b.fileno)));
         }},
        {"36",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             sevenths(s, {{21, "CERTIFIED COPY     DATE ISSUED " + U(9)},
                          {3, QStringLiteral("I HEREBY CERTIFY THAT THIS IS A TRUE AND CORRECT")},
                          {3, QStringLiteral("REPRODUCTION OF INFORMATION APPEARING ON A RECORD")},
                          {3, "FILED IN THE REGISTER OF DEEDS OFFICE " + b.county + ", SD"},
                          {3, b.clerk + ", " + " Register of Deeds " + U(19)},
                          {3, "By " + U(22) + ", Deputy"}});
         }},
        {"110", [](Pen& s) { layout110(s); }},
        {"111",
         [](Pen& s) {
             const LabelRecord& b = s.b;
             narrowStamp(s, "Document # " + b.docid + "  Book " + b.book + "  Page  " + NumText(s.firstPage()) + "-" +
                                NumText(s.lastPage()),
                         QStringLiteral("Filed at "));
         }},
        {"112", [](Pen& s) { layout112(s); }},
        {"113",
         [](Pen& s) {
             // Document and file numbers only, with no page range.
             narrowStamp(s, "Document # " + s.b.docid + "  File # " + s.b.fileno, QStringLiteral("Filed at "));
         }},
        {"12b", [](Pen& s) { layout12b(s); }},
        {"41", [](Pen& s) { layout41or42(s, false); }},
        {"42", [](Pen& s) { layout41or42(s, true); }},
    };
    return all;
}

}  // namespace

const QStringList& BuiltInCodes() {
    static const QStringList codes = [] {
        QStringList c;
        // Computed once from the table, in the table's order.
        for (const auto& l : layouts()) c << l.first;
        return c;
    }();
    return codes;
}

bool PrintBuiltInLabel(const QString& code, const LabelContext& c, DirectPrinter& p) {
    for (const auto& [name, layout] : layouts()) {
        // The first exact match runs; true means the code exists, whatever the layout printed, and
        // false leaves the code to the caller.
        if (name != code) continue;
        Pen s(p, c);
        layout(s);
        return true;
    }
    return false;
}

}  // namespace orv::labels
