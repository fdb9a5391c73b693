#pragma once
// The container a journal run gathers its pages in: the main designer's
// pages, then the totals page's, each page keeping its own paper, layout and
// printed number. What is exported, printed or previewed is its page list.
#include <QString>

#include "platform/report/Page.h"

namespace orv {

class rptCombine {
public:
    void append(const report::PageList& pages) { pages_.append(pages); }
    const report::PageList& pages() const { return pages_; }
    QString tag;   // the run's title: the job's name and the preview's caption

private:
    report::PageList pages_;
};

}  // namespace orv
