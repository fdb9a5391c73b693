#include "entry/TablesOpener.h"

#include <QWidget>
#include <stdexcept>

#include "core/RunContext.h"

namespace orv {

namespace {
// The opener kept among the run's windows, so that it goes with the run.
class OpenerHolder : public QWidget {
public:
    explicit OpenerHolder(TablesOpener o) : opener(std::move(o)) {}
    TablesOpener opener;
};
const QString kSlot = QStringLiteral("orv.TablesOpener");
}  // namespace

void SetTablesOpener(TablesOpener opener) {
    QPointer<QWidget>& slot = run().forms.named(kSlot);
    delete slot.data();
    slot = new OpenerHolder(std::move(opener));
}

void OpenTables(QWidget* owner, const QString& command) {
    auto* h = dynamic_cast<OpenerHolder*>(run().forms.named(kSlot).data());
    if (!h || !h->opener) throw std::logic_error("The code-table window's opener is not connected.");
    h->opener(owner, command);
}

}  // namespace orv
