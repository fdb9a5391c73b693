/*
 * A certificates window with four views that share the central area: an entry frame for one
 * certificate, a locate frame for criteria and the report, a result grid and an editable grid of
 * certificate types. shown_ holds the rowid of the certificate in the entry, and Update and Delete
 * act on it. filling_ is set while the program fills the grids, so that their cellChanged handlers
 * write nothing back. Add mode is known only by the Add button being hidden. Each database call
 * goes through read or write, which retry while the database is busy and report failures.
 */
#include "reports/FormCert.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "reports/FormHelpers.h"
#include "reports/rptCert1.h"
#include "core/AppWindows.h"
#include "core/Busy.h"
#include "core/ColumnSamples.h"
#include "core/ReportRun.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "platform/Screen.h"

namespace orv {

namespace {

// A Qt input mask for an optional hh:mm time with an AM/PM suffix, using '_' as the blank
// character.
const QString kTimeMask = QStringLiteral("00:00 aa;_");

QString boxTime(const QLineEdit* box) {
    QString t = box->text();
    t.remove(QLatin1Char('_'));
    t = t.trimmed();
    // With no digits typed, removing the blanks and trimming leaves only the mask's ':', which
    // counts as no time.
    return t == QLatin1String(":") ? QString() : t;
}

// The new widget is a child of parent, so Qt deletes it with the parent; the object name and
// geometry are set here once.
template <class B> B* placed(QWidget* parent, const char* name, QRect r) {
    auto* b = new B(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(r);
    return b;
}

void captionAbove(QWidget* parent, const QString& text, QRect below) {
    auto* l = new QLabel(text, parent);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    // The caption is 17 high and ends 1 above the box it names.
    l->setGeometry(below.x(), below.y() - 18, below.width(), 17);
}

const QStringList kGridColumns = CertificateColumns();

}  // namespace

FormCert::FormCert(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormCert"));
    setWindowTitle(QStringLiteral("Certificates"));
    // The window deletes itself on close, so each opening comes from the forms registry.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    fillTypes();
    Frm1->show();
    frmLoc->hide();
    DBGridar->hide();
    DBGrid1->hide();
    // The window starts on the entry frame in browse mode: Add, Unlock and Delete are shown.
    setButtons(false);
}

void FormCert::build() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    resize(Screen::size(9135, 4380));

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* table = file->addAction(QStringLiteral("Table"), this, &FormCert::MenuTable1_Click);
    table->setObjectName(QStringLiteral("MenuTable1"));
    file->addAction(QStringLiteral("&Exit"), this, &FormCert::MenuExit_Click)->setObjectName(QStringLiteral("MenuExit"));
    menuBar()->addAction(QStringLiteral("&Entry"), this, &FormCert::MenuAdd_Click)->setObjectName(QStringLiteral("MenuAdd"));
    menuBar()->addAction(QStringLiteral("&Locate"), this, &FormCert::MenuLocate_Click)->setObjectName(QStringLiteral("MenuLocate"));
    // Reports opens the same locate frame as Locate, where the Report button is.
    menuBar()->addAction(QStringLiteral("&Reports"), this, &FormCert::MenuLocate_Click)->setObjectName(QStringLiteral("MenuReports"));

    Frm1 = placed<QFrame>(central, "Frm1", tw(0, 0, 8895, 2400));
    DocType = placed<QComboBox>(Frm1, "DocType", tw(150, 525, 1365, 315));
    DocType->setEditable(true);
    captionAbove(Frm1, QStringLiteral("Certificate Type"), DocType->geometry());
    // The arrows stand as tall as the number box beside them: at the layout's
    // 165 x 195 twips the button's margins leave no room for the arrow.
    Command2 = placed<QPushButton>(Frm1, "Command2", tw(1725, 525, 195, 285));
    Command2->setText(QStringLiteral("<"));
    RNumber = placed<QLineEdit>(Frm1, "RNumber", tw(1950, 525, 1395, 285));
    RNumber->setMaxLength(kCertificateNumberLength);
    captionAbove(Frm1, QStringLiteral("Certificate No"), RNumber->geometry());
    Command1 = placed<QPushButton>(Frm1, "Command1", tw(3450, 525, 195, 285));
    Command1->setText(QStringLiteral(">"));
    Name1 = placed<QLineEdit>(Frm1, "Name1", tw(3825, 525, 1845, 285));
    captionAbove(Frm1, QStringLiteral("Name"), Name1->geometry());
    DocDate = placed<QLineEdit>(Frm1, "DocDate", tw(5925, 525, 1185, 285));
    captionAbove(Frm1, QStringLiteral("Cert Date"), DocDate->geometry());
    DocTime = placed<QLineEdit>(Frm1, "DocTime", tw(5925, 1200, 1185, 285));
    captionAbove(Frm1, QStringLiteral("CertTime"), DocTime->geometry());
    RecDate = placed<QLineEdit>(Frm1, "RecDate", tw(7275, 510, 1170, 285));
    captionAbove(Frm1, QStringLiteral("Rec Date"), RecDate->geometry());
    RecTime = placed<QLineEdit>(Frm1, "RecTime", tw(7275, 1200, 1185, 285));
    captionAbove(Frm1, QStringLiteral("Rec Time"), RecTime->geometry());
    auto button = [&](const char* name, const char* text, QRect r) {
        auto* b = placed<QPushButton>(Frm1, name, r);
        b->setText(QLatin1String(text));
        return b;
    };
    // Save sits on Unlock's place and Cancel on Delete's; setButtons shows only one of each pair.
    frm1Add = button("frm1Add", "Add", tw(2680, 1875, 735, 255));
    frm1Add->setToolTip(QStringLiteral("Add a Record"));
    frm1Save = button("frm1Save", "Save", tw(3405, 1875, 735, 255));
    frm1Update = button("frm1Update", "&Unlock", tw(3405, 1875, 735, 255));
    frm1Cancel = button("frm1Cancel", "Cancel", tw(4125, 1875, 735, 255));
    frm1Delete = button("frm1Delete", "Delete", tw(4125, 1875, 735, 255));
    connect(Command1, &QPushButton::clicked, this, &FormCert::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormCert::Command2_Click);
    connect(frm1Add, &QPushButton::clicked, this, &FormCert::frm1Add_Click);
    connect(frm1Save, &QPushButton::clicked, this, &FormCert::frm1Save_Click);
    connect(frm1Update, &QPushButton::clicked, this, &FormCert::frm1Update_Click);
    connect(frm1Cancel, &QPushButton::clicked, this, &FormCert::frm1Cancel_Click);
    connect(frm1Delete, &QPushButton::clicked, this, &FormCert::frm1Delete_Click);

    frmLoc = placed<QFrame>(central, "frmLoc", tw(0, 0, 8895, 3015));
    DBList2 = placed<QComboBox>(frmLoc, "DBList2", tw(240, 465, 1440, 315));
    DBList2->setEditable(true);
    captionAbove(frmLoc, QStringLiteral("Certificate Type"), DBList2->geometry());
    auto crit = [&](const char* name, const char* label, QRect r) {
        auto* b = placed<QLineEdit>(frmLoc, name, r);
        captionAbove(frmLoc, QLatin1String(label), r);
        return b;
    };
    StartName = crit("StartName", "Start Name", tw(240, 1065, 1845, 285));
    EndName = crit("EndName", "End Name", tw(2250, 1065, 1845, 285));
    StartDate = crit("StartDate", "Start Date", tw(240, 1785, 1395, 285));
    EndDate = crit("EndDate", "End Date", tw(2250, 1785, 1395, 285));
    StartNo = crit("StartNo", "Start Number", tw(240, 2460, 1395, 285));
    EndNo = crit("EndNo", "End Number", tw(2250, 2460, 1395, 285));
    auto* clear = placed<QPushButton>(frmLoc, "Command3", tw(3600, 360, 495, 255));
    clear->setText(QStringLiteral("Clear"));
    auto* locate = placed<QPushButton>(frmLoc, "Command4", tw(6360, 480, 855, 375));
    locate->setText(QStringLiteral("Locate"));
    locate->setStyleSheet(QStringLiteral("background-color: #00C000;"));
    auto* rep = placed<QPushButton>(frmLoc, "Command5", tw(6360, 960, 855, 375));
    rep->setText(QStringLiteral("Report"));
    placed<QLabel>(frmLoc, "lblOrder", tw(7560, 360, 855, 255))->setText(QStringLiteral("Order by"));
    opt1 = placed<QRadioButton>(frmLoc, "opt1", tw(7560, 600, 1095, 255));
    opt1->setText(QStringLiteral("Type"));
    opt1->setChecked(true);
    opt2 = placed<QRadioButton>(frmLoc, "opt2", tw(7560, 840, 855, 375));
    opt2->setText(QStringLiteral("Name"));
    opt3 = placed<QRadioButton>(frmLoc, "opt3", tw(7560, 1200, 1095, 255));
    opt3->setText(QStringLiteral("Date"));
    // The wait frame covers part of the locate frame and is shown only while Command5 builds the
    // report.
    frmWait = placed<QFrame>(frmLoc, "frmWait", tw(2520, 0, 3975, 2175));
    frmWait->setFrameShape(QFrame::Box);
    frmWait->setAutoFillBackground(true);
    auto* waitText = placed<QLabel>(frmWait, "lblWait", tw(360, 1680, 3375, 375));
    waitText->setText(QStringLiteral("Preparing Your Report - Please Wait!"));
    waitText->setAlignment(Qt::AlignCenter);
    waitText->setStyleSheet(QStringLiteral("color: #404040; background-color: #C0C0C0; font-weight: bold;"));
    frmWait->hide();
    connect(clear, &QPushButton::clicked, this, &FormCert::Command3_Click);
    connect(locate, &QPushButton::clicked, this, &FormCert::Command4_Click);
    connect(rep, &QPushButton::clicked, this, &FormCert::Command5_Click);

    DBGridar = placed<QTableWidget>(central, "DBGridar", tw(120, 120, 11655, 3975));
    DBGridar->setColumnCount(int(kGridColumns.size()));
    DBGridar->setHorizontalHeaderLabels(kGridColumns);
    {
        // Columns are sized for six-digit numbers when the database is closed or the length query
        // fails; such a failure is ignored here.
        int numberLength = 6;
        try {
            if (run().cnData.isOpen()) numberLength = RecordingNumberLength(run().cnData);
        } catch (const DbError&) {
        }
        for (int c = 0; c < kGridColumns.size(); ++c) WidenColumnToSample(DBGridar, c, kGridColumns[c], numberLength);
    }
    connect(DBGridar, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DBGridar_DblClick(row); });
    // An edit writes the typed text to the column of the stored certificate whose rowid is in
    // column 0. A read-only user or a failed write puts the row back as stored.
    connect(DBGridar, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (filling_) return;
        const qint64 rowid = DBGridar->item(row, 0)->data(Qt::UserRole).toLongLong();
        const QString typed = DBGridar->item(row, col)->text();
        if (RefusedToReadOnlyUser(this) || !write([&] {
                ChangeCertificateColumn(run().cnData, rowid, kGridColumns[col], typed);
                return CertWrite::Stored;
            }, nullptr))
            showResultRow(row);
    });

    DBGrid1 = placed<QTableWidget>(central, "DBGrid1", tw(2040, 2640, 2655, 1695));
    DBGrid1->setColumnCount(1);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CertType")});
    DBGrid1->installEventFilter(this);
    // A row with a rowid renames its type. The blank last row inserts a new type when text is
    // typed, and inserts nothing when left empty. Both grids are refilled afterwards, so the
    // combos follow the table.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int row, int) {
        if (filling_) return;
        if (RefusedToReadOnlyUser(this)) {
            // Refilling the grid puts back the stored text over the refused edit.
            fillTypeGrid();
            return;
        }
        const QString text = DBGrid1->item(row, 0)->text();
        const QVariant rowid = DBGrid1->item(row, 0)->data(Qt::UserRole);
        write([&] {
            if (rowid.isValid())
                run().cnData.exec(QStringLiteral("UPDATE certtype SET CertType = ? WHERE rowid = ?"), {text, rowid});
            else if (!text.isEmpty())
                run().cnData.exec(QStringLiteral("INSERT INTO certtype (CertType) VALUES (?)"), {text});
            return CertWrite::Stored;
        }, nullptr);
        fillTypeGrid();
        fillTypes();
    });

    // Name1 and DocTime get no filter, so leaving them checks nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{DocType, RNumber, DocDate, RecDate, RecTime, StartDate, EndDate})
        w->installEventFilter(this);
}

bool FormCert::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // Focus-out events still go on to the base filter, so the boxes lose focus as usual.
        if (o == DocType) DocType_LostFocus();
        else if (o == RNumber) RNumber_LostFocus();
        else if (o == DocDate) DocDate_LostFocus();
        else if (o == RecDate) RecDate_LostFocus();
        else if (o == RecTime) RecTime_LostFocus();
        else if (o == StartDate) StartDate_LostFocus();
        else if (o == EndDate) EndDate_LostFocus();
    } else if (o == DBGrid1 && e->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        const int row = DBGrid1->currentRow();
        // Only a stored type can be deleted; the blank add row has no rowid.
        if (row >= 0 && DBGrid1->item(row, 0) && DBGrid1->item(row, 0)->data(Qt::UserRole).isValid() &&
            !RefusedToReadOnlyUser(this)) {
            const QVariant rowid = DBGrid1->item(row, 0)->data(Qt::UserRole);
            write([&] {
                run().cnData.exec(QStringLiteral("DELETE FROM certtype WHERE rowid = ?"), {rowid});
                return CertWrite::Stored;
            }, nullptr);
            fillTypeGrid();
            fillTypes();
        }
        // Delete is taken by the filter whether or not a row was removed, so the grid never acts
        // on the key itself.
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// Runs a write; a busy database is offered again, a refusal is reported.
// False when nothing was written.
bool FormCert::write(const std::function<CertWrite()>& w, CertWrite* result) {
    try {
        // result is written only when the write ran. A busy database given up leaves the caller's
        // value as it was, and the method returns false.
        CertWrite r = CertWrite::NotFound;
        if (!RetryWhileBusy(this, [&] { r = w(); })) return false;
        if (result) *result = r;
        return r == CertWrite::Stored;
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The certificate could not be stored: %1").arg(e.description()), MsgButtons::OK,
               MsgIcon::Critical, std::nullopt, this);
        return false;
    }
}

// Runs a read; a busy database is offered again, a failure is reported.
// False when nothing was read.
bool FormCert::read(const std::function<void()>& r) {
    try {
        // Gives RetryWhileBusy's answer; false means r was given up or did not run.
        return RetryWhileBusy(this, r);
    } catch (const DbError& e) {
        MsgBox(QStringLiteral("The certificates could not be read: %1").arg(e.description()), MsgButtons::OK,
               MsgIcon::Critical, std::nullopt, this);
        return false;
    }
}

// The types are read once and loaded into both the entry and locate combos. If the read fails, the
// lists are emptied.
void FormCert::fillTypes() {
    QStringList types;
    read([&] {
        types = CertificateTypes(run().cnData);
    });
    for (QComboBox* box : {DocType, DBList2}) {
        const QString text = box->currentText();
        box->clear();
        box->addItems(types);
        // The index is cleared before the typed text is put back, so a refill never leaves the
        // first type selected in place of what was typed.
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

// The mask is dropped, the box cleared and the mask set again, leaving an empty masked time. The
// delete and double-click paths instead leave times unmasked.
void FormCert::resetTime(QLineEdit* box) {
    box->setInputMask(QString());
    box->clear();
    box->setInputMask(kTimeMask);
}

// setButtons(true) hides Add, so a hidden Add button means add mode.
bool FormCert::adding() const { return frm1Add->isHidden(); }

void FormCert::setButtons(bool add) {
    frm1Add->setVisible(!add);
    frm1Update->setVisible(!add);
    frm1Delete->setVisible(!add);
    frm1Save->setVisible(add);
    frm1Cancel->setVisible(add);
}

void FormCert::emptyEntry() {
    RNumber->clear();
    DocDate->clear();
    RecDate->clear();
    Name1->clear();
    DocType->setEditText(QString());
    resetTime(DocTime);
    resetTime(RecTime);
    // Forgetting shown_ makes a later Update warn that no certificate is shown.
    shown_.reset();
}

void FormCert::lockBoxes(bool withName) {
    // RNumber stays enabled, so another number can be typed and looked up while the entry is
    // locked.
    for (QWidget* w : std::initializer_list<QWidget*>{DocDate, DocTime, RecDate, RecTime, DocType}) w->setEnabled(false);
    if (withName) Name1->setEnabled(false);
    frm1Update->setText(QStringLiteral("&Unlock"));
}

void FormCert::showCertificate(const Certificate& c) {
    Name1->setText(c.name);
    DocType->setEditText(c.type);
    DocDate->setText(ShownDate(c.docDate));
    RecDate->setText(ShownDate(c.recDate));
    RNumber->setText(c.number);
    resetTime(DocTime);
    resetTime(RecTime);
    // A null time leaves the box empty under the mask, rather than writing text into it.
    if (!c.docTime.isNull()) DocTime->setText(ShownTime(c.docTime, QStringLiteral("hh:mm AM/PM")));
    if (!c.recTime.isNull()) RecTime->setText(ShownTime(c.recTime, QStringLiteral("hh:mm AM/PM")));
    shown_ = c.rowid;
}

CertificateValues FormCert::values() const {
    return {RNumber->text(), DocType->currentText(), Name1->text(), DocDate->text(), RecDate->text(),
            boxTime(DocTime), boxTime(RecTime)};
}

// ---------------------------------------------------------------- entry frame

void FormCert::DocType_LostFocus() {
    // Outside add mode, changing the type leaves the entry untouched. In add mode the entry is
    // emptied and the next number for the typed type is proposed.
    if (!adding()) return;
    RNumber->clear();
    DocDate->clear();
    RecDate->clear();
    Name1->clear();
    resetTime(DocTime);
    resetTime(RecTime);
    read([&] {
        RNumber->setText(ProposeCertificateNumber(run().cnData, DocType->currentText()));
    });
}

void FormCert::RNumber_LostFocus() {
    Name1->setEnabled(true);
    // In add mode the number is new, so nothing is looked up; Name1 is enabled either way.
    if (adding()) return;
    std::optional<Certificate> found;
    if (!read([&] {
        found = LookupCertificate(run().cnData, RNumber->text(), DocType->currentText());
    }))
        return;
    // A number not found under the type empties the entry and returns the focus to the number. An
    // empty number is left alone.
    if (!found) {
        if (RNumber->text().isEmpty()) return;
        RNumber->clear();
        DocDate->clear();
        RecDate->clear();
        Name1->clear();
        resetTime(DocTime);
        resetTime(RecTime);
        shown_.reset();
        RNumber->setFocus();
        return;
    }
    showCertificate(*found);
}

// ">" and "<": the next or previous number of the type, shown by the
// lookup; past the highest or lowest nothing changes.
void FormCert::stepNumber(bool next) {
    // A nullopt from StepCertificateNumber means there is no further number, and the entry stays
    // as it is.
    std::optional<QString> n;
    if (!read([&] {
        n = StepCertificateNumber(run().cnData, RNumber->text(), DocType->currentText(), next);
    }))
        return;
    if (!n) return;
    RNumber->setText(*n);
    // The stepped number is shown through the same lookup as a typed one, so outside add mode the
    // certificate is loaded.
    RNumber_LostFocus();
}

void FormCert::Command1_Click() { stepNumber(true); }
void FormCert::Command2_Click() { stepNumber(false); }

bool FormCert::dateBox(QLineEdit* box) {
    // An empty date is accepted as is.
    if (box->text().isEmpty()) return true;
    // The current year is passed so that CertDateText can complete the typed text. An empty answer
    // means the text is not a date; a valid one replaces the text with CertDateText's form.
    const QString d = CertDateText(box->text(), run().clock->today().year());
    if (d.isEmpty()) {
        warn(this, QStringLiteral("Please Enter a Valid Date"));
        box->setFocus();
        return false;
    }
    box->setText(d);
    return true;
}

void FormCert::DocDate_LostFocus() { dateBox(DocDate); }

void FormCert::RecDate_LostFocus() {
    if (RecDate->text().isEmpty() || !dateBox(RecDate)) return;
    const QVariant cert = StoredDate(DocDate->text());
    // The stored forms are compared as text. A missing or invalid cert date also triggers the
    // warning, as does a rec date earlier than the cert date.
    if (cert.isNull() || StoredDate(RecDate->text()).toString() < cert.toString()) {
        warn(this, QStringLiteral("RecDate can not be less than CertDate!"));
        RecDate->setFocus();
    }
}

void FormCert::RecTime_LostFocus() {
    const QString t = boxTime(RecTime);
    if (t.isEmpty()) return;
    const QString done = CompleteRecTime(t);
    // The box is rewritten only when CompleteRecTime changed the text.
    if (done != t) RecTime->setText(done);
}

void FormCert::frm1Add_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    for (QWidget* w : std::initializer_list<QWidget*>{RNumber, DocDate, DocTime, RecDate, RecTime, Name1, DocType})
        w->setEnabled(true);
    // The entry is emptied after the boxes are enabled; shown_ is cleared too, so a cancelled add
    // updates nothing.
    emptyEntry();
    DocType->setFocus();
    setButtons(true);
}

void FormCert::frm1Cancel_Click() {
    setButtons(false);
    // Cancel restores nothing: the certificate shown before Add stays cleared.
    emptyEntry();
    DocType->setFocus();
}

void FormCert::frm1Save_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    const CertificateValues v = values();
    // Starting at Stored means that when nothing ran and false came back, no number warning is
    // shown. A database error has already been reported by write.
    CertWrite result = CertWrite::Stored;
    qint64 rowid = 0;
    if (!write([&] { return SaveCertificate(run().cnData, v, &rowid); }, &result)) {
        if (result == CertWrite::NumberTaken)
            warn(this, QStringLiteral("Certificate %1 of type %2 is already taken.").arg(v.number, v.type));
        return;
    }
    // The new rowid becomes shown_, so Update and Delete act on the saved certificate.
    shown_ = rowid;
    lockBoxes(false);
    setButtons(false);
}

void FormCert::frm1Update_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    // The button works in two steps. The first click unlocks the boxes and relabels itself
    // &Update; the next click writes. lockBoxes sets the label back to &Unlock.
    if (frm1Update->text() == QLatin1String("&Unlock")) {
        for (QWidget* w : std::initializer_list<QWidget*>{RNumber, DocDate, DocTime, RecDate, RecTime, Name1, DocType})
            w->setEnabled(true);
        frm1Update->setText(QStringLiteral("&Update"));
        DocType->setFocus();
        return;
    }
    if (!shown_) {
        warn(this, QStringLiteral("No certificate is shown."));
        return;
    }
    const CertificateValues v = values();
    CertWrite result = CertWrite::Stored;
    if (!write([&] { return UpdateCertificate(run().cnData, *shown_, v); }, &result)) {
        if (result == CertWrite::NumberTaken)
            warn(this, QStringLiteral("Certificate %1 of type %2 is already taken.").arg(v.number, v.type));
        else if (result == CertWrite::NotFound)
            warn(this, QStringLiteral("The certificate shown no longer exists."));
        return;
    }
    lockBoxes(false);
    setButtons(false);
}

void FormCert::frm1Delete_Click() {
    if (RefusedToReadOnlyUser(this)) return;
    // The question is asked before checking for a certificate, so with nothing shown a Yes does
    // nothing.
    if (MsgBox(QStringLiteral("Delete this Record?"), MsgButtons::YesNo, MsgIcon::None, kAppTitle, this) != MsgResult::Yes)
        return;
    if (!shown_) return;
    const qint64 rowid = *shown_;
    if (!write([&] { return DeleteCertificate(run().cnData, rowid) ? CertWrite::Stored : CertWrite::NotFound; }, nullptr))
        return;
    std::vector<Certificate> rows;
    read([&] {
        // After the delete, the locate criteria are run again to refill the result grid, and the
        // first remaining certificate is shown.
        rows = CertificatesAfterDelete(run().cnData, criteria());
    });
    fillResult(rows);
    emptyEntry();
    if (!rows.empty()) {
        showCertificate(rows.front());
        // After a delete the times are shown in the general time form.
        DocTime->setInputMask(QString());
        RecTime->setInputMask(QString());
        DocTime->setText(ShownTime(rows.front().docTime, QString()));
        RecTime->setText(ShownTime(rows.front().recTime, QString()));
    }
    // Name1 is locked as well here. Add and Unlock are shown, without calling setButtons.
    lockBoxes(true);
    frm1Add->show();
    frm1Update->show();
}

// ---------------------------------------------------------------- menus

void FormCert::MenuAdd_Click() {
    Frm1->show();
    frmLoc->hide();
    DBGridar->hide();
    DBGrid1->hide();
    emptyEntry();
    // The button mode is not changed, so Add still has to be pressed before a new certificate can
    // be saved.
    DocType->setEnabled(true);
    DocType->setFocus();
}

void FormCert::MenuExit_Click() { close(); }

void FormCert::MenuTable1_Click() {
    // Table toggles between the type grid and the entry frame; the result grid is hidden either
    // way.
    if (DBGrid1->isVisibleTo(this)) {
        DBGrid1->hide();
        Frm1->show();
        DBGridar->hide();
        return;
    }
    DBGrid1->show();
    Frm1->hide();
    DBGridar->hide();
    fillTypeGrid();
    DBGrid1->raise();
}

void FormCert::fillTypeGrid() {
    // filling_ keeps setItem from reaching the cellChanged handler, which would otherwise write
    // each filled cell back.
    filling_ = true;
    Rows rows;
    read([&] {
        rows = run().cnData.select(QStringLiteral("SELECT rowid, CertType FROM certtype ORDER BY rowid"));
    });
    // For example, 3 stored types give 4 rows: rows 0 to 2 carry their rowids, and row 3 is blank,
    // with no rowid, for a new type.
    DBGrid1->setRowCount(int(rows.size()) + 1);   // the last row adds a type
    for (int i = 0; i <= rows.size(); ++i) {
        auto* item = new QTableWidgetItem(i < rows.size() ? rows[i].value(QStringLiteral("CertType")).toString() : QString());
        if (i < rows.size()) item->setData(Qt::UserRole, rows[i].value(QStringLiteral("rowid")));
        DBGrid1->setItem(i, 0, item);
    }
    filling_ = false;
}

void FormCert::MenuLocate_Click() {
    Frm1->hide();
    frmLoc->show();
    DBGridar->hide();
    DBGrid1->hide();
}

// ---------------------------------------------------------------- locate frame

CertCriteria FormCert::criteria() const {
    return {DBList2->currentText(), StartName->text(), EndName->text(), StartDate->text(),
            EndDate->text(),       StartNo->text(),   EndNo->text()};
}

void FormCert::StartDate_LostFocus() { dateBox(StartDate); }
void FormCert::EndDate_LostFocus() { dateBox(EndDate); }

void FormCert::Command3_Click() {
    // The Order by choice is kept.
    for (QLineEdit* b : {StartName, EndName, StartDate, EndDate}) b->clear();
    DBList2->setEditText(QString());
    EndNo->clear();
    StartNo->clear();
}

// A row of the result grid shown again as stored (after a change refused).
void FormCert::showResultRow(int row) {
    // The rowid is read from column 0's item; a missing item or a certificate no longer stored
    // leaves the row as it is.
    QTableWidgetItem* first = DBGridar->item(row, 0);
    if (!first) return;
    std::optional<Certificate> c;
    read([&] { c = ReadCertificate(run().cnData, first->data(Qt::UserRole).toLongLong()); });
    if (!c) return;
    // filling_ keeps the restored texts from being written back as new edits.
    filling_ = true;
    const QStringList texts = CertificateCells(*c);
    for (int k = 0; k < texts.size(); ++k)
        if (QTableWidgetItem* item = DBGridar->item(row, k)) item->setText(texts[k]);
    filling_ = false;
}

void FormCert::fillResult(const std::vector<Certificate>& rows) {
    filling_ = true;
    DBGridar->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const Certificate& c = rows[size_t(i)];
        const QStringList texts = CertificateCells(c);
        for (int k = 0; k < texts.size(); ++k) {
            auto* item = new QTableWidgetItem(texts[k]);
            // Every cell carries the rowid, although the handlers read it from column 0.
            item->setData(Qt::UserRole, c.rowid);
            DBGridar->setItem(i, k, item);
        }
    }
    filling_ = false;
}

namespace {
CertOrder orderOf(const QRadioButton* o2, const QRadioButton* o3) {
    // Name takes precedence over Date; with neither checked the order is Type.
    return o2->isChecked() ? CertOrder::Name : o3->isChecked() ? CertOrder::Date : CertOrder::Type;
}
}  // namespace

void FormCert::Command4_Click() {
    Frm1->hide();
    DBGridar->show();
    DBGridar->raise();
    std::vector<Certificate> rows;
    // The grid is shown before the query; a failed read or an empty result hides it again.
    if (!read([&] { rows = LocateCertificates(run().cnData, criteria(), orderOf(opt2, opt3), CertPurpose::Locate); })) {
        DBGridar->hide();
        return;
    }
    fillResult(rows);
    if (!rows.empty()) {
        DBGridar->setCurrentCell(0, 0);
        return;
    }
    warn(this, QStringLiteral("Whoops! No Records found for this Search"));
    DBGridar->hide();
}

void FormCert::Command5_Click() {
    std::vector<Certificate> rows;
    if (!read([&] { rows = LocateCertificates(run().cnData, criteria(), orderOf(opt2, opt3), CertPurpose::Report); }))
        return;
    // The rows are loaded into the result grid, but the grid is not shown.
    fillResult(rows);
    if (rows.empty()) {
        warn(this, QStringLiteral("Whoops! No Records found for this Search"));
        return;
    }
    // The wait frame is seen while the report is made; each Report makes a
    // fresh report on its own rows, and its preview replaces an earlier one.
    frmWait->show();
    frmWait->raise();
    // repaint draws the wait frame at once, before the report blocks the event loop.
    frmWait->repaint();
    BusyPointer busy;
    report::PageList pages;
    QString failure;
    try {
        pages = rptCert1(run().sCountyName, run().clock->now(), rows).run(ReportServices());
    } catch (const report::RunError& e) {
        failure = e.text();
    }
    // The busy pointer ends and the wait frame hides before any message or preview appears.
    busy.end();
    frmWait->hide();
    if (!failure.isEmpty()) {
        MsgBox(failure, MsgButtons::OK, MsgIcon::Critical, std::nullopt, this);
        return;
    }
    ReportOut().preview(pages, QStringLiteral("rptCert1"), QStringLiteral("Certificates"));
}

void FormCert::DBGridar_DblClick(int row) {
    DBGridar->hide();
    frmLoc->hide();
    Frm1->show();
    // The view switches to the entry even when the row is out of range or empty.
    if (row < 0 || row >= DBGridar->rowCount() || !DBGridar->item(row, 0)) return;
    std::optional<Certificate> c;
    read([&] {
        c = ReadCertificate(run().cnData, DBGridar->item(row, 0)->data(Qt::UserRole).toLongLong());
    });
    if (!c) return;
    Name1->setText(c->name);
    DocType->setEditText(c->type);
    DocDate->setText(ShownDate(c->docDate));
    RecDate->setText(ShownDate(c->recDate));
    RNumber->setText(c->number);
    // As after a delete, the times are shown unmasked in the general time form.
    DocTime->setInputMask(QString());
    DocTime->clear();
    RecTime->setInputMask(QString());
    RecTime->clear();
    DocTime->setText(ShownTime(c->docTime, QString()));
    RecTime->setText(ShownTime(c->recTime, QString()));
    shown_ = c->rowid;
    // The opened certificate is locked and becomes shown_; Name1 stays editable.
    lockBoxes(false);
}

// ---------------------------------------------------------------- hook

void RegisterCertificates() {
    // Each opening shows the form that run().forms gives and brings it to the front.
    appWindows().certificatesWindow = [](QWidget*) {
        FormCert* w = run().forms.get<FormCert>();
        w->show();
        w->raise();
    };
}

}  // namespace orv
