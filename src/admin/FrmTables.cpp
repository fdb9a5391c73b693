// The code-table window: its load, the views, the TRS pick and the close
// sequence. The instrument commands live in FrmTables_Instruments.cpp.
#include "admin/FrmTables.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "admin/CodeTables.h"
#include "admin/SkipFailedStep.h"
#include "admin/TRS.h"
#include "admin/frmCitySubUtils.h"
#include "core/AppWindows.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "entry/DataControl.h"
#include "entry/DataGrid.h"
#include "entry/MTFORM1.h"
#include "entry/TablesOpener.h"
#include "ui_FrmTables.h"

namespace orv {

namespace {
// One refusal text serves both a refused cell commit and a refused Delete key.
const QString kReadOnlyRefusal = QStringLiteral("The tables cannot be changed by a read-only user.");

}  // namespace

FrmTables::FrmTables(QWidget* parent) : QMainWindow(parent), ui(new ::Ui::FrmTables) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Each control reads the main database. Data1 and Data2 get no source here; a view sets
    // Data1's source when it is shown.
    auto make = [this](const char* name, const QString& source) {
        auto* d = new DataControl(QLatin1String(name), this);
        d->setDatabase(&run().cnData);
        if (!source.isEmpty()) d->setRecordSource(source);
        return d;
    };
    DataType = make("DataType", QStringLiteral("SELECT * FROM Instrument ORDER BY rowid"));
    DataCity = make("DataCity", QStringLiteral("SELECT * FROM city ORDER BY rowid"));
    DataSubdivision = make("DataSubdivision", QStringLiteral("SELECT * FROM subdivision ORDER BY rowid"));
    DataCharge = make("DataCharge", QStringLiteral("SELECT * FROM charges ORDER BY rowid"));
    DataTRS = make("DataTRS", QStringLiteral("SELECT * FROM TRS ORDER BY rowid"));
    Data1 = make("Data1", QString());
    Data2 = make("Data2", QString());
    // Only the five controls with a source are refreshed at construction.
    for (DataControl* d : {DataType, DataCity, DataSubdivision, DataCharge, DataTRS}) d->refreshQuietly();

    bind(ui->DBGridInstrument, DataType);
    bind(ui->DBGridCity, DataCity);
    bind(ui->DBGridSubdivision, DataSubdivision);
    bind(ui->DBCharges, DataCharge);
    bind(ui->DBTRS, DataTRS);
    bind(ui->DBGrid1, Data1);
    // DBGrid1 and DBGrid2 both show Data1, so the view that last set Data1's source changes what
    // either grid shows.
    bind(ui->DBGrid2, Data1);
    ui->DBCharges->setShownColumns({QStringLiteral("ChargeItem"), QStringLiteral("Charge"), QStringLiteral("Desc"),
                                    QStringLiteral("DescLong"), QStringLiteral("Formula")});
    ui->DBCharges->setMoneyColumns({QStringLiteral("Charge"), QStringLiteral("Formula")});
    ui->DBTRS->setShownColumns({QStringLiteral("Twp"), QStringLiteral("Rge"), QStringLiteral("Sec")});

    // Every view starts hidden. ShowView only shows and never hides, so each further command adds
    // its view to those already shown.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->DBGridInstrument, ui->DBGridCity, ui->DBGridSubdivision, ui->DBCharges, ui->DBGrid1, ui->frmTRS,
             ui->FrmOptions, ui->cmdCitySubUtils, ui->cmdChangeInstrumentFile, ui->cmdUpdateGroups})
        w->hide();

    // All three ways of closing go through close(), so closeEvent commits edits and runs the close
    // sequence each time.
    connect(ui->MenuReturn, &QAction::triggered, this, &QWidget::close);
    connect(ui->command1, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->command2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdChangeInstrumentFile, &QPushButton::clicked, this, &FrmTables::cmdChangeInstrumentFile_Click);
    connect(ui->cmdUpdateGroups, &QPushButton::clicked, this, &FrmTables::cmdUpdateGroups_Click);
    connect(ui->cmdCitySubUtils, &QPushButton::clicked, this, &FrmTables::cmdCitySubUtils_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &FrmTables::Command4_Click);
    connect(ui->DBTRS, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { DBTRS_DblClick(i.row()); });
}

FrmTables::~FrmTables() { delete ui; }

// Every grid edits its table in place: what the table refuses is shown and
// stays in the cell as typed; the read-only user changes nothing.
void FrmTables::bind(DataGrid* grid, DataControl* source) {
    grid->setDataControl(source);
    // Checked on every commit: a read-only user sees the refusal and the write is refused.
    grid->beforeCommit = [this](CellCommit&) {
        if (!IsReadOnlyUser()) return CommitOutcome::Write;
        MsgBox(kReadOnlyRefusal, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return CommitOutcome::Refuse;
    };
    // The filter catches the Delete key on the grid; see eventFilter.
    grid->installEventFilter(this);
}

// For a read-only user, Delete on any DataGrid is swallowed after the refusal; other users' keys
// reach the grid.
bool FrmTables::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
        qobject_cast<DataGrid*>(watched) && IsReadOnlyUser()) {
        MsgBox(kReadOnlyRefusal, MsgButtons::OK, MsgIcon::Exclamation, QString(), this);
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// The match is exact and case-sensitive, so "City" finds nothing while "city" finds View::City.
bool FrmTables::ViewOfCommand(const QString& command, View* view) {
    static const QList<std::pair<QString, View>> commands = {
        {QStringLiteral("Instruments"), View::Instruments}, {QStringLiteral("MenuName"), View::Names},
        {QStringLiteral("city"), View::City},               {QStringLiteral("subdivision"), View::Subdivision},
        {QStringLiteral("MenuCharges"), View::Charges},     {QStringLiteral("MenuTSR"), View::TRS},
        {QStringLiteral("MenuDepartment"), View::Department}, {QStringLiteral("MenuCashCode"), View::CashCode},
    };
    for (const auto& [name, v] : commands)
        if (name == command) {
            *view = v;
            return true;
        }
    return false;
}

void FrmTables::ShowView(View view) {
    show();
    raise();
    // Both the given grid and DBGrid1 take the caption. Data1 is pointed at the table and
    // refreshed; a DbError is shown and the view still appears.
    auto setData1 = [this](DataGrid* grid, const QString& caption, const QString& table) {
        grid->setAccessibleName(caption);
        ui->DBGrid1->setAccessibleName(caption);
        Data1->setRecordSource(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        try {
            Data1->refresh();
        } catch (const DbError& e) {
            MsgBox(e.description(), MsgButtons::OK, MsgIcon::None, QString(), this);
        }
    };
    switch (view) {
    case View::Instruments:
        ui->DBGridInstrument->show();
        ui->cmdChangeInstrumentFile->show();
        ui->cmdUpdateGroups->show();
        break;
    case View::Names:
        ui->DBGrid1->show();
        setData1(ui->DBGrid1, QStringLiteral("Common Names"), QStringLiteral("name"));
        break;
    case View::City: ui->DBGridCity->show(); break;
    case View::Subdivision:
        ui->DBGridSubdivision->show();
        ui->cmdCitySubUtils->show();
        break;
    case View::Charges:
        ui->DBCharges->show();
        // Recorded so the close sequence reloads charges and fee captions only after the charges
        // view has been shown.
        chargesShown_ = true;
        break;
    case View::TRS: ui->frmTRS->show(); break;
    case View::Department:
        ui->DBGrid1->show();
        setData1(ui->DBGrid1, QStringLiteral("Departments"), QStringLiteral("department"));
        break;
    case View::CashCode:
        ui->FrmOptions->show();
        // The cash-code view shows the FrmOptions frame, and its grid DBGrid2 reads Data1, now on
        // CashCode.
        setData1(ui->DBGrid2, QStringLiteral("Options"), QStringLiteral("CashCode"));
        break;
    }
}

// The row becomes current, then Twp, Rge and Sec are copied into the entry window's boxes when
// that window is visible and the row is valid. For example, a row with Twp 12, a null Rge and Sec
// 5 leaves TextRge with its own text. The window closes in every case.
void FrmTables::DBTRS_DblClick(int row) {
    DataTRS->setCurrentIndex(row);
    auto* entry = qobject_cast<MTFORM1*>(appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr);
    if (entry && entry->isVisible() && row >= 0 && row < DataTRS->rowCount()) {
        for (auto [box, column] : {std::pair{"TextTwp", "Twp"}, std::pair{"TextRge", "Rge"}, std::pair{"TextSec", "Sec"}}) {
            const QVariant v = DataTRS->value(row, QLatin1String(column));
            if (v.isNull()) continue;   // a Null cannot be set as text: the box keeps its own
            if (auto* edit = qobject_cast<QLineEdit*>(FindControl(entry, QLatin1String(box)))) {
                edit->setText(v.toString());
                edit->repaint();
            }
        }
    }
    close();
}

void FrmTables::cmdCitySubUtils_Click() {
    // A subdivision renamed there shows here once the utilities close.
    ShowCitySubUtils(this, [self = QPointer<FrmTables>(this)] {
        if (self) self->RefreshSubdivisions();
    });
}

void FrmTables::Command4_Click() { ShowTrsBuilder(); }

void FrmTables::RefreshSubdivisions() {
    DataSubdivision->refreshQuietly();
    // Binds the grid again so that it shows the refreshed rows.
    ui->DBGridSubdivision->setDataControl(DataSubdivision);
}

void FrmTables::closeEvent(QCloseEvent* e) {
    // Pending cell edits are committed first, so the entry window re-reads tables that hold what
    // was typed.
    for (DataGrid* g : findChildren<DataGrid*>()) g->commitPendingEdit();
    CloseSequence();
    e->accept();
}

// Brings the entry window up to date; each step on its own.
void FrmTables::CloseSequence() {
    // Without an entry window there is nothing to bring up to date.
    auto* entry = qobject_cast<MTFORM1*>(appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr);
    if (!entry) return;
    for (DataControl* d : {entry->DataType, entry->DataAddress, entry->DataSubdivision, entry->DataCity, entry->DataCharge})
        d->refreshQuietly();
    // Only when the charges view was shown and its grid is still visible. Caption i goes to button
    // CrgChk(i+1), so captions[0] labels CrgChk1, and null captions leave their button's text
    // alone.
    if (chargesShown_ && !ui->DBCharges->isHidden()) {
        SkipFailedStep([&] {
            DataCharge->refresh();
            const QStringList captions = FeeLineCaptions(run().cnData);
            for (int i = 0; i < captions.size(); ++i) {
                if (captions[i].isNull()) continue;
                if (auto* b = qobject_cast<QAbstractButton*>(FindControl(entry, QStringLiteral("CrgChk%1").arg(i + 1))))
                    b->setText(captions[i]);
            }
        });
    }
    // The pay default is for the next new document: the shown document's pay
    // toggle, paid box and charge mark are left as they are.
    SkipFailedStep([&] {
        const PayDefault pay = ReadPayDefault(run().cnData);
        auto* payOpt = qobject_cast<QCheckBox*>(FindControl(entry, QStringLiteral("PayOpt")));
        // Leave, or no PayOpt box, keeps the box as it is. Blocking its signals keeps the change
        // from reaching the entry window's own handler for the toggle.
        if (!payOpt || pay == PayDefault::Leave) return;
        const QSignalBlocker block(payOpt);
        payOpt->setChecked(pay == PayDefault::Tick);
    });
}

// A read-only user and an unknown command both return silently. The single instance is taken from
// run().forms, or created and adopted; the Qt::Window flag makes it a top-level window although it
// has an owner.
void ShowTablesWindow(QWidget* owner, const QString& command) {
    if (IsReadOnlyUser()) return;
    FrmTables::View view;
    if (!FrmTables::ViewOfCommand(command, &view)) return;
    FrmTables* w = run().forms.find<FrmTables>();
    if (!w) {
        w = new FrmTables(owner);
        w->setWindowFlag(Qt::Window);
        run().forms.adopt(w);
    }
    w->ShowView(view);
}

// Registers ShowTablesWindow as the tables opener.
void RegisterTablesWindow() { SetTablesOpener(ShowTablesWindow); }

}  // namespace orv
