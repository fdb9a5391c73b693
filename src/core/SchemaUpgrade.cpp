#include "SchemaUpgrade.h"

#include "RunContext.h"
#include "Schema.h"
#include "SchemaDump.h"
#include "frmUpdateDBProgress.h"

namespace orv {

QString GetDBVersion() { return GetDBVersion(run().cnData); }

QString GetDBVersion(Database& db) {
    for (const Row& r : db.select(QStringLiteral("SELECT OptDesc, OptVal FROM options ORDER BY rowid")))
        if (text(r, QStringLiteral("OptDesc")).toUpper() == QLatin1String("DBVERSION"))
            return text(r, QStringLiteral("OptVal")).trimmed();
    return {};
}

namespace {

// A step as the progress window shows it: lines of a status and a progress
// mark, each naming the changes of the table model that it carries out:
// "Table.Column" for a column added or widened at the step's version,
// "Table" for a table made. Names are matched in the model without regard to
// case; an error names the table as the line spells it.
struct Line {
    QString status;   // empty: no status shown
    int progress = 0;
    QStringList changes;
};

struct Step {
    QString version;
    QList<Line> lines;
};

const QList<Step>& steps() {
    static const QList<Step> all = {
        {"8.1",
         {{"Update Grantor Table", 3, {"Grantor.Name"}},
          {"Update Grantee Table", 7, {"Grantee.Name"}},
          {"Update Name Table", 8, {"Name.Name"}}}},
        {"8.11",
         {{"Update FileNo Field", 2, {"Document.FileNo"}},
          {"Update ReceivedFrom Field", 5, {"Document.ReceivedFrom"}},
          {"Update ReturnTo Field", 8, {"Document.ReturnTo"}}}},
        {"8.12", {{"Update Document Table", 5, {"Department.ExportToNDRIN"}}}},
        {"8.13", {{"Creating Class Tables", 6, {"Classes", "DocumentClasses"}}}},
        {"8.14", {{"Updating Location Table", 6, {"Location.Legal"}}}},
        {"8.15",
         {{"Updating Preferences Table", 4, {"Pref.Prefval1"}},
          {"Updating Document Table", 6, {"Document.DocCreator"}},
          {"Updating User Table", 8, {"CDDrive.FullName"}}}},
        {"8.16",
         {{"Updating TRS Table", 3, {"TRS.Twp", "TRS.Rge"}},
          {"Updating Location Table", 6, {"Location.Twp", "Location.Rge"}}}},
    };
    return all;
}

// Carries out one change of the model as the version's step makes it.
void carryOut(Database& db, const QString& version, const QString& change) {
    const SqlDialect& d = db.dialect();
    const QString table = change.section('.', 0, 0);
    const QString column = change.section('.', 1);
    const Schema::Table* t = Schema::findTable(table);
    const Schema::Column* c = t ? t->column(column) : nullptr;
    if (t && column.isEmpty() && t->since == version) {
        db.exec(Schema::createStatement(d, *t, version));
    } else if (c && c->since == version) {
        d.addColumn(table, c->name, Schema::columnType(d, *c, version));
    } else if (c && c->widenedAt(version)) {
        d.widenColumn(table, c->name, c->widthAt(version));
    } else {
        throw std::logic_error(QStringLiteral("%1 is no change of the schema at %2").arg(change, version).toStdString());
    }
}

// Runs one statement under the step's error rule: a statement refused as
// already done is skipped (and shown in debug mode); any other error rolls
// the step back and goes to the caller.
void runStatement(Database& db, const std::function<void()>& statement) {
    try {
        statement();
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::AlreadyExists) {
            db.rollback();
            throw;
        }
        if (run().bDebug) MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, kAppTitle);
    } catch (...) {
        db.rollback();
        throw;
    }
}

bool runStep(const QString& version) {
    const Step* step = nullptr;
    for (const Step& s : steps())
        if (s.version == version) step = &s;
    Q_ASSERT(step);
    Database& db = run().cnData;

    auto* progress = run().forms.get<frmUpdateDBProgress>();
    progress->show();
    progress->UpdateDBSteps = 10;
    db.beginWrite();
    for (const Line& line : step->lines) {
        if (!line.status.isEmpty()) {
            progress->SetStatus(line.status);
            progress->SetProgress(line.progress);
        }
        for (const QString& change : line.changes) runStatement(db, [&] { carryOut(db, version, change); });
    }
    // The first step brings the version row; the others move it on.
    runStatement(db, [&] {
        db.exec(step == &steps().front()
                    ? QStringLiteral("INSERT INTO Options (OptDesc, OptVal) VALUES ('DBVERSION', ?)")
                    : QStringLiteral("UPDATE Options SET OptVal = ? WHERE OptDesc = 'DBVERSION'"),
                {version});
    });
    try {
        db.commit();
    } catch (const DbError&) {
        db.rollback();
        throw;
    }
    progress->SetStatus(QString());
    progress->SetProgress(10);
    run().forms.unload<frmUpdateDBProgress>();
    return true;
}

}  // namespace

bool UpgradeTo81() { return runStep(QStringLiteral("8.1")); }
bool UpgradeTo811() { return runStep(QStringLiteral("8.11")); }
bool UpgradeTo812() { return runStep(QStringLiteral("8.12")); }
bool UpgradeTo813() { return runStep(QStringLiteral("8.13")); }
bool UpgradeTo814() { return runStep(QStringLiteral("8.14")); }
bool UpgradeTo815() { return runStep(QStringLiteral("8.15")); }
bool UpgradeTo816() { return runStep(QStringLiteral("8.16")); }

QString UpgradeQuestionText() {
    const QString crlf = QStringLiteral("\r\n");
    return kAppTitle + ' ' + QString::number(ORV_VERSION_MAJOR) + '.' + QString::number(ORV_VERSION_MINOR) +
           QStringLiteral(" requires ") + QStringLiteral("changes to your database in order to support new features.") +
           crlf + crlf + QStringLiteral("This process may take a few minutes to complete.  ") +
           QStringLiteral("The upgrade is safe and automatic, however, you may ") +
           QStringLiteral("want to perform a backup prior to running this upgrade.") + crlf + crlf +
           QStringLiteral("Please make sure all users are disconnected from the database before ") +
           QStringLiteral("continuing.  Would you like to perform the upgrade now?");
}

int CompareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.trimmed().split('.', Qt::SkipEmptyParts);
    const QStringList pb = b.trimmed().split('.', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // A missing part counts as none at all, below every number.
        if (i >= pa.size()) return -1;
        if (i >= pb.size()) return 1;
        const qint64 x = pa[i].toLongLong(), y = pb[i].toLongLong();
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

QString NewerDatabaseText(const QString& stored) {
    return QStringLiteral("This database is version %1; this program knows databases up to version %2. "
                          "The database was left as it is.")
        .arg(stored, Schema::kCurrentVersion);
}

void RequireCurrentSchema(Database& db) {
    const QString v = GetDBVersion(db);
    const int order = CompareVersions(v, Schema::kCurrentVersion);
    if (order == 0) return;
    if (order > 0) throw DbError(3343, NewerDatabaseText(v));
    // Older: the upgrade asks first and wants every other user out, which a
    // run that no one watches cannot see to.
    const QString stored = v.isEmpty() ? QStringLiteral("This database has no version (it is older than %1)")
                                             .arg(steps().front().version)
                                       : QStringLiteral("This database is version %1").arg(v);
    throw DbError(3343, stored + QStringLiteral("; this program needs version %1. The database was left as it is: "
                                                "a workstation's start upgrades it, after asking.")
                                     .arg(Schema::kCurrentVersion));
}

bool UpgradeDatabase() {
    const QString v = GetDBVersion();
    const int order = CompareVersions(v, Schema::kCurrentVersion);
    if (order > 0) {
        // Made by a newer program: changing it could break that program's data.
        MsgBox(NewerDatabaseText(v) + QStringLiteral("\r\n\r\nPlease use the newer program that this database comes from."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Database Upgrade"));
        return false;
    }
    if (order == 0) return true;
    if (MsgBox(UpgradeQuestionText(), MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Database Upgrade")) !=
        MsgResult::Yes)
        return false;
    // The stored version read above decides for every step.
    for (const Step& step : steps()) {
        if (CompareVersions(v, step.version) >= 0) continue;
        if (&step == &steps().front()) DumpDatabaseSchema();
        runStep(step.version);
    }
    Schema::createIndexes(run().cnData);
    MsgBox(QStringLiteral("The database upgrade was successfully completed."), MsgButtons::OK, MsgIcon::Information,
           QStringLiteral("Upgrade Complete"));
    return true;
}

namespace {

// The message that names the recording numbers more than one document carries:
// the first few and how many in all.
QString RepeatedNumbersText(const QStringList& numbers) {
    const int shown = 10;
    QString list = numbers.mid(0, shown).join(QStringLiteral(", "));
    if (numbers.size() > shown) list += QStringLiteral(", ...");
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("More than one document carries the same recording number. Repeated numbers "
                          "(%1 in all): %2")
               .arg(QString::number(numbers.size()), list) +
           crlf + crlf +
           QStringLiteral("Until the repeats are put right, the database cannot refuse a second document "
                          "under one recording number.");
}

}  // namespace

void EnsureIndexes() {
    const QStringList repeated = Schema::createIndexes(run().cnData);
    if (!repeated.isEmpty()) MsgBox(RepeatedNumbersText(repeated), MsgButtons::OK, MsgIcon::Exclamation, kAppTitle);
}

}  // namespace orv
