#include "SchemaUpgrade.h"

#include "RunContext.h"

namespace orv {

QString GetDBVersion() {
    for (const Row& r : run().cnData.select(QStringLiteral("SELECT OptDesc, OptVal FROM options ORDER BY rowid")))
        if (text(r, QStringLiteral("OptDesc")).toUpper() == QLatin1String("DBVERSION"))
            return text(r, QStringLiteral("OptVal")).trimmed();
    return {};
}

}  // namespace orv
