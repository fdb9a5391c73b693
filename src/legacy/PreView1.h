#pragma once
// The "Print Preview" window of the direct-print reports: one page in a
// white picture inside a grey frame, moved by two scroll bars, and two page
// buttons that change the wanted page of the Print Reports window and run
// again the report that the window's label names, behind a busy indicator.
#include <QWidget>
#include <functional>

#include "platform/report/Page.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace orv::legacy {

class PreviewHost;

class PreView1 : public QWidget {
    Q_OBJECT
public:
    explicit PreView1(PreviewHost* host, QWidget* parent = nullptr);

    void setReportLabel(const QString& caption);
    QString reportLabel() const;
    // The page the picture shows; an empty list leaves the picture white.
    void showPage(const report::PageList& page);
    const report::PageList& page() const { return page_; }
    bool busyShown() const;

    // "<<<" and ">>>".
    void LastPg_Click() { turnPage(-1); }
    void Nextpg_Click() { turnPage(+1); }

    QLabel* lblRpt = nullptr;
    QPushButton* LastPg = nullptr;
    QPushButton* Nextpg = nullptr;
    QFrame* Picture2 = nullptr;
    QWidget* Picture1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QFrame* frmWait = nullptr;
    QProgressBar* progBar = nullptr;

    // Called while the wait frame shows (tests look at the window then).
    std::function<void()> whileBusy;

private:
    void turnPage(int step);

    PreviewHost* host_;
    report::PageList page_;
};

}  // namespace orv::legacy
