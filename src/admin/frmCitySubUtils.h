#pragma once
// The city and subdivision utilities: the two code tables' lists, the
// document counts of a city and the renaming of a subdivision.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui { class frmCitySubUtils; }

namespace orv {

class frmCitySubUtils : public QDialog {
    Q_OBJECT
public:
    explicit frmCitySubUtils(QWidget* owner = nullptr);
    ~frmCitySubUtils() override;

    void LoadCities();
    void LoadSubdivs();
    void cmdUpdateSubdiv_Click();
    void cmdStats_Click();
    void cmdClose_Click();
    // Runs when the window closes: the code-table window reloads its subdivisions.
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QString selectedCity() const;
    QString selectedSubdivision() const;
    std::unique_ptr<Ui::frmCitySubUtils> ui;
};

frmCitySubUtils* ShowCitySubUtils(QWidget* owner, std::function<void()> closed);

}  // namespace orv
