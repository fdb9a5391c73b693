#pragma once
// A WHERE text built from fixed pieces joined by AND, each piece with its
// bound values, so that no typed value ever becomes part of the SQL.
#include <QStringList>

#include "platform/Database.h"

namespace orv {

struct WhereClause {
    QStringList parts;
    Params params;
    void add(const QString& sql, const Params& p = {}) {
        parts << sql;
        params << p;
    }
    bool isEmpty() const { return parts.isEmpty(); }
    QString text() const { return parts.join(QStringLiteral(" AND ")); }
};

}  // namespace orv
