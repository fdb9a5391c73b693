#pragma once
// The fee and reception edit list, the clerk's proof list: per document its
// number, dates, type, book and page, the ten fee lines with their total and
// the "C" of a charged document, every grantor and grantee, the return-to
// block, file number, consideration and description, and, as chosen, its
// relations, notes and legal descriptions. `rptEdit` prints it on letter
// paper, `rptEdit14` on 8.5 x 14 paper in wider columns; both landscape.
#include <QStringList>

#include "JournalHeading.h"

namespace orv {

class Database;

struct EditListOptions {
    bool keepTogether = false;   // an entry never splits across pages
    bool legal = false, relate = false, notes = false;   // the dialog's include boxes
    QStringList extraLegalCaptions;                      // see ExtraLegalCaptions
};

// True when the preference KeepTogether_FREdit reads YES in any case.
bool KeepEditEntriesTogether();

// Shows the "FileNo:" caption: a file number that is neither blank nor the
// number zero.
bool ShowsFileNumber(const QVariant& fileNo);

class EditList : public report::Report {
public:
    struct Layout;   // where the entry's columns stand on the paper

protected:
    EditList(const QString& title, const JournalHeading& heading, Database& db, EditListOptions options,
             const Layout& layout);

    void reportStart() override;
    void fetchData(const report::Row& row) override;
    void format(report::Section& section, const report::Row& row) override;
    // What the include boxes hide in the entry of each document.
    virtual void applyIncludeBoxes(report::Section& detail) = 0;

    EditListOptions options_;

private:
    Database& db_;
    bool expanded_;
    QString number_;
};

// Letter paper: the Relate, Notes and Legal boxes each hide their part; with
// Notes off the legal descriptions move up into the notes' place.
class rptEdit : public EditList {
public:
    rptEdit(const JournalHeading& heading, Database& db, EditListOptions options);

protected:
    void applyIncludeBoxes(report::Section& detail) override;
};

// 8.5 x 14 paper: only the Relate box counts; with it off the notes and the
// legal descriptions move up into the relations' place.
class rptEdit14 : public EditList {
public:
    rptEdit14(const JournalHeading& heading, Database& db, EditListOptions options);

protected:
    void applyIncludeBoxes(report::Section& detail) override;
};

}  // namespace orv
