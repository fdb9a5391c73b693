#pragma once
// The login window: identifies the person at the workstation, decides what
// that person may change and hands over to the entry window. It also keeps
// the workstation's "Open Fullscreen" choice.
#include <QWidget>

#include "platform/Database.h"

namespace Ui {
class FrmLogin;
}

namespace orv {

class FrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);
    ~FrmLogin() override;

    Ui::FrmLogin* ui;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void chkFullscreen_Toggled(bool checked);
    void command2_Click();
    // The account of the typed name, or an empty record; the name is bound,
    // never spliced. nullopt when the database was busy and the clerk cancelled.
    std::optional<Row> findAccount(const QString& userName);
    // True when the typed password is the account's; a stored clear
    // password that matches is replaced by its hash.
    bool passwordMatches(const Row& account, const QString& typed);

    Database DataCD;   // the window's own connection to the main database
};

// Shows the login window, not modal, owned by owner (none at start-up).
FrmLogin* ShowLogin(QWidget* owner = nullptr);

}  // namespace orv
