#pragma once
// The township/range/section builder: fills table TRS from three ranges
// (TrsBuilder), showing each combination as it is added.
#include <QWidget>
#include <memory>

namespace Ui { class TRS; }

namespace orv {

class TRS : public QWidget {
    Q_OBJECT
public:
    explicit TRS(QWidget* parent = nullptr);
    ~TRS() override;
    void command1_Click();

private:
    std::unique_ptr<Ui::TRS> ui;
};

// "Build TRS Table": the one builder window, shown.
TRS* ShowTrsBuilder();

}  // namespace orv
