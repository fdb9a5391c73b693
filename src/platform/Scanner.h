#pragma once
// The scanner layer: what the imaging controls' TWAIN and ISIS members gave
// the program, over SANE. A run has one; the program's main makes it, tests
// make their own on SANE's "test" backend (no daemon, a configuration folder
// of their own).
//
// Pages come one by one to a handler while acquire() runs; each page is the
// handler's to file before the next is read. Results are the imaging
// toolkit's codes: 0, the TWAIN codes 20079 to 20090, and 20162 for an ISIS
// scan or dialog cancelled.
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace orv {

namespace scan {
enum Code : int {
    kOk = 0,
    kNoSourceManager = 20079,   // SANE itself could not start
    kFailure = 20080,           // unknown causes
    kNoMemory = 20081,
    kNoDataSource = 20082,      // no device, or the chosen one is gone
    kBusy = 20083,
    kDeviceError = 20084,       // jammed, cover open, I/O error, feeder empty
    kUnsupported = 20085,
    kSequence = 20088,          // a scan already runs
    kCancelled = 20090,         // the operation was cancelled
    kDialogCancelled = 20150,   // a dialog cancelled by the user
    kIsisCancelled = 20162,     // an ISIS dialog or scan cancelled
};
}  // namespace scan

// The acquisition settings of the TWAIN members. Frame edges are in twips
// (1440 to the inch), -1 meaning the device's whole area on that side;
// contrast and intensity have no standard SANE option and are not sent.
struct ScanSettings {
    int maxPages = -1;         // -1: every sheet in the feeder
    int bits = 1;
    int pixelType = 0;         // bits 1 with pixel type 0: line art
    int resolution = 200;      // dots per inch
    int frameLeft = -1, frameTop = -1, frameWidth = -1, frameHeight = -1;
    int contrast = 2000, intensity = 2000;
    bool feeder = true;
    bool autoFeed = true;
    // The source's own dialog first (the toolkit's flags 131): the device's
    // source, mode and resolution shown, OK to scan or Cancel.
    bool showUi = false;
};

// What the device will be asked for: shown by the source's dialog.
struct ScanPlan {
    QString device;
    QString source;
    QString mode;
    int resolution = 0;
};

class Scanner {
public:
    Scanner();
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // The devices, as "name" (the SANE device name) and a description.
    struct Device {
        QString name;
        QString description;
    };
    // 0 and the list, or a code (kNoSourceManager).
    int devices(QList<Device>& out);

    // Who shows the layer's dialogs: the source list (the chosen index, or
    // nullopt when cancelled) and the source's own dialog (true to scan).
    // Production sets Qt dialogs; tests script them.
    std::function<std::optional<int>(QWidget* parent, const QStringList& items, int current)> chooseSource;
    std::function<bool(QWidget* parent, const ScanPlan& plan)> confirmPlan;

    // The source that acquisitions use: the chosen one, else the first device.
    QString source() const { return source_; }
    void setSource(const QString& name) { source_ = name; }
    // The source-selection dialog: 0, kDialogCancelled when cancelled, or a code.
    int selectSource(QWidget* parent);

    // A page handler: false stops the acquisition after this page.
    using PageHandler = std::function<bool(const QImage& page)>;
    // Acquires with the settings: every page goes to the handler before the
    // next is read. 0 when the run ended normally (the feeder empty after at
    // least one page, or maxPages reached); otherwise a code. Stopped by
    // the handler or cancel(): kCancelled.
    int acquire(QWidget* parent, const ScanSettings& settings, const PageHandler& onPage);
    // Asks a running acquisition to stop at once (the page under way is dropped).
    void cancel() { cancelRequested_ = true; }
    // Ends the session with the device (the toolkit's closing TWAIN call).
    void closeSession();
    // Pages delivered by the last acquisition.
    int pagesDelivered() const { return delivered_; }

    // ---- the ISIS side ----
    // Tags of the ISIS layer kept for the session: 1284 is the resolution
    // (200 until set), 259 the compression of the files written (4 Group 4,
    // 1 none); others are kept as given.
    void setTag(int tag, int value) { tags_[tag] = value; }
    int tag(int tag) const;
    // The ISIS driver opened: 0 when a device is there, else kNoDataSource.
    int openDriver();
    void releaseDriver();
    // One page at the tags' resolution, line art; the page in `page`.
    // A device that reports its scan cancelled gives kIsisCancelled.
    int acquireOne(QWidget* parent, QImage& page);
    // Pages to files from a base name: with multiPage one file holding
    // them all, else the base name with the page number in four digits
    // before the extension. formatCode 29 and tag 259 = 4 write one-bit
    // Group 4 TIFF, anything else uncompressed one-bit TIFF. onPage is told
    // (page number from 1, file) before each page is read and answers
    // whether to go on after it. 0, kCancelled when stopped, kIsisCancelled
    // when the device cancelled, or a code.
    int acquireMulti(QWidget* parent, const QString& baseName, int formatCode, bool multiPage,
                     const std::function<bool(int page, const QString& file)>& onPage);
    // The file of page n of a multi-page acquisition without multiPage.
    static QString PageFileName(const QString& baseName, int page);

private:
    int init();
    int runScan(QWidget* parent, const ScanSettings& s, const PageHandler& onPage, bool isis);
    struct Session;
    Session* session_ = nullptr;
    QString source_;
    QMap<int, int> tags_;
    bool inited_ = false;
    bool running_ = false;
    bool cancelRequested_ = false;
    int delivered_ = 0;
};

}  // namespace orv
