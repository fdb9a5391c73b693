#include "Placeholders.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "RunContext.h"
#include "SchemaUpgrade.h"

namespace orv {

void RunPayoffBatchPlaceholder() {
    std::fputs("Orvandel: the payoff batch run is not built yet; nothing was paid.\n", stderr);
}

QString ReleaseRelatedPlaceholder() {
    std::fputs("Orvandel: the release batch run is not built yet; nothing was released.\n", stderr);
    return QStringLiteral("0");
}

bool UpgradeDatabasePlaceholder() {
    const QString v = GetDBVersion();
    if (v >= QLatin1String("8.16")) return true;
    MsgBox(QStringLiteral("The main database is at schema version \"%1\" and this program needs \"8.16\". "
                          "The schema upgrade is not built yet, so the database was left unchanged.")
               .arg(v),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Database Upgrade"));
    return false;
}

namespace {
class LoginPlaceholder : public QWidget {
public:
    LoginPlaceholder() {
        setObjectName(QStringLiteral("FrmLogin"));
        setWindowTitle(QStringLiteral("Login"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("The login window is not built yet.\n"
                                                "Orvandel found its data folder and opened the main database."),
                                 this);
        label->setObjectName(QStringLiteral("lblPlaceholder"));
        layout->addWidget(label);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        QObject::connect(close, &QPushButton::clicked, this, &QWidget::close);
        layout->addWidget(close);
    }
};
}  // namespace

void ShowLoginPlaceholder() {
    auto* w = new LoginPlaceholder();
    w->show();
}

}  // namespace orv
