#pragma once
// The archive link's login and field numbers, edited and written at once
// by OK. The password goes to the workstation user's key store; the archive
// program, this workstation's own, to the user's registry.
#include <QDialog>
#include <memory>

namespace Ui { class frmAEConfig; }

namespace orv {

class frmAEConfig : public QDialog {
    Q_OBJECT
public:
    explicit frmAEConfig(QWidget* owner = nullptr);
    ~frmAEConfig() override;

    void LoadData();
    // Writes the six values; false (the dialog stays open) when the
    // database refused them.
    bool SaveData();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmAEConfig> ui;
};

// Opens the dialog modal to `owner`; it goes when it closes.
frmAEConfig* ShowAEConfig(QWidget* owner);

}  // namespace orv
