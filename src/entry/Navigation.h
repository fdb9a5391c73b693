#pragma once
// Moving between saved documents and removing one: the neighbours of a
// number in the order of document numbers, the deletion of a document with
// everything that carries its number, and the Supervisor check of the
// Advanced toolbar. The entry window asks, shows and steps its state
// around; the database work is here.
#include <QString>
#include <optional>

namespace orv {
class Database;

// The number of the first document after `number`, or of the last one
// before it, in the text order of document numbers as the database compares
// them (numbers of one width sort as numbers; "12" sorts after "000013").
// Every document counts, whatever its department or type. One row is read
// through the number's index. nullopt when there is none.
std::optional<QString> NextDocumentNumber(Database& db, const QString& number);
std::optional<QString> PreviousDocumentNumber(Database& db, const QString& number);

// Deletes the saved document `number` (compared exactly) in one
// transaction: its document row, its grantor, grantee, relateto, location
// and image rows, its DocumentClasses rows, and the ReleasedBy marks that
// name it on other documents. Rows of other numbers and the image files are
// left alone, and so is the department's last number. False, with nothing
// changed, when no document has that number. A database error or a busy
// database reaches the caller with nothing changed.
bool DeleteDocument(Database& db, const QString& number);

// The image rows of a number in the order of their file names (the image
// screen's rows; DataImage, the number bound).
QString ImagesByNameSource();

// The Advanced toolbar's check of the user: the account's type, trailing
// blanks removed and without regard to case, must be "SUPERVISOR".
enum class SupervisorCheck {
    Admitted,
    UnknownUser,     // no cddrive row: "User Name is Invalid."
    NotSupervisor,   // "Authorization required for this function"
};
SupervisorCheck CheckSupervisor(Database& db, const QString& userName);

}  // namespace orv
