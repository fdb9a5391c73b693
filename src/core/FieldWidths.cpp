/*
 * Measures typed text against the declared widths of Schema's table model and refuses the first
 * value that is too long, either as a message or as a thrown DbError.
 */
#include "FieldWidths.h"

#include "Schema.h"
#include "platform/Database.h"

namespace orv {

int DeclaredWidth(const QString& table, const QString& column) {
    const Schema::Table* t = Schema::findTable(table);
    const Schema::Column* c = t ? t->column(column) : nullptr;
    // Only text columns have a width here; numeric, date and unknown columns give 0.
    return c && c->kind == Schema::Kind::Text ? c->width : 0;
}

QString WidthRefusal(const QString& table, const QList<TypedValue>& values) {
    for (const TypedValue& v : values) {
        // Null and non-text values are never measured.
        if (v.value.isNull() || v.value.typeId() != QMetaType::QString) continue;
        const int width = DeclaredWidth(table, v.column);
        // A declared width wins over the value's own limit, and with neither the value always
        // passes: 51 characters against width 50 is refused.
        const int limit = width > 0 ? width : v.limit;
        const qsizetype length = v.value.toString().size();
        if (limit <= 0 || length <= limit) continue;
        const QString field = v.field.isEmpty() ? v.column : v.field;
        return QStringLiteral("\"%1\" holds %2 characters, but only %3 can be stored there.")
            .arg(field)
            .arg(length)
            .arg(limit);
    }
    return {};
}

void CheckWidths(const QString& table, const QList<TypedValue>& values) {
    const QString refusal = WidthRefusal(table, values);
    if (!refusal.isEmpty()) throw DbError(kFieldTooLong, refusal + QStringLiteral(" Nothing was saved."));
}

}  // namespace orv
