// bench_imaging [--shot FILE.png]: a 300 dpi letter page (2550 × 3300, one
// bit, Group 4) decoded and shown in an image window at 100 % and at 50 %
// (the Zoom command), and the navigator's step to the next page; medians and
// 95th percentiles of 15 runs each. With --shot the image screen, showing the
// first page, is saved as a picture afterwards.
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchRun.h"
#include "LetterPage.h"
#include "core/AppWindows.h"
#include "core/DataFolder.h"
#include "core/Rights.h"
#include <QLineEdit>
#include "entry/MTFORM1.h"
#include "imaging/ImageRows.h"
#include "imaging/ImagingWindows.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageFiles.h"

using namespace orv;

namespace {

// The median and 95th percentile of one set of runs, in milliseconds.
struct Figures {
    double median, p95;
};
// Runs f n times and sorts the times. The median is element n/2 and the 95th percentile is element
// floor(n × 0.95), capped at the last element. With n = 15 these are elements 7 and 14, since 15 ×
// 0.95 = 14.25.
template <class F> Figures timeIt(int n, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // The nanosecond count is divided by 1e6 so each time keeps its fraction of a millisecond.
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(ms.size() * 0.95))]};
}

void paintNow(frmMain* screen) {
    // A synchronous repaint of the viewport puts the painting inside the timed span instead of
    // leaving it to a later event. Nothing is painted when no viewer is active.
    if (Viewer* v = screen->ActiveViewer()) v->LEAD1->viewport()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString shot = bench::BenchArgs()("--shot");
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/data");
    CreateDataFolder(data);
    // The pages below are stored under the 2026 year, so that folder must exist before SaveG4
    // writes into it.
    QDir().mkpath(data + QStringLiteral("/images/2026"));
    bench::BenchRun run(data);
    run.entryWindow();
    RegisterImagingWindows();
    RunContext& r = run.ctx();
    r.sCountyName = QStringLiteral("Demo County");
    const QString number = QStringLiteral("000001");
    r.cnData.exec(QStringLiteral("INSERT INTO document (RNumber, Type, RBook) VALUES (?, 'WD', '12')"), {number});
    // Two pages are stored so that the navigator has a page 2 to step to and back from.
    for (int p = 1; p <= 2; ++p) {
        const QString name = StoreName(QStringLiteral("2026"), number, QString::number(p));
        if (imaging::SaveG4(StoreFilePath(r.sImagePath, name), {bench::LetterPage(p)})) return 1;
        r.cnData.exec(QStringLiteral("INSERT INTO image (RNumber, Book, Page, Image) VALUES (?, '12', ?, ?)"),
                      {number, QString::number(p), name});
    }
    auto* entry = r.forms.find<MTFORM1>();
    qobject_cast<QLineEdit*>(FindControl(entry, QStringLiteral("TextRNumber")))->setText(number);
    // Ordering by Image puts page 1 before page 2, following the names StoreName gives them.
    entry->DataImage->setRecordSource(QStringLiteral("SELECT * FROM image WHERE RNumber = ? ORDER BY Image;"), {number});
    entry->DataImage->refresh();
    auto* screen = static_cast<frmMain*>(appWindows().imageScreen());
    screen->resize(1100, 800);
    appWindows().showImageRows();
    // Lets the queued work from showImageRows and the resize take effect before anything is timed.
    QApplication::processEvents();

    // The imaging layer's own steps on the page.
    const QString page1 = StoreFilePath(r.sImagePath, StoreName(QStringLiteral("2026"), number, QStringLiteral("1")));
    QList<QImage> pages;
    // Each run decodes into the same list, and the steps below read only its first page.
    const Figures decode = timeIt(15, [&] { imaging::LoadPages(page1, 1, -1, pages); });
    QImage grey;
    // value(0) gives a null image rather than failing if decoding left the list empty.
    const Figures toGrey = timeIt(15, [&] { grey = imaging::ToGray8(pages.value(0)); });
    QImage small;
    // 1275 × 1650 is exactly half of 2550 × 3300, the 50 % step.
    const Figures reduce = timeIt(15, [&] { imaging::Resample(grey, 1275, 1650, small); });
    imaging::FileInfo info;
    const Figures header = timeIt(15, [&] { imaging::ReadFileInfo(page1, 1, info); });
    std::printf("imaging layer (median / 95th percentile, ms): decode %.1f / %.1f, greyscale %.1f / %.1f, "
                "reduce to 50 %% %.1f / %.1f, file information %.2f / %.2f\n",
                decode.median, decode.p95, toGrey.median, toGrey.p95, reduce.median, reduce.p95, header.median,
                header.p95);

    // Command4_Click reads the zoom from this combo box's text, so the text is set before each
    // timed group.
    screen->Zoom->setEditText(QStringLiteral("100"));
    const Figures full = timeIt(15, [&] { screen->Command4_Click(); paintNow(screen); });
    screen->Zoom->setEditText(QStringLiteral("50"));
    const Figures half = timeIt(15, [&] { screen->Command4_Click(); paintNow(screen); });
    int next = 2;
    const Figures step = timeIt(15, [&] {
        screen->ScrollImage->setValue(next);
        paintNow(screen);
        // Alternating between 2 and 1 makes every setValue a real change; setting the value the
        // scroll bar already holds would not emit valueChanged, and no page would load.
        next = next == 2 ? 1 : 2;
    });
    std::printf("letter page 2550x3300 G4, 15 runs (median / 95th percentile, ms):\n");
    std::printf("  decoded and shown at 100 %%      %7.1f / %7.1f\n", full.median, full.p95);
    std::printf("  decoded and shown at 50 %%       %7.1f / %7.1f\n", half.median, half.p95);
    std::printf("  navigator to the next page (50 %%) %5.1f / %7.1f\n", step.median, step.p95);

    if (!shot.isEmpty()) {
        // The saved picture shows the first page, whichever page the alternation ended on.
        screen->ScrollImage->setValue(1);
        screen->show();
        // Processes the show and layout events so that grab captures the painted window.
        QApplication::processEvents();
        screen->grab().save(shot);
        std::printf("image screen saved as %s\n", qPrintable(shot));
    }
    return 0;
}
