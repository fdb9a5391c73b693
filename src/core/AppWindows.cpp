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

AppWindows::AppWindows()
    : entryWindow([] { return static_cast<QWidget*>(run().forms.get<EntryStandIn>()); }),
      findEntryWindow([] { return static_cast<QWidget*>(run().forms.find<EntryStandIn>()); }),
      imageScreen([]() -> QWidget* { return nullptr; }),
      currentDept([] {
          auto* e = run().forms.find<EntryStandIn>();
          return e ? e->sCurrentDept : QString();
      }),
      setCurrentDept([](const QString& d) { run().forms.get<EntryStandIn>()->sCurrentDept = d; }),
      setAppCaption([] {
          auto* e = run().forms.get<EntryStandIn>();
          e->setWindowTitle(QStringLiteral("Orvandel 8.1 - %1 [%2]").arg(run().sCountyName.trimmed(), e->sCurrentDept));
      }) {}

AppWindows& appWindows() { return *run().windows; }

bool IsReadOnlyUser() { return run().sUserName.toUpper() == QLatin1String("VISITORS"); }

}  // namespace orv
