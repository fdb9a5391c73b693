#pragma once
// The report preview: a modeless window over a page list with first,
// previous, next and last page, "n of m", zoom (fit width, 100 %), Print
// (through the print dialog) and Close.
#include <QWidget>

#include "platform/report/Page.h"

class QLabel;
class QComboBox;
class QScrollArea;

namespace orv::report {

class ReportOutput;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    PreviewWindow(PageList pages, const QString& title, ReportOutput* output, QWidget* owner = nullptr);
    int currentPage() const { return page_; }   // 0-based
    const PageList& pages() const { return pages_; }
    void showPage(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void updateView();
    PageList pages_;
    ReportOutput* output_;
    int page_ = 0;
    QLabel* pageText_;
    QComboBox* zoom_;
    QScrollArea* scroll_;
    class PageView* view_;
};

}  // namespace orv::report
