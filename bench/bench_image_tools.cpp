// bench_image_tools [--runs N] [--shots DIR]: Deskew, Despeckle and Rotate 90
// of a 300 dpi letter page (2550 × 3300, one bit, Group 4, skewed by 3
// degrees, with specks), and Median 3 × 3 of its 8-bit copy, each from the
// command to the status line (the repaint after it excluded; Median from
// its dialog's OK), against the same Leptonica call bare on the decoded page
// in the same run. Prints medians, the floors and the ratios. With --shots
// a clerk's session on the image screen (open, deskew, despeckle, rotate,
// save, convert) and the image tools' dialogs are saved as pictures in DIR.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <allheaders.h>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>

#include "BenchRun.h"
#include "LetterPage.h"
#include "core/AppWindows.h"
#include "core/DataFolder.h"
#include "imaging/GetValue.h"
#include "imaging/Histogram.h"
#include "imaging/ImagingWindows.h"
#include "imaging/NewForm.h"
#include "imaging/ResizeDialog.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/ImageWriter.h"
#include "platform/imaging/Lept.h"

using namespace orv;
using namespace orv::imaging;

namespace {

// Answers the modal dialogs as they come, each with the next function.
class Answers : public QObject {
public:
    // The answers are given by polling instead of by a direct call because each command opens its
    // dialog with a blocking modal loop. That means the command does not return until the dialog
    // closes, and this 1 ms timer keeps firing inside that nested loop.
    Answers() {
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // A widget is skipped when it is not yet visible, or when it is the dialog already
            // answered and not yet finished. Without the last_/waiting_ check, one dialog would be
            // handed a second answer while it is still closing.
            if (!w || !w->isVisible() || (w == last_ && waiting_) || queue_.empty()) return;
            last_ = w;
            waiting_ = true;
            // The single-shot connection clears waiting_ once this dialog finishes. A modal widget
            // that is not a QDialog never clears it, so the same widget is not answered twice.
            if (auto* d = qobject_cast<QDialog*>(w))
                connect(d, &QDialog::finished, this, [this] { waiting_ = false; }, Qt::SingleShotConnection);
            // The answer is taken off the queue before it is called. Clicking OK can open the next
            // modal dialog, whose nested loop re-enters this slot, and the queue must already
            // point at the next answer by then.
            auto f = std::move(queue_.front());
            queue_.pop_front();
            f(w);
        });
        timer_.start();
    }
    // Returns itself so that answers can be chained. They are used in the order in which modal
    // dialogs appear.
    Answers& then(std::function<void(QWidget*)> f) {
        queue_.push_back(std::move(f));
        return *this;
    }

private:
    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> queue_;
    QWidget* last_ = nullptr;
    bool waiting_ = false;
};

// Both helpers look children up by object name. They quietly do nothing when no child has that
// name.
void click(QWidget* d, const char* name) {
    if (auto* b = d->findChild<QPushButton*>(QLatin1String(name))) b->click();
}
void typeIn(QWidget* d, const char* name, const QString& text) {
    if (auto* e = d->findChild<QLineEdit*>(QLatin1String(name))) e->setText(text);
}

// The page of the benchmark: turned by 3 degrees, with specks of one and two pixels.
QImage skewedPage() {
    // From the header, 300 here is 3 degrees, in hundredths, the same unit as Rotate_Click(9000)
    // for 90. The corners it uncovers are filled with white.
    Bitmap b = Bitmap::from(bench::LetterPage(1));
    Rotate(b, 300, false, 0xffffff);
    // The fixed seed gives every run, and the saved pictures, the same 600 specks.
    std::mt19937 random(40);
    // Positions stop at width - 3 and height - 3, so a 2 × 2 speck, which also writes px + 1 and
    // py + 1, stays inside the page.
    std::uniform_int_distribution<int> x(0, b.width() - 3), y(0, b.height() - 3), size(1, 2);
    for (int i = 0; i < 600; ++i) {
        const int px = x(random), py = y(random), s = size(random);
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) b.image.setPixel(px + dx, py + dy, 1);
    }
    return b.image;
}

double median(std::vector<double> v) { return bench::Median(std::move(v)); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bench::BenchArgs args;
    // The count is at least 1. A missing value gives 9, and text that is not a number converts to
    // 0 and becomes 1.
    const int runs = std::max(1, args("--runs", QStringLiteral("9")).toInt());
    const QString shots = args("--shots");
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/data");
    CreateDataFolder(data);
    bench::BenchRun run(data);
    run.entryWindow();
    RegisterImagingWindows();
    // This must come after RegisterImagingWindows, since that call makes the image screen
    // available as a frmMain.
    auto* screen = static_cast<frmMain*>(appWindows().imageScreen());
    screen->resize(1200, 900);
    screen->show();
    screen->nZoomPercent = 100;

    const QString file = dir.path() + QStringLiteral("/skewed-page.tif");
    // The page is saved as Group 4 and read back, so the commands and the bare Leptonica calls
    // both work on the decoded page. A nonzero return from either call ends the run with status 1.
    if (SaveG4(file, {skewedPage()})) return 1;
    QList<QImage> decoded;
    if (LoadPages(file, 1, 1, decoded)) return 1;
    const Bitmap page = Bitmap::from(decoded.first());
    Bitmap grey = page;
    // Median is timed on this 8-bit copy; the Deskew, Despeckle and Rotate rows use the 1-bit
    // page.
    Grayscale(grey, 8);
    std::printf("page: %dx%d, %d bit, skew %.2f degrees\n", page.width(), page.height(), page.bits, FindSkew(page));

    Viewer* v = screen->NewViewer();
    v->InitTheForm(file);
    v->subWindow()->show();
    v->subWindow()->mdiArea()->setActiveSubWindow(v->subWindow());
    // Each run puts the same start image back in the viewer and lets its repaint happen before the
    // clock starts. This way a command never works on the previous run's result. With nine runs,
    // the fifth of the sorted times is reported.
    auto time = [&](const Bitmap& start, const std::function<void()>& command, QElapsedTimer* from = nullptr) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            v->LEAD1->setBitmap(start);
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            command();
            // When from was started during the command, timing runs from that moment, not from t.
            // It is then invalidated so the next run cannot reuse an old start.
            ms.push_back(bench::Millis(from && from->isValid() ? *from : t));
            if (from) from->invalidate();
            QApplication::processEvents();   // the repaint, outside the figure
        }
        return median(ms);
    };
    // The page is converted to a Pix once, outside the timing. Each result is freed when out goes
    // out of scope after its time is recorded, so the free is not counted.
    auto floor = [&](const QImage& image, const std::function<Pix*(Pix*)>& call) {
        lept::PixPtr pix = lept::FromImage(image);
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            lept::PixPtr out(call(pix.get()));
            ms.push_back(bench::Millis(t));
        }
        return median(ms);
    };

    struct Row {
        const char* name;
        double command, floor;
    };
    std::vector<Row> rows;
    rows.push_back({"Deskew (1 bit)", time(page, [&] { screen->ImageDeskew_Click(); }), floor(page.image, [](Pix* p) {
                        l_float32 a = 0, c = 0;
                        // The zeros ask pixDeskewGeneral for its default search; the angle and
                        // confidence it finds are not used.
                        return pixDeskewGeneral(p, 0, 0, 0, 0, 0, &a, &c);
                    })});
    rows.push_back({"Despeckle (1 bit)", time(page, [&] { screen->EffectsDespeckle_Click(); }),
                    floor(page.image, [](Pix* p) {
                        l_int32 changed = 0;
                        // This keeps components wider or taller than 2 pixels, with
                        // 8-connectivity. The 1- and 2-pixel specks of skewedPage are dropped.
                        return pixSelectBySize(p, 2, 2, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GT, &changed);
                    })});
    rows.push_back({"Rotate 90 (1 bit)", time(page, [&] { screen->Rotate_Click(9000); }),
                    floor(page.image, [](Pix* p) { return pixRotateOrth(p, 1); })});
    // The clock starts just before OK is clicked, so the Median figure leaves out the time the
    // dialog waits and is typed into.
    QElapsedTimer okPressed;
    const double medianCommand = time(grey, [&] {
        // A new Answers is made each run and destroyed when ValueCommand returns, so no leftover
        // answer reaches a later dialog.
        Answers answers;
        answers.then([&](QWidget* d) {
            typeIn(d, "Value", QStringLiteral("3"));
            okPressed.start();
            click(d, "OK");
        });
        screen->ValueCommand(ValueKind::Median);
    }, &okPressed);
    rows.push_back({"Median 3 x 3 (8-bit copy)", medianCommand,
                    floor(grey.image, [](Pix* p) { return pixMedianFilter(p, 3, 3); })});

    std::printf("%d runs each, medians in ms; machine load %s\n", runs, qPrintable(bench::machineLoad()));
    std::printf("  %-28s %10s %10s %7s\n", "command", "command", "floor", "ratio");
    for (const Row& r : rows)
        std::printf("  %-28s %10.1f %10.1f %7.2f\n", r.name, r.command, r.floor, r.command / std::max(0.001, r.floor));
    std::printf("status line after the last command: %s\n", qPrintable(screen->StatWidthHeight->text()));
    if (shots.isEmpty()) return 0;

    // ---- a clerk's session, in pictures ----
    QDir().mkpath(shots);
    int n = 0;
    // Pending events are processed before the grab so that the picture shows the finished paint.
    // The counter is zero-padded to two digits, so the first picture is named 01-open-dialog.png.
    auto shot = [&](QWidget* w, const char* name) {
        QApplication::processEvents();
        const QString path = QStringLiteral("%1/%2-%3.png").arg(shots).arg(++n, 2, 10, QLatin1Char('0')).arg(QLatin1String(name));
        w->grab().save(path);
        std::printf("  %s\n", qPrintable(path));
    };
    auto fit = [&] {
        if (Viewer* a = screen->ActiveViewer()) {
            a->subWindow()->showMaximized();
            a->ViewFit();
        }
        QApplication::processEvents();
    };
    std::printf("pictures:\n");
    // The session starts from an empty screen, without the viewer used for timing.
    screen->WindowCloseAll_Click();
    const QString saved = dir.path() + QStringLiteral("/straight-page.tif");
    const QString converted = dir.path() + QStringLiteral("/straight-page.png");
    {
        // Each Answers lives only in its own block, so its timer stops before the next command
        // opens any dialog.
        Answers a;
        a.then([&](QWidget* d) {
            typeIn(d, "FileName", file);
            shot(d, "open-dialog");
            click(d, "OK");
        });
        screen->FileOpen_Click();
    }
    fit();
    shot(screen, "opened");
    screen->ImageDeskew_Click();
    fit();
    shot(screen, "deskewed");
    screen->EffectsDespeckle_Click();
    fit();
    shot(screen, "despeckled");
    screen->Rotate_Click(9000);
    fit();
    shot(screen, "rotated");
    {
        Answers a;
        a.then([&](QWidget* d) {
            typeIn(d, "FileName", saved);
            auto* f = d->findChild<QComboBox*>("Format");
            // The format is chosen by the item's data, not its position in the list.
            f->setCurrentIndex(f->findData(kSaveTiffG4));
            d->findChild<QCheckBox*>("Stamp")->setChecked(true);
            shot(d, "save-dialog");
            click(d, "OK");
        });
        screen->FileSave_Click();
    }
    {
        Answers a;
        // Convert opens two dialogs in turn, the source and then the target. The chained answers
        // meet them in that order.
        a.then([&](QWidget* d) {
             typeIn(d, "FileName", saved);
             shot(d, "convert-from");
             click(d, "OK");
         }).then([&](QWidget* d) {
            typeIn(d, "FileName", converted);
            auto* f = d->findChild<QComboBox*>("Format");
            f->setCurrentIndex(f->findData(kSavePng));
            shot(d, "convert-to");
            click(d, "OK");
        });
        screen->FileConvert_Click();
    }
    {
        Answers a;
        a.then([&](QWidget* d) {
            typeIn(d, "FileName", converted);
            click(d, "OK");
        });
        screen->FileOpen_Click();
    }
    fit();
    shot(screen, "converted-opened");

    // The dialogs of the other commands, each looked at and cancelled.
    Viewer* photo = screen->NewViewer();
    // This makes a gradient with red growing across and green growing down, over a fixed blue. For
    // example, x = 200 gives red 200 × 255 / 400 = 127.
    QImage colours(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) colours.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, 160));
    photo->InitTheForm(QStringLiteral("photo"));
    photo->LEAD1->setBitmap(colours);
    photo->subWindow()->show();
    photo->subWindow()->mdiArea()->setActiveSubWindow(photo->subWindow());
    photo->ViewSnap();
    const struct {
        const char* name;
        std::function<void()> command;
    } dialogs[] = {
        {"median-dialog", [&] { screen->ValueCommand(ValueKind::Median); }},
        {"brightness-dialog", [&] { screen->ValueCommand(ValueKind::Brightness); }},
        {"laplacian-dialog", [&] { screen->FilterCommand(FilterKind::Laplacian); }},
        {"erosion-dialog", [&] { screen->FilterCommand(FilterKind::Erosion); }},
        {"emboss-dialog", [&] { screen->EffectsEmboss_Click(); }},
        {"noise-dialog", [&] { screen->EffectsAddNoise_Click(); }},
        {"gamma-dialog", [&] { screen->ColorGamma_Click(); }},
        {"detect-dialog", [&] { screen->ColorDetect_Click(); }},
        {"resolution-dialog", [&] { screen->ColorResolution_Click(); }},
        {"rotate-dialog", [&] { screen->RotateAny_Click(); }},
        {"shear-dialog", [&] { screen->ImageShear_Click(); }},
        {"resize-dialog", [&] { screen->ImageResize_Click(); }},
        {"underlay-dialog", [&] { screen->EffectsUnderlay_Click(); }},
        {"merge-dialog", [&] { screen->FileColorMerge_Click(0); }},
        {"new-dialog", [&] { screen->FileNew_Click(); }},
        {"zoom-dialog", [&] { screen->ViewZoom_Click(); }},
        {"effects-dialog", [&] { screen->ViewPaintEffects_Click(); }},
        {"histogram", [&] { screen->ColorViewHistogram_Click(); }},
        {"screen-settings", [&] { screen->AnimateScreenSettings_Click(); }},
        {"optimize-colors", [&] { screen->AnimateOptimizeColors_Click(); }},
        {"about", [&] { screen->FileAbout_Click(); }},
    };
    // d is captured by reference, which holds because its answer runs during d.command() in the
    // same iteration.
    for (const auto& d : dialogs) {
        Answers a;
        a.then([&](QWidget* w) {
            shot(w, d.name);
            if (auto* dlg = qobject_cast<QDialog*>(w)) dlg->reject();
        });
        d.command();
    }
    // Window Level on 12-bit grey.
    screen->ColorGrayscale_Click(12);
    {
        Answers a;
        a.then([&](QWidget* w) {
            shot(w, "window-level");
            static_cast<QDialog*>(w)->reject();
        });
        screen->ColorWindowLevel_Click();
    }
    screen->ColorSeparate_Click(0);
    // The separated planes are arranged before the last picture so that all of them are in view.
    screen->WindowArrange_Click(2);
    shot(screen, "separated");
    return 0;
}
