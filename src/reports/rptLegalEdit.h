#pragma once
// The legal descriptions of one document inside a report's band: a caption
// row over the rows (printed only when there are rows), then per location
// row the lot, block, city, subdivision, township, range, section and
// aliquot legal; a second line with the office's three extra columns, each
// after the caption the entry window gives it; and the free-text legal.
// Which extra captions print is decided by the document's first row.
#include <QStringList>

#include "platform/report/Report.h"

namespace orv {

class Database;

// The entry window's captions of the three extra legal columns: the options
// GRIDLBL1 to GRIDLBL3 where set, else "Pin", "Geo Code", "Cert of Serv".
QStringList ExtraLegalCaptions(Database& db);

class rptLegalEdit : public report::Report {
public:
    // `expanded`: the 8.5 x 14 layouts (the free text prints 18000 wide).
    rptLegalEdit(Database& db, bool expanded, QStringList extraCaptions);

protected:
    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;

private:
    void applyWidth();

    Database& db_;
    bool expanded_;
    QStringList captions_;
    // The document whose first row decided the captions of this embedding.
    QString decidedFor_;
    bool found_ = false;
    QString pinCaption_, geoCaption_, cosCaption_;
};

// The location rows of a document by `Sort`.
report::RowSource DocumentLegals(const QString& number);

}  // namespace orv
