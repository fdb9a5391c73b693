// The entry window's party and relation grids: the completion of a row the
// clerk types into them. A new document's rows are written under the
// window's entry key, a saved document's under its number.
#include "MTFORM1.h"

#include "core/AppWindows.h"
#include "core/RunContext.h"
#include "entry/DataGrid.h"
#include "entry/DocumentStore.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::ConnectGridRows() {
    ui->DbGridGrantor->beforeInsert = [this](QVariantMap& row) {
        return CompletePartyRow(row, QStringLiteral("GRANTOR"));
    };
    ui->DBGridGrantee->beforeInsert = [this](QVariantMap& row) {
        return CompletePartyRow(row, QStringLiteral("GRANTEE"));
    };
    ui->GridRelate->beforeInsert = [this](QVariantMap& row) { return CompleteRelateRow(row); };
}

QString MTFORM1::RowOwner() const {
    return recordState() == kStateNew ? entryKey_ : ui->TextRNumber->text().trimmed();
}

bool MTFORM1::CompletePartyRow(QVariantMap& row, const QString& kind) {
    if (IsReadOnlyUser()) return false;
    const QString number = ui->TextRNumber->text().trimmed();
    const QString type = ui->ListType->currentText();
    if (number.isEmpty() || type.isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Document Number and Type"), MsgButtons::OK, MsgIcon::None,
               std::nullopt, this);
        ui->TextRNumber->setFocus();
        return false;
    }
    QString name;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) name = it.value().toString();
    if (name.trimmed().isEmpty()) {
        MsgBox(kind == QLatin1String("GRANTOR") ? QStringLiteral("Please enter a Grantor Name!")
                                                : QStringLiteral("Please enter a Grantee Name!"),
               MsgButtons::OK, MsgIcon::None, std::nullopt, this);
        return false;
    }
    DataControl* source = kind == QLatin1String("GRANTOR") ? DataGrantor : DataGrantee;
    // The grid shows the rows of the document, the new one with them.
    const QString owner = RowOwner();
    if (source->recordParams() != Params{owner}) {
        source->setRecordSource(source->recordSource(), {owner});
        source->refreshQuietly();
    }
    row[QStringLiteral("RNumber")] = owner;
    row[QStringLiteral("Type")] = type;
    row[QStringLiteral("Kind")] = kind;
    const auto recDate = BoxDateToIso(ui->TextRecDate->text(), run().clock->today());
    if (recDate && !recDate->isEmpty()) row[QStringLiteral("RecDate")] = *recDate;
    row[QStringLiteral("RBook")] = ui->RBook->text();
    row[QStringLiteral("RPage")] = ui->RPage->text();
    if (row.value(QStringLiteral("Sort")).toString().isEmpty()) {
        row.remove(QStringLiteral("SORT"));
        row[QStringLiteral("Sort")] = source->rowCount() + 1;
    }
    // Tab leaves the grid again.
    ui->DbGridGrantor->setTabKeyNavigation(false);
    ui->DBGridGrantee->setTabKeyNavigation(false);
    return true;
}

bool MTFORM1::CompleteRelateRow(QVariantMap& row) {
    if (IsReadOnlyUser()) return false;
    const QString number = ui->TextRNumber->text().trimmed();
    if (number.isEmpty() || ui->ListType->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Valid Document Number and Type"), MsgButtons::OK, MsgIcon::None,
               std::nullopt, this);
        ui->TextRNumber->setFocus();
        return false;
    }
    const QString owner = RowOwner();
    if (DataGridRelate->recordParams() != Params{owner}) {
        DataGridRelate->setRecordSource(RelateSource(), {owner});
        DataGridRelate->refreshQuietly();
    }
    const QString page = row.value(QStringLiteral("RelateToPage")).toString();
    if (!page.isEmpty() && page.size() < 4) row[QStringLiteral("RelateToPage")] = page.rightJustified(4, '0');
    row[QStringLiteral("RNumber")] = owner;
    row[QStringLiteral("RBook")] = ui->RBook->text();
    row[QStringLiteral("RPage")] = ui->RPage->text();
    return true;
}

}  // namespace orv
