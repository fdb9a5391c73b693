#pragma once
// The older Locate printouts on a small county, driven from the live Locate
// window offscreen: the clerk's boxes are read from the window as the
// commands read them, and what a command leaves is shown on the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <deque>

#include "legacy/GridLinePrintout.h"
#include "legacy/GridWorkRows.h"
#include "legacy/LocatePrintCommand.h"
#include "legacy/LocateWindowValues.h"
#include "locate/FlexGrid.h"
#include "locate/FrmFind2.h"
#include "locate/LocateFixture.h"
#include "support/ReportKit.h"

namespace orv::legacy {

class LocatePrintFixture : public orv::test::LocateFixture {
protected:
    FrmFind2* w = nullptr;

    LocatePrintFixture() {
        run().sUserName = QStringLiteral("clerk");
        run().sCountyName = QStringLiteral("Marlow County");
        t.dialogs().setLenient(true);
        w = run().forms.get<FrmFind2>();
        w->show();
        QApplication::processEvents();
    }

    template <class T> T* ctl(const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
    // Picks a search type as the clerk does (the window readies its boxes).
    void pick(const QString& type) {
        auto* types = ctl<QComboBox>("srchOpt1");
        types->setCurrentIndex(types->findText(type));
        w->srchOpt1_Click();
    }
    // Types into a box of the window.
    void set(const char* box, const QString& text) {
        if (auto* e = w->findChild<QLineEdit*>(QLatin1String(box))) e->setText(text);
        else ctl<QComboBox>(box)->setCurrentText(text);
    }
    QString box(const char* name) {
        if (auto* e = w->findChild<QLineEdit*>(QLatin1String(name))) return e->text();
        return ctl<QComboBox>(name)->currentText();
    }

    // The window's boxes as the print command reads them.
    LocatePrintInput input() {
        LocatePrintInput in;
        in.searchType = box("srchOpt1");
        in.boxes = ReadLocateBoxes(*w, t.clock().now().date());
        in.city = box("Text1");
        in.subdivision = box("Text2");
        in.block = box("block");
        in.lot = box("lot");
        in.lotEnd = box("LotEnd");
        in.twp = box("twp");
        in.rge = box("rge");
        in.sec = box("sec");
        in.tract = box("Tract");
        in.textLegal = box("TextLegal");
        in.nextRecs = box("NextRecs");
        in.county = run().sCountyName;
        in.now = t.clock().now();
        in.printReports = run().reportParams.values();
        return in;
    }

    // Answers to the questions, in order (Yes when none is left).
    std::deque<bool> answers;
    QList<Message> asked;
    QList<report::PageList> previews;
    int closedEarlier = 0;
    QList<bool> pointer;
    LocatePrintView view;

    LocatePrintServices services() {
        LocatePrintServices s;
        s.ask = [this](const Message& m) {
            asked << m;
            if (answers.empty()) return true;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        s.closeEarlier = [this] { ++closedEarlier; };
        s.preview = [this](const report::PageList& pages) { previews << pages; };
        s.hourglass = [this](bool on) { pointer << on; };
        return s;
    }
    // The command on the window's boxes; the view it leaves is kept.
    LocatePrintRun print() { return print(input()); }
    LocatePrintRun print(const LocatePrintInput& in) {
        const LocatePrintRun r = PrintLocateReport(t.db(), in, view, services());
        view = r.view;
        return r;
    }

    // Two documents of township T040N with one description each, found by
    // the window's own Twp Rge search into its result grid.
    void searchTwoDocumentsOfATownship() {
        Transaction tx(t.db());
        for (const char* number : {"000010", "000011"}) {
            doc(number);
            grantor(number, QString("GRANTOR ") + number);
            location(number, {"ORR", "BAY", "001", "00001", "T040N", "R03W", "07", "NW4NW4", "", ""});
        }
        tx.commit();
        pick("Twp Rge");
        set("twp", "T040N");
        w->Command6_Click();
    }

    // The document numbers a printout lists, page by page.
    static QStringList numbers(const report::PageList& pages) {
        QStringList all;
        for (const report::Page& p : pages.pages()) all << orv::test::items(p, QStringLiteral("Field3"));
        return all;
    }
    static QStringList texts(const report::PageList& pages, const QString& source) {
        QStringList all;
        for (const report::Page& p : pages.pages()) all << orv::test::items(p, source);
        return all;
    }

    // GridLegal as the window shows it, and its widths.
    locate::GridText gridText() {
        const FlexGrid* g = ctl<FlexGrid>("GridLegal");
        locate::GridText text;
        for (int r = 0; r < g->rows(); ++r) {
            QStringList line;
            for (int c = 0; c < g->cols(); ++c) line << g->textMatrix(r, c);
            text << line;
        }
        return text;
    }
    QList<int> gridWidths() {
        const FlexGrid* g = ctl<FlexGrid>("GridLegal");
        QList<int> widths;
        for (int c = 0; c < g->cols(); ++c) widths << g->colWidth(c);
        return widths;
    }
    LocateGridInput gridInput() { return {gridText(), gridWidths(), w->font()}; }
    GridPrintoutInput printoutInput() {
        GridPrintoutInput in;
        in.grid = gridText();
        in.gridShown = ctl<FlexGrid>("GridLegal")->isVisible();
        in.searchType = box("srchOpt1");
        in.county = run().sCountyName;
        in.now = t.clock().now();
        in.printReports = run().reportParams.values();
        return in;
    }

    // What the print command left, on the window's own controls.
    void showOnWindow(const LocatePrintView& v) {
        ctl<QGroupBox>("frmFind")->setVisible(v.locate.frameVisible);
        ctl<QWidget>("DbGridGrantor")->setVisible(v.locate.grid.visible);
        ctl<QLabel>("lblRecCnt")->setText(v.locate.countCaption);
        ctl<QLabel>("lblRec1")->setText(v.rec1);
        ctl<QLabel>("lblRec2")->setText(v.rec2);
        ctl<QPushButton>("NextRec")->setVisible(v.nextVisible);
        ctl<QLineEdit>("NextRecs")->setVisible(v.nextVisible);
        FlexGrid* g = ctl<FlexGrid>("GridLegal");
        const LegalGrid& l = v.legalGrid;
        g->setCols(l.rows.isEmpty() ? 2 : int(l.rows.first().size()));
        for (int c = 0; c < l.widths.size(); ++c) g->setColWidth(c, l.widths[c]);
        g->setRows(0);
        g->addRows(l.rows);
        g->setFixedRows(l.fixedRows);
        g->setVisible(l.visible);
        QApplication::processEvents();
    }
};

}  // namespace orv::legacy
