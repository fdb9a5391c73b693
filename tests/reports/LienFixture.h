#pragma once
// Liens and filings on an empty data folder: instrument types with their
// flags and grantee rule, documents with their parties stamped as the entry
// window stamps them (type, side, recording date), relations and releases.
#include <QDateTime>
#include <QVariant>
#include <gtest/gtest.h>

#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::test {

// The clock of the lien printouts and footers.
inline const QDateTime kNow(QDate(2005, 4, 2), QTime(14, 5, 9));

struct LienDoc {
    QString number;
    QString recDate;   // ISO
    QString type;
    QStringList grantors, grantees;
    QVariant releasedBy = QString();
    QStringList relatesTo = {};
    QVariantMap more = {};
};

class LienFixture : public ::testing::Test {
protected:
    LienFixture() : t(TestRun::Data::Empty) {
        t.ctx().sCountyName = QStringLiteral("Marlow County");
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        for (const auto& [type, flag, show] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"LIEN", "MTG", ""},
                 {"MORTGAGE", "MTG", ""},
                 {"FED TAX LIEN", "TAX", "NO"},
                 {"STATE TAX LIEN", "TAX", "No"},
                 {"UCC", "UCC", ""},
                 {"DEED", "", ""}})
            t.db().exec("INSERT INTO instrument (Instrument, Flag, ShowGrantee) VALUES (?, ?, ?)", {type, flag, show});
    }
    void add(const LienDoc& d) {
        DocBuilder b(t.db(), d.number);
        b.recDate(d.recDate).set("Type", d.type).set("ReleasedBy", d.releasedBy);
        for (auto it = d.more.begin(); it != d.more.end(); ++it) b.set(it.key(), it.value());
        for (const QString& g : d.grantors) b.grantor(g);
        for (const QString& g : d.grantees) b.grantee(g);
        for (const QString& r : d.relatesTo) b.relatesTo(r, "B" + r.right(2), "P" + r.right(2));
        b.write();
        for (const char* side : {"grantor", "grantee"})
            t.db().exec(QStringLiteral("UPDATE %1 SET Type = ?, Kind = ?, RecDate = ? WHERE RNumber = ?")
                            .arg(QLatin1String(side)),
                        {d.type, QString::fromLatin1(side).toUpper(), d.recDate, d.number});
    }
    TestRun t;
};

}  // namespace orv::test
