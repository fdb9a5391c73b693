#include "AppWindows.h"

#include <QMainWindow>

#include "RunContext.h"

namespace orv {

namespace {

// Stands in for the entry window until it is built.
class EntryStandIn : public QMainWindow {
public:
    QString sCurrentDept;
    EntryStandIn() {
        setObjectName(QStringLiteral("MTFORM1"));
        setWindowTitle(QStringLiteral("Orvandel"));
        resize(640, 400);
    }
};

}  // namespace

AppWindows& appWindows() {
    static AppWindows w{
        [] { return static_cast<QWidget*>(run().forms.get<EntryStandIn>()); },
        [] { return static_cast<QWidget*>(run().forms.find<EntryStandIn>()); },
        []() -> QWidget* { return nullptr; },
        [] {
            auto* e = run().forms.find<EntryStandIn>();
            return e ? e->sCurrentDept : QString();
        },
        [](const QString& d) { run().forms.get<EntryStandIn>()->sCurrentDept = d; },
        [] {
            auto* e = run().forms.get<EntryStandIn>();
            e->setWindowTitle(QStringLiteral("Orvandel 8.1 - %1 [%2]").arg(run().sCountyName.trimmed(), e->sCurrentDept));
        },
    };
    return w;
}

bool IsReadOnlyUser() { return run().sUserName.toUpper() == QLatin1String("VISITORS"); }

}  // namespace orv
