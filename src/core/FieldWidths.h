#pragma once
// Text that a user typed is refused before anything is written when it is
// longer than its column's declared width in the table model: the database
// keeps the widths only as declarations and would store any length. Where
// the program cuts a value to its width instead (party names, class names,
// preferences), it cuts before it writes and this check never refuses it.
#include <QList>
#include <QString>
#include <QVariant>

namespace orv {

// The number of the error that refuses a value too long for its column.
inline constexpr int kFieldTooLong = 3163;

struct TypedValue {
    QString column;   // the column of the table it is written to
    QVariant value;   // as it would be written; only text is measured
    QString field;    // the box or field as the user knows it ("Name", "Certificate No")
    int limit = 0;    // the box's own limit where the column's width is not fixed (0: none)
};

// The most characters the column of a main-database table may hold: its
// declared width, 0 when it has none (or the table or column is unknown).
int DeclaredWidth(const QString& table, const QString& column);

// The message that refuses the first value longer than its column's width
// (or its own limit): "\"Name\" holds 51 characters, but only 50 can be
// stored there." Empty when every value fits.
QString WidthRefusal(const QString& table, const QList<TypedValue>& values);

// Throws DbError kFieldTooLong with WidthRefusal's message and "Nothing was
// saved." when a value is too long; windows show it as they show the
// database's refusals.
void CheckWidths(const QString& table, const QList<TypedValue>& values);

}  // namespace orv
