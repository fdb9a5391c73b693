#pragma once
// The relations of one document inside an edit list's entry, each list under
// a heading that prints only when the list has rows: `subRelateHd` the
// documents it relates to ("Relates To:  Number", "Book", "Page"),
// `subRelateFromHd` the documents that relate to it ("Relates From:  Number").
#include "platform/report/Report.h"

namespace orv {

class RelationList : public report::Report {
protected:
    RelationList(const QString& title, int width);
    void format(report::Section& section, const report::Row& row) override;
};

class subRelateHd : public RelationList {
public:
    subRelateHd();
};

class subRelateFromHd : public RelationList {
public:
    subRelateFromHd();
};

// The relateto rows of a document (what it relates to), in stored order.
report::RowSource RelatesTo(const QString& number);
// The relateto rows that name the document, of saved documents only (a
// document still being entered is not listed), in stored order.
report::RowSource RelatesFrom(const QString& number);

}  // namespace orv
