#include "AppWindows.h"

#include <QMainWindow>

#include "RunContext.h"

namespace orv {

namespace {

// The entry window of a run that connects none (the core's own tests): a
// bare main window that keeps the department and the caption.
class BareEntryWindow : public QMainWindow {
public:
    QString sCurrentDept;
    BareEntryWindow() {
        setObjectName(QStringLiteral("MTFORM1"));
        setWindowTitle(QStringLiteral("Orvandel"));
        resize(640, 400);
    }
};

}  // namespace

AppWindows::AppWindows()
    : entryWindow([] { return static_cast<QWidget*>(run().forms.get<BareEntryWindow>()); }),
      findEntryWindow([] { return static_cast<QWidget*>(run().forms.find<BareEntryWindow>()); }),
      imageScreen([]() -> QWidget* { return nullptr; }),
      currentDept([] {
          auto* e = run().forms.find<BareEntryWindow>();
          return e ? e->sCurrentDept : QString();
      }),
      setCurrentDept([](const QString& d) { run().forms.get<BareEntryWindow>()->sCurrentDept = d; }),
      setAppCaption([] {
          auto* e = run().forms.get<BareEntryWindow>();
          e->setWindowTitle(QStringLiteral("Orvandel 8.1 - %1 [%2]").arg(run().sCountyName.trimmed(), e->sCurrentDept));
      }) {}

AppWindows& appWindows() { return *run().windows; }

bool IsReadOnlyUser() { return run().sUserName.toUpper() == QLatin1String("VISITORS"); }

}  // namespace orv
