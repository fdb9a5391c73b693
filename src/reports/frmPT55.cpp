/*
 * A fixed-size dialog that collects a PT 55 form for the document the entry window shows, then
 * prints, previews or exports it as PDF. It reads the entry window's controls and grids at
 * construction. Its four tab pages are shown by moving one into view and parking the rest off the
 * window, and one grid edits whichever address set, grantor or grantee, the selected tab names.
 * Grid edits go back into their set when a tab is left and before any output. GatherForm then
 * checks the entry window still shows the same document and hands the fields to BuildPT55.
 * gOpenPT55 keeps a single open instance.
 */
#include "reports/frmPT55.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <utility>

#include "core/AppWindows.h"
#include "core/Helpers.h"
#include "core/ReportRun.h"
#include "core/Rights.h"
#include "core/RunContext.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "reports/FormHelpers.h"
#include "reports/frmPT55Headers.h"

namespace orv {

namespace {

// QPointer nulls itself when the dialog is destroyed, so openWindow then builds a new one.
QPointer<frmPT55> gOpenPT55;

const QString kTitle = QStringLiteral("PT 55 Report");
const QString kPreviewKey = QStringLiteral("rptPT55");

// The page positions: shown, and parked outside the window's visible area
// (still enabled and in the tab order).
QPoint shownAt() { return Screen::point(105, 405); }
// Parked pages stay enabled and focusable, so Tab still reaches them; eventFilter turns their
// FocusIn into a tab switch.
QPoint parkedAt() { return Screen::point(12000, 0); }

// Reads a named control's text by its widget type; a missing window, a missing control or any
// other type gives an empty text.
QString controlText(QWidget* window, const char* name) {
    if (!window) return {};
    QObject* c = FindControl(window, QLatin1String(name));
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    return {};
}

// The stored rows a grid of the entry window shows, by column name (the
// new-row line left out), in the order shown.
QList<QVariantMap> gridRows(QWidget* window, const char* name) {
    QList<QVariantMap> out;
    auto* view = window ? qobject_cast<QAbstractItemView*>(FindControl(window, QLatin1String(name))) : nullptr;
    const QAbstractItemModel* m = view ? view->model() : nullptr;
    if (!m) return out;
    QStringList columns;
    for (int c = 0; c < m->columnCount(); ++c) {
        // The column name comes from the header's UserRole when set, else from its display text.
        QVariant n = m->headerData(c, Qt::Horizontal, Qt::UserRole);
        if (!n.isValid()) n = m->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        columns << n.toString();
    }
    for (int r = 0; r < m->rowCount(); ++r) {
        // The new-row line is recognized by "*" in its vertical header.
        if (m->headerData(r, Qt::Vertical, Qt::DisplayRole).toString() == QLatin1String("*")) continue;
        QVariantMap row;
        // Values are keyed by column name, so two columns with one name keep only the later value.
        for (int c = 0; c < columns.size(); ++c) row.insert(columns.at(c), m->data(m->index(r, c), Qt::EditRole));
        out << row;
    }
    return out;
}

// Gives one entry per stored row, in order: a row with no column named "Name", in any case, adds
// an empty name, so positions line up with the grid rows.
QStringList gridNames(QWidget* window, const char* name) {
    QStringList out;
    for (const QVariantMap& r : gridRows(window, name)) {
        QString n;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (it.key().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) n = it.value().toString();
        out << n.trimmed();
    }
    return out;
}

// Null when no finder is registered; every reader here then gives empty results.
QWidget* entryWindow() { return appWindows().findEntryWindow ? appWindows().findEntryWindow() : nullptr; }

}  // namespace

frmPT55::frmPT55(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPT55"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(8670), px(6360));
    // The controls must exist before the record check, since the refusal path returns with them
    // built.
    build();

    // Kept so that GatherForm can tell whether the entry window was replaced meanwhile.
    entry_ = entryWindow();
    documentNumber_ = controlText(entry_, "TextRNumber").trimmed();
    // With no document number, the message is shown and construction stops before anything is
    // filled; openWindow then deletes the dialog.
    if (documentNumber_.isEmpty()) {
        MsgBox(QStringLiteral("No current record."), MsgButtons::OK, MsgIcon::Information, kTitle, owner);
        bNoRecord = true;
        return;
    }
    bNoRecord = false;
    // The header page starts in view; every other page stays parked.
    picHeader->move(shownAt());
    SizeAddressFields();
    // The argument is not read by DoPT55.
    DoPT55(true);
}

// The form's preview is owned by the window and closes with it.
frmPT55::~frmPT55() = default;

void frmPT55::build() {
    // Each tab carries a key in its data; selectedTab, selectTab, ShowTab and saveSet all work by
    // key, never by caption.
    tsMain = new QTabBar(this);
    tsMain->setObjectName(QStringLiteral("tsMain"));
    tsMain->setGeometry(0, 0, px(8640), px(405));
    tsMain->setFocusPolicy(Qt::NoFocus);
    for (const auto& [caption, key] : {std::pair{"Header", "header"}, std::pair{"Misc (i-n)", "misc"},
                                      std::pair{"Grantor Addresses", "grantoradd"},
                                      std::pair{"Grantee Addresses", "granteeadd"}}) {
        const int i = tsMain->addTab(QLatin1String(caption));
        tsMain->setTabData(i, QLatin1String(key));
    }
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel starts 2 pixels up, tucked under the tab bar's bottom edge.
    panel->setGeometry(0, px(405) - 2, px(8640), px(5805) - px(405) + 2);

    // Every page starts parked, takes focus only by Tab, and is watched by eventFilter.
    auto page = [this](const char* name) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(QRect(parkedAt(), QSize(px(8445), px(5310))));
        w->setFocusPolicy(Qt::TabFocus);
        w->installEventFilter(this);
        return w;
    };
    // Captions beside the boxes, standing in for the paper form's printed
    // box names: over a box, or before it where the rows stand close.
    auto caption = [](QWidget* pg, const QString& text, int left, int top, bool before) {
        auto* l = new QLabel(text, pg);
        if (before) {
            // Before the box: right-aligned and ending 4 pixels left of it. Otherwise the caption
            // sits 17 pixels above the box.
            l->setGeometry(px(left) - 124, px(top), 120, px(240));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            l->setGeometry(px(left), px(top) - 17, 160, 15);
        }
        return l;
    };
    auto box = [&](QWidget* pg, const char* name, int left, int top, int width, const QString& cap, bool before) {
        caption(pg, cap, left, top, before);
        auto* e = new QLineEdit(pg);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(px(left), px(top), px(width), px(240));
        return e;
    };

    picHeader = page("picHeader");
    txtSeqNo = box(picHeader, "txtSeqNo", 3060, 1725, 1350, QStringLiteral("Seq No"), false);
    txtMoYr = box(picHeader, "txtMoYr", 5010, 1725, 1440, QStringLiteral("Mo/Yr"), false);
    txtParcelNo = box(picHeader, "txtParcelNo", 1665, 4365, 2910, QStringLiteral("Parcel No"), false);
    txtRN = box(picHeader, "txtRN", 4995, 4365, 1725, QStringLiteral("RN"), false);
    txt20 = box(picHeader, "txt20", 7080, 4365, 525, QStringLiteral("20"), false);

    picMisc = page("picMisc");
    caption(picMisc, QStringLiteral("Recorded"), 2970, 2070 - 30, true);
    lblRecDate = new QLabel(picMisc);
    lblRecDate->setObjectName(QStringLiteral("lblRecDate"));
    lblRecDate->setGeometry(px(2970), px(2070), px(1365), px(195));
    caption(picMisc, QStringLiteral("Dated"), 5790, 2070 - 30, true);
    lblDocDate = new QLabel(picMisc);
    lblDocDate->setObjectName(QStringLiteral("lblDocDate"));
    lblDocDate->setGeometry(px(5790), px(2070), px(1050), px(195));
    txtWarrantyDeed = box(picMisc, "txtWarrantyDeed", 3105, 2280, 1200, QStringLiteral("Warranty Deed"), true);
    txtOther = box(picMisc, "txtOther", 5025, 2280, 1830, QStringLiteral("Other"), true);
    txtTransferFee = box(picMisc, "txtTransferFee", 3000, 2535, 1320, QStringLiteral("Transfer Fee"), true);
    txtStatedConsideration =
        box(picMisc, "txtStatedConsideration", 6240, 2535, 630, QStringLiteral("Consideration"), true);
    txtMiscLine = box(picMisc, "txtMiscLine", 1830, 3015, 5040, QStringLiteral("Misc"), true);

    // One page and one grid serve both the Grantor and Grantee Addresses tabs; fillGrid loads
    // whichever set is shown.
    picAddress = page("picAddress");
    flexGrantorAddress = new QTableWidget(picAddress);
    flexGrantorAddress->setObjectName(QStringLiteral("flexGrantorAddress"));
    flexGrantorAddress->setGeometry(0, 0, px(8445), px(4410));
    flexGrantorAddress->setColumnCount(3);
    // The grid is not edited in place: txtName and txtAddress1 write into its current row through
    // their textChanged handlers.
    flexGrantorAddress->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexGrantorAddress->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexGrantorAddress->setSelectionMode(QAbstractItemView::SingleSelection);
    flexGrantorAddress->setTabKeyNavigation(false);
    flexGrantorAddress->verticalHeader()->hide();
    auto* lblName = new QLabel(QStringLiteral("Name:"), picAddress);
    lblName->setGeometry(px(165), px(4830) - 17, px(3690), 15);
    txtName = new QLineEdit(picAddress);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setGeometry(px(165), px(4830), px(3690), px(240) + 4);
    auto* lblAddress = new QLabel(QStringLiteral("Address:"), picAddress);
    lblAddress->setGeometry(px(4110), px(4830) - 17, px(4035), 15);
    txtAddress1 = new QLineEdit(picAddress);
    txtAddress1->setObjectName(QStringLiteral("txtAddress1"));
    txtAddress1->setGeometry(px(4110), px(4830), px(4035), px(240) + 4);

    // A focus strip after the address page: tabbing into it moves from the grantor tab to the
    // grantee tab, and from the grantee tab to Print.
    picTabStop = new QWidget(this);
    picTabStop->setObjectName(QStringLiteral("picTabStop"));
    picTabStop->setGeometry(px(2235), px(6135), px(1830), px(195));
    picTabStop->setFocusPolicy(Qt::TabFocus);
    picTabStop->installEventFilter(this);

    auto button = [this](const char* name, const QString& text, int left) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(px(left), px(5925), px(1260), px(360));
        // With autoDefault off on every button, only cmdPrint, set as default, answers Enter.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = button("cmdPrint", QStringLiteral("Print"), 4680);
    cmdPrint->setDefault(true);
    cmdPreview = button("cmdPreview", QStringLiteral("Preview"), 6000);
    cmdCancel = button("cmdCancel", QStringLiteral("Close"), 7320);
    cmdExportPDF = button("cmdExportPDF", QStringLiteral("Export PDF..."), 135);

    // When currentChanged fires, the index already names the new tab, so the tab being left is
    // taken from shownTab_, saved, and only then updated.
    connect(tsMain, &QTabBar::currentChanged, this, [this](int) {
        // The grid's edits go into the set of the tab being left.
        saveSet(shownTab_);
        shownTab_ = selectedTab();
        ShowTab();
    });
    // Print, Preview and Export first save the grid into the shown set, so edits made since the
    // last tab change reach the form.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        SaveActiveAddressSet();
        DoPrintPreview(false, false);
    });
    connect(cmdPreview, &QPushButton::clicked, this, [this] {
        SaveActiveAddressSet();
        DoPrintPreview(true, false);
    });
    connect(cmdExportPDF, &QPushButton::clicked, this, [this] {
        SaveActiveAddressSet();
        DoPrintPreview(false, true);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(flexGrantorAddress, &QTableWidget::currentCellChanged, this, [this] { LoadAddressFields(); });
    // loadingFields_ keeps LoadAddressFields' own setText from writing back. A disabled grid (an
    // empty set) or no current row writes nothing.
    connect(txtName, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int r = flexGrantorAddress->currentRow();
        if (loadingFields_ || !flexGrantorAddress->isEnabled() || r < 0) return;
        flexGrantorAddress->setItem(r, 1, new QTableWidgetItem(t));
    });
    connect(txtAddress1, &QLineEdit::textChanged, this, [this](const QString& t) {
        const int r = flexGrantorAddress->currentRow();
        if (loadingFields_ || !flexGrantorAddress->isEnabled() || r < 0) return;
        flexGrantorAddress->setItem(r, 2, new QTableWidgetItem(t));
    });
}

// ------------------------------------------------------------ filling

void frmPT55::DoPT55(bool /*preview*/) {
    // Both name lists are rebuilt from the entry window's grids on each call.
    ClearCollection(cGrantorNames);
    ClearCollection(cGranteeNames);
    cGrantorNames = gridNames(entry_, "DbGridGrantor");
    cGranteeNames = gridNames(entry_, "DBGridGrantee");
    lblDocDate->setText(controlText(entry_, "TextDate"));
    lblRecDate->setText(controlText(entry_, "TextRecDate"));
    txtStatedConsideration->setText(controlText(entry_, "Consider"));
    const QString type = controlText(entry_, "ListType");
    // Compared upper-cased: a warranty deed marks an X, and any other type is written into Other.
    if (type.toUpper() == QLatin1String("WARRANTY DEED")) txtWarrantyDeed->setText(QStringLiteral("X"));
    else txtOther->setText(type);
    // firstLoad builds the sets of names with empty addresses without touching the grid.
    LoadGrantors(true);
    LoadGrantees(true);
    // A recording date gives month and year: 03/08/2005 is "03/05".
    const QString d = NormalizeDate(lblRecDate->text(), std::nullopt);
    // An empty or unreadable recording date leaves Mo/Yr as it was.
    if (!d.isEmpty()) txtMoYr->setText(d.left(2) + QLatin1Char('/') + d.right(2));
}

// ------------------------------------------------------------ tabs and focus

QString frmPT55::selectedTab() const { return tsMain->tabData(tsMain->currentIndex()).toString(); }

void frmPT55::selectTab(const QString& key) {
    for (int i = 0; i < tsMain->count(); ++i)
        if (tsMain->tabData(i).toString() == key) tsMain->setCurrentIndex(i);
}

void frmPT55::ShowTab() {
    // Every page is parked first; pending non-input events, such as the moved pages' repaints, run
    // before the grid is refilled.
    for (QWidget* p : {picHeader, picMisc, picAddress}) p->move(parkedAt());
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString key = selectedTab().toUpper();
    QWidget* shown = nullptr;
    if (key == QLatin1String("HEADER")) {
        shown = picHeader;
    } else if (key == QLatin1String("MISC")) {
        shown = picMisc;
    } else if (key == QLatin1String("GRANTORADD")) {
        // The grid is refilled from the set each time an address tab shows: the sets hold the data
        // and the grid only shows it. LoadAddressFields follows because fillGrid's setCurrentCell
        // need not change the current cell.
        LoadGrantors(false);
        LoadAddressFields();
        shown = picAddress;
    } else if (key == QLatin1String("GRANTEEADD")) {
        LoadGrantees(false);
        LoadAddressFields();
        shown = picAddress;
    }
    if (shown) shown->move(shownAt());
}

void frmPT55::pageFocused(QWidget* page) {
    // Read before selectTab changes it, so that picTabStop acts on the tab that was shown.
    const QString tab = selectedTab();
    if (page == picHeader) {
        selectTab(QStringLiteral("header"));
        txtSeqNo->setFocus(Qt::TabFocusReason);
    } else if (page == picMisc) {
        selectTab(QStringLiteral("misc"));
        txtWarrantyDeed->setFocus(Qt::TabFocusReason);
    } else if (page == picAddress) {
        // Tabbing onto the address page always lands on the grantor tab.
        selectTab(QStringLiteral("grantoradd"));
        flexGrantorAddress->setFocus(Qt::TabFocusReason);
    } else if (page == picTabStop) {
        if (tab == QLatin1String("grantoradd")) {
            selectTab(QStringLiteral("granteeadd"));
            flexGrantorAddress->setFocus(Qt::TabFocusReason);
        } else if (tab == QLatin1String("granteeadd")) {
            cmdPrint->setFocus(Qt::TabFocusReason);
        }
    }
}

bool frmPT55::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        for (QWidget* p : {picHeader, picMisc, picAddress, picTabStop})
            if (watched == p) pageFocused(p);
    }
    // The event is passed on and never consumed.
    return QDialog::eventFilter(watched, e);
}

void frmPT55::reject() {
    QDialog::reject();
    if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
}

void frmPT55::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window opened without a document closes at once, never seen.
    if (bNoRecord) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ------------------------------------------------------------ address sets

namespace {
// One entry per name, in order, with an empty address.
QList<PT55Address> buildSet(const QStringList& names) {
    QList<PT55Address> set;
    for (const QString& n : names) set << PT55Address{n, QString()};
    return set;
}
}  // namespace

// Column 0 is a narrow unnamed column; the name sits in column 1 and the address in column 2, the
// indices that saving and loading use.
void frmPT55::SizeAddressFields() {
    flexGrantorAddress->setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Address 1")});
    flexGrantorAddress->setColumnWidth(0, px(200));
    flexGrantorAddress->setColumnWidth(1, px(4000));
    flexGrantorAddress->setColumnWidth(2, px(4000));
}

// An empty set disables the grid and both boxes, and clears the boxes under the loading guard so
// the clears write nothing back.
void frmPT55::fillGrid(const QList<PT55Address>& set) {
    const int n = int(set.size());
    flexGrantorAddress->setRowCount(n);
    flexGrantorAddress->setEnabled(n > 0);
    // An empty set: nothing can be typed for it.
    txtName->setEnabled(n > 0);
    txtAddress1->setEnabled(n > 0);
    if (n == 0) {
        loadingFields_ = true;
        txtName->clear();
        txtAddress1->clear();
        loadingFields_ = false;
        return;
    }
    for (int i = 0; i < n; ++i) {
        flexGrantorAddress->setItem(i, 0, new QTableWidgetItem());
        flexGrantorAddress->setItem(i, 1, new QTableWidgetItem(set.at(i).Name));
        flexGrantorAddress->setItem(i, 2, new QTableWidgetItem(set.at(i).Address1));
    }
    // Selecting the first name makes the first row current; the row's boxes fill through
    // currentCellChanged or the LoadAddressFields call that follows.
    flexGrantorAddress->setCurrentCell(0, 1);
}

// Copies at most n rows, also bounded by the set's size and the grid's row count; a missing cell
// item gives an empty text.
void frmPT55::saveGrid(QList<PT55Address>& set, int n) {
    for (int i = 0; i < n && i < set.size() && i < flexGrantorAddress->rowCount(); ++i) {
        const QTableWidgetItem* name = flexGrantorAddress->item(i, 1);
        const QTableWidgetItem* add = flexGrantorAddress->item(i, 2);
        set[i].Name = name ? name->text() : QString();
        set[i].Address1 = add ? add->text() : QString();
    }
}

void frmPT55::LoadGrantors(bool firstLoad) {
    if (firstLoad) aGrantorAddresses = buildSet(cGrantorNames);
    else fillGrid(aGrantorAddresses);
}

void frmPT55::LoadGrantees(bool firstLoad) {
    if (firstLoad) aGranteeAddresses = buildSet(cGranteeNames);
    else fillGrid(aGranteeAddresses);
}

// n is the name count, which fillGrid also gave the grid, since each set has one entry per name.
void frmPT55::SaveGrantors() { saveGrid(aGrantorAddresses, int(cGrantorNames.size())); }
void frmPT55::SaveGrantees() { saveGrid(aGranteeAddresses, int(cGranteeNames.size())); }

void frmPT55::SaveActiveAddressSet() { saveSet(selectedTab()); }

// Any other key, the header or misc tab, saves nothing, since the grid shows no set for it.
void frmPT55::saveSet(const QString& tabKey) {
    const QString key = tabKey.toUpper();
    if (key == QLatin1String("GRANTORADD")) SaveGrantors();
    else if (key == QLatin1String("GRANTEEADD")) SaveGrantees();
}

void frmPT55::LoadAddressFields() {
    const int r = flexGrantorAddress->currentRow();
    // With no rows or no current row, the boxes keep whatever they showed.
    if (flexGrantorAddress->rowCount() < 1 || r < 0) return;
    const QTableWidgetItem* name = flexGrantorAddress->item(r, 1);
    const QTableWidgetItem* add = flexGrantorAddress->item(r, 2);
    loadingFields_ = true;
    txtName->setText(name ? name->text() : QString());
    txtAddress1->setText(add ? add->text() : QString());
    loadingFields_ = false;
}

// ------------------------------------------------------------ the printout

bool frmPT55::GatherForm(PT55Form& f, QString& refusal) const {
    QWidget* entry = entryWindow();
    // Refuses when the entry window is gone, replaced by another one, or now shows another number
    // (compared trimmed); nothing is printed.
    if (!entry || entry != entry_ || controlText(entry, "TextRNumber").trimmed() != documentNumber_) {
        refusal = QStringLiteral("The entry window no longer shows document %1. Open the PT 55 form again for the "
                                 "document it shows. Nothing was printed.")
                      .arg(documentNumber_);
        return false;
    }
    f.seqNo = txtSeqNo->text();
    f.moYr = txtMoYr->text();
    f.parcelNo = txtParcelNo->text();
    f.rn = txtRN->text();
    f.box20 = txt20->text();
    f.warrantyDeed = txtWarrantyDeed->text();
    f.other = txtOther->text();
    f.transferFee = txtTransferFee->text();
    f.statedConsideration = txtStatedConsideration->text();
    f.miscLine = txtMiscLine->text();
    // Each set is cut to its name count.
    f.grantors = aGrantorAddresses.mid(0, cGrantorNames.size());
    f.grantees = aGranteeAddresses.mid(0, cGranteeNames.size());
    f.book = controlText(entry, "RBook");
    f.page = controlText(entry, "RPage");
    f.docDate = controlText(entry, "TextDate");
    f.recDate = controlText(entry, "TextRecDate");
    // The location rows come from the entry window's DBGrid1, by column name.
    f.locations = gridRows(entry, "DBGrid1");
    f.countyName = run().sCountyName;
    return true;
}

// Returns true for a preview, a written PDF or a print job sent; false for a refusal, a failure or
// a cancel.
bool frmPT55::DoPrintPreview(bool preview, bool exportPdf) {
    auto warn = [this](const QString& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, kTitle, this); };
    PT55Form form;
    QString refusal;
    if (!GatherForm(form, refusal)) {
        warn(refusal);
        return false;
    }
    report::PageList pages;
    try {
        const PT55LegalSettings settings = ReadPT55LegalSettings(run().cnData);
        QImage picture;
        const QString picturePath = joinPath(joinPath(run().sDataPath, QStringLiteral("config")), QStringLiteral("pt55.png"));
        // A missing picture leaves the QImage null, and BuildPT55 receives it so.
        if (QFileInfo::exists(picturePath)) picture.load(picturePath);
        pages = BuildPT55(form, settings, picture, ReportServices());
    } catch (const report::RunError& e) {
        warn(e.text());
        return false;
    } catch (const DbError& e) {
        warn(e.description());
        return false;
    }
    // The pages are built before the output is chosen, so a failure while building stops all three
    // kinds of output alike.
    if (preview) {
        ReportOut().preview(pages, kPreviewKey, QStringLiteral("PT-55 Report"), this);
        return true;
    }
    if (exportPdf) {
        FileDialogSpec spec;
        spec.filter = QStringLiteral("Adobe Reader PDF (*.pdf)|*.pdf");
        const QString path = run().dialogs->saveFile(this, spec);
        // A cancelled save dialog gives false, with no message.
        if (path.isEmpty()) return false;
        const report::Result written = ReportOut().exportPdf(pages, path);
        if (!written.ok) warn(written.error);
        return written.ok;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const report::Result sent = ReportOut().printWithDialog(pages, this);
    // Cancelling the print dialog gives false, with no warning.
    if (!sent.ok && !sent.cancelled) warn(sent.error);
    return sent.ok && !sent.cancelled;
}

// ------------------------------------------------------------ opening

frmPT55* OpenPT55() { return gOpenPT55.data(); }

namespace {
frmPT55* openWindow(QWidget* owner, bool modal) {
    // A second call raises the open window; the modal flag is applied only to a new window, so an
    // open window keeps its modality.
    if (gOpenPT55) {
        gOpenPT55->show();
        gOpenPT55->raise();
        gOpenPT55->activateWindow();
        return gOpenPT55;
    }
    auto* w = new frmPT55(owner);
    // The constructor already showed "No current record."; gOpenPT55 is left as it was.
    if (w->noRecord()) {
        delete w;
        return nullptr;
    }
    // Set before show, so a call made while the window opens finds it.
    gOpenPT55 = w;
    if (modal) w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}
}  // namespace

void ShowPT55(QWidget* owner) { openWindow(owner, false); }
void ShowPT55Modal(QWidget* owner) { openWindow(owner, true); }

// Other windows reach this dialog and its headers window only through these appWindows entries.
void RegisterPT55() {
    appWindows().pt55Window = &ShowPT55;
    appWindows().pt55Headers = &ShowPT55Headers;
}

}  // namespace orv
