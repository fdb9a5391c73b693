#pragma once
// Small shared procedures of the program: township and range formatting, date
// entry shorthand, marking a document changed for the state-network export,
// text, file and dialog helpers.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QAbstractButton;
class QWidget;

namespace orv {

QString FormatTwp(const QString& text, int digits);
QString FormatRge(const QString& text);
QString NormalizeDate(const QString& text);
// The same, with the year that a date typed without one takes given (none:
// such a date is no date).
QString NormalizeDate(const QString& text, std::optional<int> currentYear);
bool MarkDocChanged(const QString& rnumber);
QStringList ReadTextLines(const QString& path);
QString StripLeading(const QVariant& value, const QString& ch);
QString FlattenText(const QVariant& value);
QString SqlQuote(const QVariant& value);
bool MakeFolders(const QString& path);
template <class C> void ClearCollection(C& collection) { collection.clear(); }
QString BrowseFolder(const QString& prompt, QWidget* owner);
void NotYetImplemented();
// Draws a button's caption a little smaller (down to 6 points) where it is
// wider than `room` pixels at the button's font, so that it is not cut.
void FitCaption(QAbstractButton* button, int room);

// The number at the start of a text, read the way the program reads typed
// numbers: leading blanks skipped, blanks inside ignored, stopping at the
// first character that cannot continue a decimal number; 0 when none.
double Val(const QString& text);
// The decimal text of that number without its exponent ("-12.5"), exactly
// as typed: a sign, digits and at most one decimal point; "" when the text
// holds no digit there. `end` receives the index where reading stopped.
QString LeadingNumberText(const QString& text, qsizetype* end = nullptr);
// A number in its shortest decimal form ("5", "12.5", "-3").
QString NumberText(double v);
// Rounds to the nearest whole number, a half to the even neighbour.
long long RoundHalfEven(double v);
// A list of values as one JSON array, bound as one parameter and read back
// in SQL with json_each.
QString JsonArray(const QList<qint64>& values);
QString JsonArray(const QStringList& values);
// The default township (N/S) and range (E/W) directions of the first TRS row.
QString DefaultTwpDirection();
QString DefaultRgeDirection();

}  // namespace orv
