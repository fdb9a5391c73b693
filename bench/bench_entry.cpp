// bench_entry [--dir DIR] [--sizes 100000,1000000] [--loads N] [--saves N]
//
// Times, on synthetic counties of each size (made in DIR when missing):
//
// the engine, with no window:
//   load   loading a document by number with everything the entry window
//          shows: the document, customer, parties, relations, location rows
//          and classes (LoadDocument);
//   save   a new document's save with all its writes, committed
//          (SaveDocument: last number, document row, party stamping, classes);
// and the floor of each: the same rows read (in one read transaction, as the
// program reads them) or written with plain prepared SQL and no program logic;
//
// the entry window MTFORM1, made offscreen and driven through its controls
// as the clerk drives it, timing what the clerk waits for:
//   window load   the Tab out of the number box with a number typed in,
//                 until every box and grid shows the document (pending
//                 events processed, the window painted); split into the
//                 handler (until the Tab returns: the load itself) and the
//                 repaint (the events it left pending), beside a repaint of
//                 the whole window for comparison; after each, the
//                 engine's load of another document on a connection of
//                 its own, timed amid the window's work;
//   window save   Save (the save command) on a document begun with Add,
//                 a date, an instrument and party rows typed into the
//                 grids, until the command returns with the save committed.
// The window load is set against the engine's load floor; the window save
// against floor saves taken in turn with it on the window's connection,
// since a commit's cost depends on the disk at the moment.
//
// Prints the median and the 95th percentile of every figure, the ratios to
// the floors, the growth from the smallest size to the largest and the goals
// at the largest. Every load and save is checked afterwards, outside the
// timing, against the database; a failed check or any message box ends the
// run with an error.
//
// Exits with status 3, saying so, when at any size the window's load
// handler takes more than 3 times the engine's load timed amid the
// window's loads: a change that slows the window shows at once.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "BenchRun.h"
#include "CountyGenerator.h"
#include "core/Startup.h"
#include "entry/DocumentStore.h"
#include "entry/Numbering.h"
#include "platform/Database.h"

using namespace orv;

namespace {

// A check of the benchmark itself that failed: what it measured is not
// what it meant to measure.
struct BenchError : std::runtime_error {
    explicit BenchError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// An error thrown out of an event handler is reported and counted; it never
// unwinds through Qt.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;
    int errors = 0;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DbError& e) {
            report(e.description());
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        }
        return true;
    }

private:
    void report(const QString& what) {
        ++errors;
        std::fprintf(stderr, "bench: error in an event handler: %s\n", qPrintable(what));
    }
};

// The times of one figure, in milliseconds.
struct Times {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double median() const {
        if (ms.empty()) return 0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    // Nearest rank: the smallest time that at least 95 % of the times reach.
    double p95() const {
        if (ms.empty()) return 0;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const size_t rank = size_t(std::ceil(0.95 * double(v.size())));
        return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
    }
};

double elapsedMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

struct Query {
    QSqlQuery q;
    Query(const QSqlDatabase& db, const char* sql) : q(db) {
        q.setForwardOnly(true);
        if (!q.prepare(QLatin1String(sql))) throw DbError(-1, q.lastError().text());
    }
    // Runs and reads every value of every row; returns the rows read.
    int read(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        if (!q.exec()) throw DbError(-1, q.lastError().text());
        int rows = 0;
        while (q.next()) {
            const int n = q.record().count();
            for (int i = 0; i < n; ++i) (void)q.value(i);
            ++rows;
        }
        q.finish();
        return rows;
    }
    void run(const QVariantList& params) {
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params[i]);
        if (!q.exec()) throw DbError(-1, q.lastError().text());
        q.finish();
    }
};

DocumentRecord typedRecord(const QString& number) {
    DocumentRecord r;
    r.rNumber = number;
    r.docDate = QStringLiteral("12/01/2026");
    r.recDate = QStringLiteral("12/13/2026");
    r.recTime = QStringLiteral("10:42 AM");
    r.type = QStringLiteral("WD");
    r.pages = QStringLiteral("3");
    r.rBook = QStringLiteral("812");
    r.rPage = QStringLiteral("0441");
    r.charges = {QStringLiteral("20.00"), QStringLiteral("1.00"), {}, {}, {}, {}, {}, {}, {}, {}};
    r.paid = QStringLiteral("21.00");
    r.receivedFrom = QStringLiteral("PRAIRIE ABSTRACT & TITLE");
    r.custId = QStringLiteral("2");
    r.custName = QStringLiteral("PRAIRIE ABSTRACT & TITLE");
    r.custAdd1 = QStringLiteral("14 MAIN ST");
    r.custAdd2 = QStringLiteral("MARLOW ND 58401");
    r.notes = QStringLiteral("Benchmark document");
    r.consider = QStringLiteral("185000");
    r.classIds = {1};
    return r;
}

// The party rows of a new document as the grids write them: two grantors
// and a grantee.
void EnterParties(Database& db, const QString& n) {
    db.exec(QStringLiteral("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, 'HALVORSON ERIK', 'GRANTOR', 1)"), {n});
    db.exec(QStringLiteral("INSERT INTO grantor (RNumber, Name, Kind, Sort) VALUES (?, 'HALVORSON INGRID', 'GRANTOR', 2)"), {n});
    db.exec(QStringLiteral("INSERT INTO grantee (RNumber, Name, Kind, Sort) VALUES (?, 'BAKKEN NILS', 'GRANTEE', 1)"), {n});
}

// The floor of a save: the writes of a new document's save with plain
// prepared SQL, committed: the last number, the document row, the stamping
// of its party rows, its classes.
struct FloorSave {
    Query begin, last, doc, grantor, grantee, clsDel, clsIns, commit;
    qint64 lastRowId;
    FloorSave(Database& db, qint64 lastRecordRowId)
        : begin(db.handle(), "BEGIN IMMEDIATE"),
          last(db.handle(), "UPDATE options SET OptAmt = ? WHERE rowid = ?"),
          doc(db.handle(),
              "INSERT INTO document (RNumber, Date, Type, DocCreator, \"Group\", Department, RecDate, Time, Pages, "
              "Paid, Charge1, Charge2, Charge3, Charge4, Charge5, Charge6, Charge7, Charge8, Charge9, Charge10, "
              "ReceivedFrom, CustID, exempt, Charged, ReturnTo, Add1, Add2, Add3, Notes, UCCDesc, Consider, "
              "frombook, frompage, fromnumber, RBook, RPage, FileNo, ReleasedBy) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          grantor(db.handle(), "UPDATE grantor SET RecDate = ?, Type = ?, RBook = ?, RPage = ? WHERE RNumber = ?"),
          grantee(db.handle(), "UPDATE grantee SET RecDate = ?, Type = ?, RBook = ?, RPage = ? WHERE RNumber = ?"),
          clsDel(db.handle(), "DELETE FROM DocumentClasses WHERE RNumber = ?"),
          clsIns(db.handle(), "INSERT INTO DocumentClasses (ClassID, RNumber) VALUES (?, ?)"),
          commit(db.handle(), "COMMIT"),
          lastRowId(lastRecordRowId) {}
    void save(const QString& n) {
        begin.run({});
        last.run({n, lastRowId});
        doc.run({n, "2026-12-01", "WD", "clerk", "DEEDS", "RECORDER", "2026-12-13", "10:42:00", 3, 210000, 200000,
                 10000, 0, 0, 0, 0, 0, 0, 0, 0, "PRAIRIE ABSTRACT & TITLE", 2, 0, 0, "PRAIRIE ABSTRACT & TITLE",
                 "14 MAIN ST", "MARLOW ND 58401", "", "Benchmark document", "", 1850000000LL, "", "", QVariant(),
                 "812", "0441", " ", ""});
        grantor.run({"2026-12-13", "WD", "812", "0441", n});
        grantee.run({"2026-12-13", "WD", "812", "0441", n});
        clsDel.run({n});
        clsIns.run({1, n});
        commit.run({});
    }
};

struct Figures {
    int size = 0;
    Times load, loadFloor, save, saveFloor;   // the engine and its floors
    // The entry window: the load until the document shows, and of it the
    // load's own handling (until the Tab returns) and the rest (the
    // events it left pending: layouts and the repaint); the save, and the
    // floor saves taken in turn with it on the window's connection.
    // The repaint of the whole window, for comparison.
    Times windowLoad, windowLoadHandler, windowLoadRest, windowRepaint, windowSave, windowSaveFloor;
    // The engine's load timed between the window's loads, on a connection
    // of its own: the guard's measure (see main).
    Times loadAmid;
};

// ---------------------------------------------------------------- the engine

void measureEngine(const QString& dir, int loads, int saves, Figures& f) {
    Database db;
    db.open(dir + '/' + kMainFile);
    const QSqlDatabase h = db.handle();
    QRandomGenerator r(7);
    std::vector<QString> numbers;
    for (int i = 0; i < loads; ++i) numbers.push_back(bench::NumberOf(1 + r.bounded(f.size)));

    // Loads: a warm-up pass, then the program and the floor alternately on
    // the same numbers.
    Query qDoc(h, "SELECT * FROM document WHERE RNumber = ?");
    Query qCust(h, "SELECT * FROM address WHERE CustID = ?");
    Query qGrantor(h, "SELECT rowid, * FROM grantor WHERE RNumber = ? ORDER BY Sort");
    Query qGrantee(h, "SELECT rowid, * FROM grantee WHERE RNumber = ? ORDER BY Sort");
    Query qRel(h, "SELECT rowid, * FROM relateto WHERE RNumber = ? ORDER BY RelateToNumber");
    Query qLoc(h, "SELECT rowid, * FROM location WHERE RNumber = ? ORDER BY Sort");
    Query qCls(h, "SELECT Classes.ClassID, ClassName FROM Classes INNER JOIN DocumentClasses ON "
                  "DocumentClasses.ClassID = Classes.ClassID WHERE DocumentClasses.RNumber = ? ORDER BY ClassName");
    Query qBegin(h, "BEGIN"), qEnd(h, "COMMIT");
    // As the program reads them: in one read transaction.
    auto floorLoad = [&](const QString& n) {
        qBegin.run({});
        qDoc.q.bindValue(0, n);
        qDoc.q.exec();
        QVariant cust;
        if (qDoc.q.next()) {
            const int c = qDoc.q.record().count();
            for (int i = 0; i < c; ++i) (void)qDoc.q.value(i);
            cust = qDoc.q.value(QStringLiteral("CustID"));
        }
        qDoc.q.finish();
        qCust.read({cust.isNull() ? 0 : cust.toLongLong()});
        qGrantor.read({n});
        qGrantee.read({n});
        qRel.read({n});
        qLoc.read({n});
        qCls.read({n});
        qEnd.run({});
    };
    for (int i = 0; i < std::min(loads, 300); ++i) {
        LoadDocument(db, numbers[i], false);
        floorLoad(numbers[i]);
    }
    QElapsedTimer t;
    for (const QString& n : numbers) {
        t.start();
        const LoadResult l = LoadDocument(db, n, false);
        f.load.add(elapsedMs(t));
        if (l.status != LoadResult::Status::Loaded) throw BenchError(QStringLiteral("not loaded: ") + n);
        t.start();
        floorLoad(n);
        f.loadFloor.add(elapsedMs(t));
    }

    // Saves: new numbers after the last; the party rows are entered (as
    // the grids write them) before each save, outside the timing. Program
    // and floor take turns, each advancing the last number in sequence.
    const LastRecordRow last = FindLastRecord(db, QStringLiteral("RECORDER"));
    int next = int(last.amount.toInt()) + 1;
    FloorSave floor(db, last.rowId);
    SaveOptions opt;
    opt.userName = QStringLiteral("clerk");
    opt.department = QStringLiteral("RECORDER");
    opt.confirmOutOfSequence = [](const QString&) {
        std::fprintf(stderr, "unexpected out-of-sequence question\n");
        return false;
    };
    const int warmUp = std::max(5, saves / 10);
    for (int i = -warmUp; i < saves; ++i) {
        const QString a = bench::NumberOf(next++), b = bench::NumberOf(next++);
        EnterParties(db, a);
        EnterParties(db, b);
        DocumentRecord rec = typedRecord(a);
        t.start();
        const SaveResult s = SaveDocument(db, rec, SaveMode::New, opt);
        if (i >= 0) f.save.add(elapsedMs(t));
        if (!s.saved()) throw BenchError(QStringLiteral("not saved: ") + s.notice.text);
        t.start();
        floor.save(b);
        if (i >= 0) f.saveFloor.add(elapsedMs(t));
    }
}

// ---------------------------------------------------------------- the entry window

template <class T> T* control(QWidget* window, const char* name) {
    T* c = window->findChild<T*>(QLatin1String(name));
    if (!c) throw BenchError(QStringLiteral("the entry window has no control %1").arg(QLatin1String(name)));
    return c;
}

// Lets the window finish what the last step started: posted events (the
// grids' layouts) and the repaint of what changed.
void settle() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Types into a box as the clerk does: over what it holds.
void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The rows a grid shows for `rows` rows of its source: one more while the
// grid offers its line for a new row.
int gridRowsFor(QTableView* grid, int rows) { return rows + (grid->property("AllowAddNew").toBool() ? 1 : 0); }

// Writes a row through a grid as the grid writes a name typed into its
// line for a new row and committed with Enter.
void writeGridRow(QTableView* grid, const QString& column, const QString& value) {
    QAbstractItemModel* m = grid->model();
    int c = -1;
    for (int i = 0; i < m->columnCount() && c < 0; ++i)
        if (m->headerData(i, Qt::Horizontal).toString().compare(column, Qt::CaseInsensitive) == 0) c = i;
    if (c < 0) throw BenchError(grid->objectName() + QStringLiteral(" shows no column ") + column);
    const QModelIndex index = m->index(m->rowCount() - 1, c);
    if (!(m->flags(index) & Qt::ItemIsEditable))
        throw BenchError(grid->objectName() + QStringLiteral(" offers no line for a new row"));
    if (!m->setData(index, value, Qt::EditRole))
        throw BenchError(grid->objectName() + QStringLiteral(" refused the row ") + value);
}

void measureWindow(const QString& dir, int loads, int saves, Figures& f) {
    bench::BenchRun run(dir);
    QWidget* w = run.entryWindow();
    auto* number = control<QLineEdit>(w, "TextRNumber");
    auto* book = control<QLineEdit>(w, "RBook");
    auto* page = control<QLineEdit>(w, "RPage");
    auto* date = control<QLineEdit>(w, "TextDate");
    auto* type = control<QComboBox>(w, "ListType");
    auto* grantors = control<QTableView>(w, "DbGridGrantor");
    auto* grantees = control<QTableView>(w, "DBGridGrantee");
    auto* relations = control<QTableView>(w, "GridRelate");
    auto* locations = control<QTableView>(w, "DBGrid1");
    auto* add = control<QAction>(w, "MenuNew");
    auto* save = control<QAction>(w, "MenuSaveAdd");
    if (!type->lineEdit()) throw BenchError(QStringLiteral("the instrument box takes no typing"));
    Database& db = run.ctx().cnData;
    auto count = [&](const char* table, const QString& n) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber = ?").arg(QLatin1String(table)), {n})
            .toInt();
    };
    // The locked state ("&Unlock") that a loaded or saved document is in.
    const QString locked = QStringLiteral("&Unlock");

    // Every box and grid shows document n.
    auto checkShown = [&](const QString& n) {
        const Row doc = db.first(QStringLiteral("SELECT RBook, RPage FROM document WHERE RNumber = ?"), {n});
        if (doc.isEmpty()) throw BenchError(QStringLiteral("no document ") + n);
        auto expect = [&](bool ok, const QString& what) {
            if (!ok) throw BenchError(QStringLiteral("after loading %1: %2").arg(n, what));
        };
        expect(number->text().trimmed() == n, QStringLiteral("the number box reads ") + number->text());
        expect(save->text() == locked, QStringLiteral("the save command reads ") + save->text());
        expect(book->text() == text(doc, QStringLiteral("RBook")),
               QStringLiteral("the book box reads %1, the document %2").arg(book->text(), text(doc, QStringLiteral("RBook"))));
        expect(page->text() == text(doc, QStringLiteral("RPage")),
               QStringLiteral("the page box reads %1, the document %2").arg(page->text(), text(doc, QStringLiteral("RPage"))));
        for (auto [grid, table] : {std::pair{grantors, "grantor"}, {grantees, "grantee"}, {relations, "relateto"},
                                   {locations, "location"}}) {
            const int rows = count(table, n);
            expect(grid->model()->rowCount() == gridRowsFor(grid, rows),
                   QStringLiteral("%1 shows %2 rows for %3 %4 rows")
                       .arg(grid->objectName())
                       .arg(grid->model()->rowCount())
                       .arg(rows)
                       .arg(QLatin1String(table)));
        }
    };

    // ---- loads: a number typed in, then Tab, as the clerk leaves the box.
    QRandomGenerator r(11), rAmid(13);
    Database engine;
    engine.open(dir + '/' + kMainFile);
    const int loadWarmUp = std::clamp(loads / 10, 5, 50);
    QElapsedTimer t;
    for (int i = -loadWarmUp; i < loads; ++i) {
        const QString n = bench::NumberOf(1 + r.bounded(f.size));
        number->setFocus();
        settle();
        if (QApplication::focusWidget() != number) throw BenchError(QStringLiteral("the number box takes no focus"));
        typeInto(number, n);
        settle();   // the typed digits are on the screen before the Tab
        t.start();
        QTest::keyClick(number, Qt::Key_Tab);
        const double handled = elapsedMs(t);
        settle();
        const double shown = elapsedMs(t);
        if (QApplication::focusWidget() == number) throw BenchError(QStringLiteral("Tab did not leave the number box"));
        checkShown(n);
        // The engine's load of another document, as it runs amid the
        // window's work rather than in a loop of loads alone.
        const QString other = bench::NumberOf(1 + rAmid.bounded(f.size));
        t.start();
        const LoadResult amid = LoadDocument(engine, other, false);
        if (i >= 0) f.loadAmid.add(elapsedMs(t));
        if (amid.status != LoadResult::Status::Loaded) throw BenchError(QStringLiteral("not loaded: ") + other);
        if (i >= 0) {
            f.windowLoad.add(shown);
            f.windowLoadHandler.add(handled);
            f.windowLoadRest.add(shown - handled);
        }
    }

    // For comparison with the load's repaint: a repaint of the whole
    // window as it shows the last document, nothing else changed.
    for (int i = 0; i < std::clamp(loads / 10, 10, 100); ++i) {
        settle();
        t.start();
        w->repaint();
        f.windowRepaint.add(elapsedMs(t));
    }

    // ---- saves: Add, a date, an instrument, three names in the grids;
    // then Save. A floor save of the next number follows each, on the
    // window's connection, so that both meet the disk in the same state.
    FloorSave floor(db, FindLastRecord(db, QStringLiteral("RECORDER")).rowId);
    const int saveWarmUp = std::max(5, saves / 10);
    for (int i = -saveWarmUp; i < saves; ++i) {
        if (!add->isEnabled()) throw BenchError(QStringLiteral("Add is disabled"));
        add->trigger();
        settle();
        if (save->text() != QStringLiteral("&Save"))
            throw BenchError(QStringLiteral("after Add the save command reads ") + save->text());
        const QString n = number->text().trimmed();
        if (n.isEmpty()) throw BenchError(QStringLiteral("Add proposed no number"));
        typeInto(date, QStringLiteral("12/01/2026"));
        typeInto(type->lineEdit(), QStringLiteral("WD"));
        writeGridRow(grantors, QStringLiteral("Name"), QStringLiteral("HALVORSON ERIK"));
        writeGridRow(grantors, QStringLiteral("Name"), QStringLiteral("HALVORSON INGRID"));
        writeGridRow(grantees, QStringLiteral("Name"), QStringLiteral("BAKKEN NILS"));
        settle();
        if (!save->isEnabled()) throw BenchError(QStringLiteral("the save command is disabled"));
        t.start();
        save->trigger();
        const double ms = elapsedMs(t);
        settle();
        if (count("document", n) != 1) throw BenchError(QStringLiteral("Save wrote no document ") + n);
        if (save->text() != locked)
            throw BenchError(QStringLiteral("after saving %1 the save command reads %2").arg(n, save->text()));
        if (count("grantor", n) != 2 || count("grantee", n) != 1)
            throw BenchError(QStringLiteral("the party rows of %1 are not as the grids wrote them").arg(n));
        if (i >= 0) f.windowSave.add(ms);

        const QString b = bench::NumberOf(n.toInt() + 1, int(n.size()));
        EnterParties(db, b);
        t.start();
        floor.save(b);
        if (i >= 0) f.windowSaveFloor.add(elapsedMs(t));
        if (count("document", b) != 1) throw BenchError(QStringLiteral("the floor wrote no document ") + b);
    }

    if (run.dialogs().count() > 0)
        throw BenchError(QStringLiteral("%1 message boxes or dialogs came up").arg(run.dialogs().count()));
}

// ---------------------------------------------------------------- report

void printRow(int size, const char* figure, const Times& t, const Times* floor) {
    std::printf("%-10d %-12s %10.3f %10.3f", size, figure, t.median(), t.p95());
    if (floor)
        std::printf(" %10.3f %10.3f %8.2f %8.2f\n", floor->median(), floor->p95(), t.median() / floor->median(),
                    t.p95() / floor->p95());
    else
        std::printf("\n");
}

void printGrowth(const char* figure, const Times& small, const Times& large) {
    std::printf("  %-12s median %6.2fx   p95 %6.2fx\n", figure, large.median() / small.median(),
                large.p95() / small.p95());
}

void printGoal(const char* goal, const QString& figure, bool met) {
    std::printf("  %-52s %-34s %s\n", goal, qPrintable(figure), met ? "met" : "NOT met");
}

}  // namespace

// The offscreen platform's note that it cannot pass on size hints comes with
// every layout change; it says nothing about the window and is dropped.
QtMessageHandler g_defaultHandler = nullptr;
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (g_defaultHandler) g_defaultHandler(type, context, message);
}

int main(int argc, char** argv) {
    // The entry window is made offscreen: no display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(messageHandler);
    BenchApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Halvern Inc"));
    QApplication::setApplicationName(QStringLiteral("Orvandel bench"));
    const bench::BenchArgs arg;
    const QString dir = QDir(arg("--dir", QDir::currentPath() + QStringLiteral("/bench-data"))).absolutePath();
    QList<int> sizes;
    for (const QString& s : arg("--sizes", QStringLiteral("100000,1000000")).split(',')) sizes << s.toInt();
    const int loads = arg("--loads", QStringLiteral("2000")).toInt();
    const int saves = arg("--saves", QStringLiteral("200")).toInt();
    QList<Figures> all;
    std::printf("load before: %s\n", qPrintable(bench::machineLoad()));
    try {
        for (int size : sizes) {
            const QString county = dir + QStringLiteral("/county-%1").arg(size);
            if (!QFileInfo::exists(county + '/' + kMainFile)) {
                QElapsedTimer g;
                g.start();
                QDir().mkpath(dir);
                bench::GenerateCounty(county, size);
                std::printf("generated %d documents in %.1f s\n", size, g.elapsed() / 1000.0);
                std::fflush(stdout);
            }
            Figures f;
            f.size = size;
            QElapsedTimer phase;
            phase.start();
            measureEngine(county, loads, saves, f);
            std::printf("%d documents: engine measured in %.1f s\n", size, phase.elapsed() / 1000.0);
            std::fflush(stdout);
            phase.start();
            measureWindow(county, loads, saves, f);
            std::printf("%d documents: entry window measured in %.1f s\n", size, phase.elapsed() / 1000.0);
            std::fflush(stdout);
            all << f;
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "bench_entry: %s\n", qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_entry: %s\n", e.what());
        return 1;
    }
    if (app.errors > 0) {
        std::fprintf(stderr, "bench_entry: %d errors in event handlers\n", app.errors);
        return 1;
    }

    std::printf("\n%d loads and %d saves per size; times in ms; ratios are to the floor (median, p95)\n", loads,
                saves);
    std::printf("%-10s %-12s %10s %10s %10s %10s %8s %8s\n", "documents", "figure", "median", "p95", "floor med",
                "floor p95", "x med", "x p95");
    for (const Figures& f : all) {
        printRow(f.size, "load floor", f.loadFloor, nullptr);
        printRow(f.size, "engine load", f.load, &f.loadFloor);
        printRow(f.size, " amid window", f.loadAmid, &f.loadFloor);
        printRow(f.size, "window load", f.windowLoad, &f.loadFloor);
        printRow(f.size, " handler", f.windowLoadHandler, &f.loadFloor);
        printRow(f.size, " repaint", f.windowLoadRest, nullptr);
        printRow(f.size, "all repaint", f.windowRepaint, nullptr);
        printRow(f.size, "save floor", f.saveFloor, nullptr);
        printRow(f.size, "engine save", f.save, &f.saveFloor);
        printRow(f.size, "w.save floor", f.windowSaveFloor, nullptr);
        printRow(f.size, "window save", f.windowSave, &f.windowSaveFloor);
    }
    if (all.size() >= 2) {
        const Figures& s = all.first();
        const Figures& l = all.last();
        std::printf("\ngrowth from %d to %d documents:\n", s.size, l.size);
        printGrowth("load floor", s.loadFloor, l.loadFloor);
        printGrowth("engine load", s.load, l.load);
        printGrowth("window load", s.windowLoad, l.windowLoad);
        printGrowth(" handler", s.windowLoadHandler, l.windowLoadHandler);
        printGrowth(" repaint", s.windowLoadRest, l.windowLoadRest);
        printGrowth("save floor", s.saveFloor, l.saveFloor);
        printGrowth("engine save", s.save, l.save);
        printGrowth("w.save floor", s.windowSaveFloor, l.windowSaveFloor);
        printGrowth("window save", s.windowSave, l.windowSave);

        std::printf("\ngoals at %d documents (medians):\n", l.size);
        printGoal("window load handler at most 1 ms",
                  QStringLiteral("%1 ms (p95 %2 ms)")
                      .arg(l.windowLoadHandler.median(), 0, 'f', 3)
                      .arg(l.windowLoadHandler.p95(), 0, 'f', 3),
                  l.windowLoadHandler.median() <= 1.0);
        printGoal("window load until painted at most 3 ms",
                  QStringLiteral("%1 ms (p95 %2 ms)").arg(l.windowLoad.median(), 0, 'f', 3).arg(l.windowLoad.p95(), 0, 'f', 3),
                  l.windowLoad.median() <= 3.0);
        const double saveRatio = l.windowSave.median() / l.windowSaveFloor.median();
        printGoal("window save at most 2x its floor", QStringLiteral("%1x").arg(saveRatio, 0, 'f', 2), saveRatio <= 2.0);
        const double loadGrowth = l.windowLoad.median() / s.windowLoad.median();
        const double saveGrowth = l.windowSave.median() / s.windowSave.median();
        printGoal(qPrintable(QStringLiteral("window load at %1 at most 1.5x at %2").arg(l.size).arg(s.size)),
                  QStringLiteral("%1x").arg(loadGrowth, 0, 'f', 2), loadGrowth <= 1.5);
        printGoal(qPrintable(QStringLiteral("window save at %1 at most 1.5x at %2").arg(l.size).arg(s.size)),
                  QStringLiteral("%1x").arg(saveGrowth, 0, 'f', 2), saveGrowth <= 1.5);
    }

    // The guard: the window's own handling of a load stays within 3 times
    // the engine's load of the same run. The engine's load it is set
    // against is the one timed between the window's loads: taken in turn
    // with them, both meet the machine in the same state, a slow spell
    // included, and the engine runs after the window's painting, as the
    // handler's own load does, not in a loop of loads alone that keeps its
    // code in the processor's caches. That loop's figure is shown beside it.
    int status = 0;
    std::printf("\nload handler against the engine's load amid the window's loads (at most 3x):\n");
    for (const Figures& f : all) {
        const double ratio = f.windowLoadHandler.median() / std::max(1e-9, f.loadAmid.median());
        const bool over = ratio > 3.0;
        std::printf("  %-10d handler %8.3f ms   engine load %8.3f ms (in a loop %.3f ms)   %6.2fx   %s\n", f.size,
                    f.windowLoadHandler.median(), f.loadAmid.median(), f.load.median(), ratio, over ? "OVER" : "ok");
        if (over) status = 3;
    }
    if (status != 0)
        std::fprintf(stderr, "bench_entry: FAILED: the entry window's load handler takes more than 3 times the "
                             "engine's load; something in the window has become slow\n");
    std::printf("load after: %s\n", qPrintable(bench::machineLoad()));
    return status;
}
