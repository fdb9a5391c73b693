#pragma once
// The Advanced toolbar: the supervisors' tools, each a button dispatched by
// its key (AdvancedTools).
#include <QWidget>
#include <memory>

namespace Ui { class frmAdvanced; }

namespace orv {

class frmAdvanced : public QWidget {
    Q_OBJECT
public:
    explicit frmAdvanced(QWidget* owner = nullptr);
    ~frmAdvanced() override;

    // A toolbar button's click, given its key.
    void tbrTools_ButtonClick(const QString& key);
    void DoReleaseRelated();
    void cmdClose_Click();

private:
    std::unique_ptr<Ui::frmAdvanced> ui;
};

// File > Advanced for an admitted account: the one toolbar, owned by `owner`.
frmAdvanced* ShowAdvancedToolbar(QWidget* owner);

}  // namespace orv
