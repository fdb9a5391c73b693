#pragma once
// The relations of one document inside a report's band, one line per
// relateto row, in stored order: `subRelate` the documents it relates to
// (number, book, page, "T"), `subRelateFrom` the saved documents that relate
// to it (the relating number, its book and first page, "F").
//
// Their column headings ("Number", "Book", "Page") stand in a band of no
// height: the parent's own captions head the columns. `subRelate` keeps the
// heading mode its parent gives ("Edit" shows the heading band until the
// first row arrives; any other mode hides it); the mode belongs to the
// embedding, never to the program.
#include <QList>
#include <QString>

#include "platform/report/Report.h"

namespace orv {

class subRelate : public report::Report {
public:
    explicit subRelate(QString headingMode = {});
    const QString& headingMode() const { return mode_; }

protected:
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    QString mode_;
};

class subRelateFrom : public report::Report {
public:
    subRelateFrom();

protected:
    void fetchData(const report::Row& row) override;
};

// The rows each of them prints for a document (RelatesTo and RelatesFrom of
// RelationReports, read at once), for a parent that sizes its band by them.
QList<report::Row> RelatesToRows(const QString& number);
QList<report::Row> RelatesFromRows(const QString& number);

}  // namespace orv
