/*
 * Drives SANE devices for the program's scan calls. A process-wide counter starts SANE for the
 * first Scanner and ends it with the last; openDriver opens the chosen or first device into a
 * Session, and runScan configures it, starts and reads page after page, and hands each image to a
 * handler. acquire, acquireOne and acquireMulti all run through runScan, and the ISIS pair take
 * resolution and compression from the tag map. SANE statuses become the toolkit's codes through
 * codeOf, and the dialogs go through the chooseSource and confirmPlan callbacks that the
 * constructor sets to Qt dialogs.
 */
#include "Scanner.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>
#include <chrono>
#include <thread>
#include <csignal>
#include <cmath>
#include <cstring>
#include <vector>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include "platform/imaging/ImageFiles.h"

namespace orv {

using namespace scan;

namespace {

// SANE keeps one state per process: started by the first scanner that needs
// it, ended with the last.
int g_saneUsers = 0;

// The isis flag only changes the code for a cancelled scan; any status not listed, SANE_STATUS_EOF
// included, becomes kFailure.
int codeOf(SANE_Status st, bool isis) {
    switch (st) {
    case SANE_STATUS_GOOD: return kOk;
    case SANE_STATUS_CANCELLED: return isis ? kIsisCancelled : kCancelled;
    case SANE_STATUS_DEVICE_BUSY: return kBusy;
    case SANE_STATUS_NO_MEM: return kNoMemory;
    case SANE_STATUS_UNSUPPORTED: return kUnsupported;
    case SANE_STATUS_JAMMED:
    case SANE_STATUS_NO_DOCS:
    case SANE_STATUS_COVER_OPEN:
    case SANE_STATUS_IO_ERROR: return kDeviceError;
    default: return kFailure;
    }
}

// The options of an open device, found by name.
class Options {
public:
    explicit Options(SANE_Handle h) : h_(h) {}

    // Option 0 holds the number of options, so names are searched from 1. An option that is
    // inactive or cannot be set gives -1, the same as a missing name.
    int find(const char* name) const {
        SANE_Int count = 0;
        if (sane_control_option(h_, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
        for (int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor* d = sane_get_option_descriptor(h_, i);
            if (d && d->name && qstrcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) &&
                SANE_OPTION_IS_SETTABLE(d->cap))
                return i;
        }
        return -1;
    }
    const SANE_Option_Descriptor* descriptor(int i) const { return sane_get_option_descriptor(h_, i); }

    // Lists the choices of a string option with a string-list constraint, in the device's order;
    // any other option, or a missing one, gives an empty list.
    QStringList strings(const char* name) const {
        QStringList list;
        const int i = find(name);
        if (i < 0) return list;
        const SANE_Option_Descriptor* d = descriptor(i);
        if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return list;
        for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) list << QString::fromUtf8(*s);
        return list;
    }
    bool setString(const char* name, const QString& value) {
        const int i = find(name);
        if (i < 0) return false;
        QByteArray v = value.toUtf8();
        // The value is padded with nulls, so it is null-terminated and no shorter than the size
        // the descriptor declares.
        v.resize(std::max<qsizetype>(v.size() + 1, descriptor(i)->size), '\0');
        return sane_control_option(h_, i, SANE_ACTION_SET_VALUE, v.data(), nullptr) == SANE_STATUS_GOOD;
    }
    // A number, brought inside the option's range or to the nearest value of its list.
    bool setNumber(const char* name, double value) {
        const int i = find(name);
        if (i < 0) return false;
        const SANE_Option_Descriptor* d = descriptor(i);
        if (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) return false;
        // Fixed-point words are turned into doubles, so range and list values compare with value
        // in the option's own unit.
        auto from = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
        if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            value = std::clamp(value, from(d->constraint.range->min), from(d->constraint.range->max));
        } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
            double best = from(d->constraint.word_list[1]);
            // word_list[0] is the count of the values that follow. For the list {3, 150, 300, 600}
            // and 200, 150 is nearest and is sent; on a tie the earlier value stays, because only
            // a strictly smaller distance replaces best.
            for (int k = 1; k <= d->constraint.word_list[0]; ++k)
                if (std::abs(from(d->constraint.word_list[k]) - value) < std::abs(best - value))
                    best = from(d->constraint.word_list[k]);
            value = best;
        }
        // Integer options get the rounded value, so 199.6 sends 200.
        SANE_Word w = d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
        return sane_control_option(h_, i, SANE_ACTION_SET_VALUE, &w, nullptr) == SANE_STATUS_GOOD;
    }
    // The range of a numeric option, in its own unit.
    bool range(const char* name, double& lo, double& hi, SANE_Unit& unit) const {
        const int i = find(name);
        if (i < 0) return false;
        const SANE_Option_Descriptor* d = descriptor(i);
        // Only a range constraint yields limits; a list-constrained or free option returns false
        // and leaves lo, hi and unit untouched.
        if (d->constraint_type != SANE_CONSTRAINT_RANGE) return false;
        auto from = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
        lo = from(d->constraint.range->min);
        hi = from(d->constraint.range->max);
        unit = d->unit;
        return true;
    }

private:
    SANE_Handle h_;
};

// The wanted words are tried in order, each against the whole list, so an earlier word wins over
// list order; the match ignores case and the result is empty when nothing matches.
QString pickString(const QStringList& list, const QStringList& wanted) {
    for (const QString& w : wanted)
        for (const QString& s : list)
            if (s.contains(w, Qt::CaseInsensitive)) return s;
    return {};
}

}  // namespace

// Owned through a raw pointer; only closeSession closes the handle and deletes it.
struct Scanner::Session {
    SANE_Handle handle = nullptr;
    QString device;
};

Scanner::Scanner() {
    chooseSource = [](QWidget* parent, const QStringList& items, int current) -> std::optional<int> {
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, QStringLiteral("Select Source"), QStringLiteral("Sources:"),
                                                   items, current, false, &ok);
        if (!ok) return std::nullopt;
        // Returns the index of the chosen text in the list.
        return int(items.indexOf(item));
    };
    confirmPlan = [](QWidget* parent, const ScanPlan& plan) {
        return QMessageBox::question(parent, plan.device,
                                     QStringLiteral("Source: %1\nMode: %2\nResolution: %3 dpi")
                                         .arg(plan.source, plan.mode)
                                         .arg(plan.resolution),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
}

Scanner::~Scanner() {
    closeSession();
    // Only a Scanner that counted itself in init takes itself out, and the last one ends SANE.
    if (inited_ && --g_saneUsers == 0) sane_exit();
}

int Scanner::init() {
    if (inited_) return kOk;
    // SANE is started only while no other Scanner holds it; if sane_init fails, neither the
    // counter nor inited_ changes, so a later call tries again.
    if (g_saneUsers == 0) {
        // Backends that read through a pipe from a thread of their own must
        // not end the program when a scan is cancelled under them.
        std::signal(SIGPIPE, SIG_IGN);
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return kNoSourceManager;
    }
    ++g_saneUsers;
    inited_ = true;
    return kOk;
}

int Scanner::devices(QList<Device>& out) {
    out.clear();
    if (const int rc = init()) return rc;
    const SANE_Device** list = nullptr;
    // A failed or empty device query gives 0 with an empty list, not a code.
    if (sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list) return kOk;
    for (int i = 0; list[i]; ++i) {
        const SANE_Device* d = list[i];
        // The vendor and model are joined and trimmed, so a blank part leaves no stray space.
        out << Device{QString::fromUtf8(d->name),
                      (QString::fromUtf8(d->vendor) + ' ' + QString::fromUtf8(d->model)).trimmed()};
    }
    return kOk;
}

int Scanner::selectSource(QWidget* parent) {
    QList<Device> list;
    if (const int rc = devices(list)) return rc;
    if (list.isEmpty()) return kNoDataSource;
    QStringList items;
    int current = 0;
    for (int i = 0; i < list.size(); ++i) {
        items << list[i].name + QStringLiteral(" (") + list[i].description + ')';
        // The current source is preselected in the dialog; with no match the first entry is.
        if (list[i].name == source_) current = i;
    }
    if (!chooseSource) return kFailure;
    const std::optional<int> chosen = chooseSource(parent, items, current);
    // An index outside the list counts as a cancel.
    if (!chosen || *chosen < 0 || *chosen >= list.size()) return kDialogCancelled;
    // Choosing a different device drops the open session so that the next openDriver opens the new
    // one; choosing the same device keeps it.
    if (list[*chosen].name != source_) closeSession();
    source_ = list[*chosen].name;
    return kOk;
}

void Scanner::closeSession() {
    if (!session_) return;
    if (session_->handle) sane_close(session_->handle);
    delete session_;
    session_ = nullptr;
}

int Scanner::openDriver() {
    if (const int rc = init()) return rc;
    // A session already open on the current, non-empty source is reused.
    if (session_ && session_->device == source_ && !source_.isEmpty()) return kOk;
    closeSession();
    QList<Device> list;
    // The code from devices is ignored; an empty list then gives kNoDataSource below.
    devices(list);
    bool present = false;
    for (const Device& d : list) present = present || d.name == source_;
    if (!present) {
        if (list.isEmpty()) return kNoDataSource;
        // A chosen source that is no longer listed fails instead of falling back; only an empty
        // source_ takes the first device.
        if (!source_.isEmpty()) return kNoDataSource;   // the chosen source is gone
        source_ = list.first().name;
    }
    SANE_Handle h = nullptr;
    const SANE_Status st = sane_open(source_.toUtf8().constData(), &h);
    // Any open failure other than busy is reported as kNoDataSource.
    if (st != SANE_STATUS_GOOD) return st == SANE_STATUS_DEVICE_BUSY ? kBusy : kNoDataSource;
    session_ = new Session{h, source_};
    return kOk;
}

void Scanner::releaseDriver() { closeSession(); }

int Scanner::tag(int t) const {
    // A stored tag wins; unset, 1284 gives 200 and 259 gives 4, and every other tag gives 0.
    if (tags_.contains(t)) return tags_.value(t);
    if (t == 1284) return 200;
    if (t == 259) return 4;
    return 0;
}

namespace {

// Sets the device up for the settings; what it will do in `plan`. False
// when it offers no way to deliver pages at all.
void configure(SANE_Handle h, const ScanSettings& s, ScanPlan& plan, bool& feeder) {
    Options o(h);
    feeder = false;
    const QStringList sources = o.strings(SANE_NAME_SCAN_SOURCE);
    // feeder turns true only when the device lists a feeder source and accepts it; otherwise the
    // plan says "Flatbed", even for a device with no flatbed choice.
    if (s.feeder) {
        const QString adf = pickString(sources, {QStringLiteral("Automatic Document Feeder"), QStringLiteral("ADF"),
                                                 QStringLiteral("Feeder")});
        if (!adf.isEmpty() && o.setString(SANE_NAME_SCAN_SOURCE, adf)) feeder = true;
    } else {
        const QString flat = pickString(sources, {QStringLiteral("Flatbed")});
        if (!flat.isEmpty()) o.setString(SANE_NAME_SCAN_SOURCE, flat);
    }
    plan.source = feeder ? QStringLiteral("Automatic Document Feeder") : QStringLiteral("Flatbed");
    const QStringList modes = o.strings(SANE_NAME_SCAN_MODE);
    // With the default settings (bits 1, pixelType 0) every scan asks for line art.
    const bool lineArt = s.bits == 1 || s.pixelType == 0;
    QString mode;
    if (lineArt) mode = pickString(modes, {QStringLiteral(SANE_VALUE_SCAN_MODE_LINEART), QStringLiteral("Binary")});
    // A device without a line-art mode falls back to grey, or to colour for pixelType 2; readPage
    // later thresholds such a page to one bit.
    if (mode.isEmpty())
        mode = pickString(modes, {s.pixelType == 2 ? QStringLiteral(SANE_VALUE_SCAN_MODE_COLOR)
                                                   : QStringLiteral(SANE_VALUE_SCAN_MODE_GRAY)});
    if (!mode.isEmpty()) o.setString(SANE_NAME_SCAN_MODE, mode);
    // The bit depth is set only when the device offers that option.
    if (lineArt && o.find(SANE_NAME_BIT_DEPTH) >= 0) o.setNumber(SANE_NAME_BIT_DEPTH, 1);
    plan.mode = mode.isEmpty() ? QStringLiteral("device default") : mode;
    if (lineArt) plan.mode += QStringLiteral(", 1 bit");
    // The plan shows the resolution asked for, while setNumber may have sent the nearest one the
    // device offers.
    o.setNumber(SANE_NAME_SCAN_RESOLUTION, s.resolution);
    plan.resolution = s.resolution;
    // The frame: twips into the device's unit, within its area.
    auto edge = [&](const char* lowName, const char* highName, int start, int extent) {
        double lo = 0, hi = 0;
        SANE_Unit unit = SANE_UNIT_MM;
        // A side whose option has no range is left as the device has it.
        if (!o.range(lowName, lo, hi, unit)) return;
        auto fromTwips = [&](int twips) {
            const double inches = twips / 1440.0;
            // Any unit other than pixels is taken as millimetres.
            return unit == SANE_UNIT_PIXEL ? inches * s.resolution : inches * 25.4;
        };
        // A start of -1 keeps the device's low edge, and an extent of -1 its high edge. With
        // millimetres, a start of 1440 twips is one inch, so a = lo + 25.4, clamped to the area.
        const double a = start < 0 ? lo : std::clamp(lo + fromTwips(start), lo, hi);
        const double b = extent < 0 ? hi : std::clamp(a + fromTwips(extent), lo, hi);
        o.setNumber(lowName, a);
        o.setNumber(highName, b);
    };
    edge(SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_BR_X, s.frameLeft, s.frameWidth);
    edge(SANE_NAME_SCAN_TL_Y, SANE_NAME_SCAN_BR_Y, s.frameTop, s.frameHeight);
}

// Reads the frame started on the device into an image; false when the
// device failed or the read was cancelled (status in `st`).
bool readPage(SANE_Handle h, int dpi, bool lineArt, const bool& cancelled, QImage& out, SANE_Status& st) {
    SANE_Parameters p;
    st = sane_get_parameters(h, &p);
    if (st != SANE_STATUS_GOOD) return false;
    if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB) {
        st = SANE_STATUS_UNSUPPORTED;
        return false;
    }
    QByteArray data;
    // Reserves the announced size, or 1 MiB when the line count is not positive.
    data.reserve(p.lines > 0 ? qsizetype(p.lines) * p.bytes_per_line : 1 << 20);
    std::vector<SANE_Byte> buf(64 * 1024);
    for (;;) {
        // The flag is checked before each read; when it is set the device is cancelled and the
        // page is dropped.
        if (cancelled) {
            sane_cancel(h);
            st = SANE_STATUS_CANCELLED;
            return false;
        }
        SANE_Int len = 0;
        st = sane_read(h, buf.data(), SANE_Int(buf.size()), &len);
        if (st == SANE_STATUS_EOF) break;
        if (st != SANE_STATUS_GOOD) return false;
        data.append(reinterpret_cast<const char*>(buf.data()), len);
    }
    st = SANE_STATUS_GOOD;
    const int bpl = p.bytes_per_line, w = p.pixels_per_line;
    // Only whole lines are kept: 1000 bytes at 300 bytes per line give 3 lines, and the last 100
    // bytes are dropped.
    const int lines = bpl > 0 ? int(data.size() / bpl) : 0;
    if (w <= 0 || lines <= 0) {
        st = SANE_STATUS_IO_ERROR;
        return false;
    }
    QImage img;
    if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
        // SANE's one-bit grey: a set bit is black.
        img = QImage(w, lines, QImage::Format_Mono);
        img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // A row of w bits needs (w + 7) / 8 bytes; a 1700-pixel row copies 213 bytes, and any
        // padding that bpl adds is skipped.
        const int rowBytes = (w + 7) / 8;
        for (int y = 0; y < lines; ++y) memcpy(img.scanLine(y), data.constData() + qsizetype(y) * bpl, rowBytes);
    } else if (p.format == SANE_FRAME_GRAY && p.depth == 8) {
        img = QImage(w, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) memcpy(img.scanLine(y), data.constData() + qsizetype(y) * bpl, w);
    } else if (p.format == SANE_FRAME_RGB && p.depth == 8) {
        img = QImage(w, lines, QImage::Format_RGB888);
        for (int y = 0; y < lines; ++y) memcpy(img.scanLine(y), data.constData() + qsizetype(y) * bpl, size_t(w) * 3);
    } else {
        st = SANE_STATUS_UNSUPPORTED;
        return false;
    }
    if (lineArt && img.format() != QImage::Format_Mono) {
        // A grey or colour page asked for as line art is thresholded to one bit, not dithered.
        img = imaging::ToGray8(img).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }
    // Converts dots per inch to dots per metre: 200 / 0.0254 rounds to 7874.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    out = img;
    return true;
}

}  // namespace

int Scanner::acquire(QWidget* parent, const ScanSettings& s, const PageHandler& onPage) {
    return runScan(parent, s, onPage, false);
}

int Scanner::runScan(QWidget* parent, const ScanSettings& s, const PageHandler& onPage, bool isis) {
    // A second run while one is going gives kSequence.
    if (running_) return kSequence;
    delivered_ = 0;
    // The count and the cancel flag are reset before the device opens, so a cancel() left over
    // from an earlier run does not stop this one.
    cancelRequested_ = false;
    if (const int rc = openDriver()) return rc;
    SANE_Handle h = session_->handle;
    ScanPlan plan;
    plan.device = source_;
    bool feeder = false;
    configure(h, s, plan, feeder);
    // Declining the plan returns before running_ is set and leaves the session open.
    if (s.showUi && confirmPlan && !confirmPlan(parent, plan)) return isis ? kIsisCancelled : kCancelled;
    running_ = true;
    const bool lineArt = s.bits == 1 || s.pixelType == 0;
    int rc = kOk;
    for (;;) {
        // A maxPages of -1 never stops the loop here.
        if (s.maxPages >= 0 && delivered_ >= s.maxPages) break;
        SANE_Status st = sane_start(h);
        // SANE_STATUS_NO_DOCS is a normal end only after a page has come; on the first sheet
        // codeOf turns it into kDeviceError.
        if (st == SANE_STATUS_NO_DOCS && delivered_ > 0) break;   // the feeder is empty
        if (st != SANE_STATUS_GOOD) {
            rc = codeOf(st, isis);
            break;
        }
        QImage page;
        if (!readPage(h, s.resolution, lineArt, cancelRequested_, page, st)) {
            // A cancel() gives kCancelled even for ISIS runs; only a cancel reported by the device
            // gives kIsisCancelled there.
            rc = cancelRequested_ ? kCancelled : codeOf(st, isis);
            // A backend may still be starting the reader thread of this page when the
            // device reports its error at once; cancelling it in the middle of that can
            // leave the backend waiting for the thread forever. Give it a moment first.
            if (!cancelRequested_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            break;
        }
        ++delivered_;
        // With no handler every page is accepted.
        const bool go = onPage ? onPage(page) : true;
        // A page the handler stops on is still counted in delivered_.
        if (!go || cancelRequested_) {
            rc = kCancelled;
            break;
        }
        // Without a feeder one page ends the run.
        if (!feeder) break;   // a flatbed gives one page
    }
    // sane_cancel is reached on every exit from the loop, ending the device's scan before running_
    // is cleared for the next run.
    sane_cancel(h);
    running_ = false;
    cancelRequested_ = false;
    return rc;
}

int Scanner::acquireOne(QWidget* parent, QImage& page) {
    // One page at most, as line art with the default settings, at the tag resolution; page stays
    // untouched when no page comes.
    ScanSettings s;
    s.maxPages = 1;
    s.resolution = tag(1284);
    return runScan(parent, s, [&](const QImage& p) {
        page = p;
        return true;
    }, true);
}

QString Scanner::PageFileName(const QString& baseName, int page) {
    const QFileInfo fi(baseName);
    // "scan.tif" and 3 give "scan0003.tif"; "a.b.tif" uses the complete suffix "b.tif" and gives
    // "a0003.b.tif"; a name with no suffix, or a dot file such as ".tif", gets the number at its
    // end.
    const QString number = QStringLiteral("%1").arg(page, 4, 10, QLatin1Char('0'));
    const QString suffix = fi.completeSuffix();
    if (suffix.isEmpty() || fi.fileName().startsWith('.')) return baseName + number;
    return baseName.left(baseName.size() - suffix.size() - 1) + number + '.' + suffix;
}

int Scanner::acquireMulti(QWidget* parent, const QString& baseName, int formatCode, bool multiPage,
                          const std::function<bool(int page, const QString& file)>& onPage) {
    ScanSettings s;
    s.resolution = tag(1284);
    // Group 4 only for format 29 together with tag 259 at 4, its value when unset.
    const bool g4 = formatCode == 29 && tag(259) == 4;
    QList<QImage> all;
    int writeError = kOk;
    const int rc = runScan(parent, s, [&](const QImage& p) {
        // delivered_ is already counted for this page, so the first page is numbered 1.
        const int n = delivered_;
        const QString file = multiPage ? baseName : PageFileName(baseName, n);
        // onPage is asked after the page has been read and before it is written; the page is
        // written even when it answers false, and its answer is combined with the result of the
        // write.
        const bool go = onPage ? onPage(n, file) : true;
        QList<QImage> pages;
        // With multiPage every page so far is written into the one file again each time, so after
        // page n the file holds pages 1 to n.
        if (multiPage) {
            all << p;
            pages = all;
        } else {
            pages = {p};
        }
        writeError = imaging::SaveBitonalTiff(file, pages, g4);
        return go && writeError == kOk;
    }, true);
    // A write error wins over the run's code, which a failed write has turned into kCancelled.
    if (writeError) return writeError;
    return rc;
}

}  // namespace orv
