#pragma once
// Pieces that the Locate search's query text and its count from the name
// indexes share.
#include <QByteArrayView>
#include <QString>

namespace orv::locate {

// The condition that the row under `alias` belongs to a saved document.
QString SavedDocumentTest(const QString& alias);

// SQLite's NOCASE order of UTF-8 bytes: < 0, 0 or > 0.
int CompareBytesNoCase(QByteArrayView a, QByteArrayView b);

// The Name search's hits: rows alike in every shown column are one.
inline const QString kNameGroups = QStringLiteral("GROUP BY RNumber, Name, Kind, RecDate, RBook, RPage, Type");

}  // namespace orv::locate
