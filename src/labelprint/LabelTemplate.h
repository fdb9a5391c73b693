#pragma once
// Label templates: text files in the data folder's "labels" folder whose
// {placeholders} take the label data and whose [DIRECTIVE=value] lines set
// paper, spacing, copies and fonts.
#include <QString>
#include <stdexcept>

#include "core/LabelRecord.h"
#include "platform/print/DirectPrinter.h"

namespace orv {
class Database;
}

namespace orv::labels {

// A template that cannot be printed: the label ends there.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value of a directive line: the text between its first "=" and its
// last "]". Throws TemplateError for a line without "]".
QString GetDirectiveValue(const QString& line);

// The initials of the user who created document `r.docid`: the first
// character of the full name and the one after every blank in it.
QString GetCreatorInitials(const Database& db, const LabelRecord& r);

// Prints template `name` of `dataPath`/labels on `p`, one job per copy. A
// name that is no plain file name there, or a missing file, prints nothing.
// Throws TemplateError (or DbError) when the run cannot go on; jobs already
// sent stay sent.
void PrintLabelTemplate(const QString& name, const LabelRecord& r, print::DirectPrinter& p, const Database& db,
                        const QString& dataPath);

}  // namespace orv::labels
