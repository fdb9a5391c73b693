// The entry window's Label 1 and Label 2: the shown boxes go to the label
// printer as the label record.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "MTFORM1.h"
#include "core/AppWindows.h"
#include "core/LabelRecord.h"
#include "core/Rights.h"
#include "ui_MTFORM1.h"

namespace orv {

void MTFORM1::WireLabels() {
    connect(ui->DocLabel1, &QPushButton::clicked, this, &MTFORM1::DocLabel1_Click);
    connect(ui->DocLabel2, &QPushButton::clicked, this, &MTFORM1::DocLabel2_Click);
}

void MTFORM1::DocLabel1_Click() { prtlabel(QStringLiteral("1")); }
void MTFORM1::DocLabel2_Click() { prtlabel(QStringLiteral("2")); }

// The label number optv selects which rights entry is checked: "2" checks DocLabel2 and any other
// value checks DocLabel1. It is also passed on to the label printer window.
void MTFORM1::prtlabel(const QString& optv) {
    if (CommandWithheld(RightsWindow::Entry, optv == QLatin1String("2") ? QStringLiteral("DocLabel2")
                                                                         : QStringLiteral("DocLabel1")))
        return;
    // The text each box shows at this moment; a box that is missing stays empty.
    auto shown = [this](const char* name) -> QString {
        // The widget is looked up by object name among the window's descendants, so a widget that
        // is neither a line edit nor a combo box also yields empty text.
        QWidget* w = findChild<QWidget*>(QLatin1String(name));
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
        return {};
    };
    LabelRecord r;
    r.docid = shown("TextRNumber");
    r.recdate = shown("TextRecDate");
    r.rectime = shown("TextTime");
    r.book = shown("RBook");
    r.page = shown("RPage");
    // The department comes from the window's current department, not from a box.
    r.dept = sCurrentDept;
    r.fees = shown("TextTotal");
    r.fileno = shown("FileNo");
    r.returnto = shown("TextReturn");
    r.pagecount = shown("TextPages");
    r.returnadd1 = shown("TextAdd1");
    r.returnadd2 = shown("TextAdd2");
    r.returnadd3 = shown("TextAdd3");
    r.instrument = shown("ListType");
    r.customer = shown("custName");
    r.customeradd1 = shown("custAdd1");
    r.customeradd2 = shown("custAdd2");
    r.customeradd3 = shown("custAdd3");
    r.consideration = shown("Consider");
    // Charge1 to Charge10 fill charges[0] to charges[9].
    for (int i = 1; i <= 10; ++i) r.charges[i - 1] = shown(QStringLiteral("Charge%1").arg(i).toLatin1().constData());
    // The charged flag is read from the checkbox state, not from shown text.
    r.charged = ui->chkCrg->isChecked();
    // The printer window returns a copy count. A positive count, say 2, becomes printCopies, and a
    // later 0 leaves it at 2.
    const int copies = Connected(appWindows().printLabel, "printLabel")(optv, r);
    if (copies > 0) printCopies = copies;
}

}  // namespace orv
