// The entry window's menus that open other windows, Find and Locate with
// the Locate window, the legal face, the Image command and the menus'
// access letters.
#include <QMenuBar>
#include <QRegularExpression>

#include "core/AppWindows.h"
#include "NavigationFixture.h"
#include "core/Settings.h"
#include "entry/LocationFrame.h"
#include "locate/FrmFind2.h"
#include "reports/DocumentReport.h"
#include "reports/FormRtn.h"
#include "support/ReportKit.h"

using namespace orv;
using namespace orv::test;

class EntryMenus : public NavigationFixture {
protected:
    void trigger(const char* action) { ctl<QAction>(action)->trigger(); }
    bool open(const char* name) { return ShownWindow(name) != nullptr; }
    FrmFind2* locate() { return run().forms.find<FrmFind2>(); }
};

TEST_F(EntryMenus, EachMenuOpensItsOneWindowTheWayItIsShown) {
    seedDocuments();
    loadEntry();
    showDocument("000002");
    struct Case {
        const char* menu;
        const char* window;
        const char* caption;
        std::optional<bool> owned;   // left alone where the window's owner is its own choice
        bool modal;
    };
    const Case cases[] = {
        {"MenuFee", "Printform1", "Print Reports", std::nullopt, false},
        {"MenuLien", "PrintLien", "Lien Report", std::nullopt, false},
        {"MenuRtn", "FormRtn", "Post Return Dates", false, false},
        {"mnuReportsTableReports", "frmTableReports", "Table Reports", true, false},
        {"mnuReportPT55", "frmPT55", "PT 55 Report", true, false},
        {"MenuName", "FrmTables", "Tables", std::nullopt, false},
        {"MenuOptions", "FrmOptions", "Orvandel Options", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        trigger(c.menu);
        QWidget* first = ShownWindow(c.window);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->windowTitle(), QString(c.caption));
        if (c.owned) EXPECT_EQ(first->parentWidget() == form, *c.owned);
        EXPECT_EQ(first->isModal(), c.modal);
        // A modeless window is there once however often its menu is given
        // (a modal one keeps the entry window from its menus while it is open).
        if (!c.modal) {
            trigger(c.menu);
            EXPECT_EQ(ShownWindow(c.window), first);
            EXPECT_EQ(ShownWindows(c.window), 1);
        }
        CloseWindow(c.window);
    }
    // The window's document and state are as they were.
    EXPECT_EQ(shown(), "000002");
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    // Subdivision, then TRS: the one Tables window shows both.
    trigger("subdivision");
    QWidget* tables = ShownWindow("FrmTables");
    ASSERT_NE(tables, nullptr);
    trigger("MenuTSR");
    EXPECT_EQ(ShownWindow("FrmTables"), tables);
    for (const char* part : {"DBGridSubdivision", "cmdCitySubUtils", "frmTRS"}) {
        QWidget* w = tables->findChild<QWidget*>(part);
        ASSERT_NE(w, nullptr) << part;
        EXPECT_TRUE(w->isVisible()) << part;
    }
}

// The program connects every window before it starts: a command whose
// window is not connected is a fault of how the program was put together,
// told by the hook's name, never a command that silently does nothing.
TEST_F(EntryMenus, ACommandWhoseWindowIsNotConnectedNamesIt) {
    seedDocuments();
    loadEntry();
    showDocument("000002");
    appWindows().lienReport = nullptr;
    try {
        trigger("MenuLien");
        ADD_FAILURE() << "the command did nothing";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The window hook \"lienReport\" is not connected.");
    }
    EXPECT_EQ(ShownWindow("PrintLien"), nullptr);
}

TEST_F(EntryMenus, FeeAsksAboutTheDocumentAndLeavesANewDocumentsRows) {
    seedDocuments();
    loadEntry();
    struct Case {
        const char* name;
        const char* state;
        MsgResult answer;
        QString question;
        bool opens;
    };
    const Case cases[] = {
        {"new, Yes", "&Save", MsgResult::Yes, "Save Document before Exiting?", false},
        {"new, No", "&Save", MsgResult::No, "Save Document before Exiting?", true},
        {"edited, Yes", "&Update", MsgResult::Yes, kNotUpdated, false},
        {"edited, No", "&Update", MsgResult::No, kNotUpdated, true},
        {"locked", "&Unlock", MsgResult::Yes, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        CloseWindow("Printform1");
        showDocument("000001");
        if (QString(c.state) == "&Save") enterNewDocument();
        else if (QString(c.state) == "&Update") editDocument("000002");
        const QString key = form->entryKey();
        const int keyed = rowsOf(key);
        if (!c.question.isEmpty()) t.dialogs().answer(c.answer);
        trigger("MenuFee");
        EXPECT_EQ(messages(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(open("Printform1"), c.opens);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(rowsOf(key), keyed);
        if (QString(c.state) == "&Save") {
            // The new document stays for the next case to give up.
            t.dialogs().answer(MsgResult::No);
            form->DiscardUnsavedNumber();
            form->setRecordState(kStateLocked);
        }
    }
}

TEST_F(EntryMenus, TheReadOnlyUserIsRefusedTheWithheldMenusInTheirHandlers) {
    seedDocuments();
    loadEntry(kReadOnlyUser);
    showDocument("000002");
    form->MenuFee_Click();
    form->MenuLien_Click();
    form->MenuRtn_Click();
    form->mnuReportsTableReports_Click();
    form->MenuName_Click();
    form->subdivision_Click();
    form->MenuTSR_Click();
    form->MenuOptions_Click();
    form->MenuCopyFrom_Click();
    for (const char* w : {"Printform1", "PrintLien", "FormRtn", "frmTableReports", "FrmTables", "FrmOptions", "FrmCopy"})
        EXPECT_EQ(ShownWindow(w), nullptr) << w;
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EntryMenus, AdvancedOpensForSupervisorAccountsOnly) {
    const QString invalid = "User Name is Invalid.";
    const QString refused = "Authorization required for this function";
    struct Case {
        const char* name;
        QString user;
        QVariant type;   // no account when invalid
        QString message;
    };
    const Case cases[] = {
        {"the read-only user has no account", kReadOnlyUser, QVariant(), invalid},
        {"supervisor with trailing blanks", "kari", "supervisor   ", QString()},
        {"an apostrophe in the name", "o'brien", "Supervisor", QString()},
        {"a leading blank", "lars", " supervisor", refused},
        {"User", "ingrid", "User", refused},
        {"Restricted", "nils", "Restricted", refused},
        {"blank", "erik", "", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.dialogs().clear();
        CloseWindow("frmAdvanced");
        if (c.type.isValid())
            t.db().exec("INSERT INTO cddrive (UserName, UserType, Department) VALUES (?, ?, 'RECORDER')", {c.user, c.type});
        loadEntry(c.user);
        trigger("mnuFileAdvanced");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
            ASSERT_TRUE(open("frmAdvanced"));
            EXPECT_EQ(ShownWindow("frmAdvanced")->parentWidget(), form);
            EXPECT_FALSE(ShownWindow("frmAdvanced")->isModal());
        } else {
            EXPECT_EQ(messages(), QStringList{c.message});
            EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::Exclamation);
            EXPECT_FALSE(open("frmAdvanced"));
        }
    }
}

TEST_F(EntryMenus, FindEmptiesTheNumberBoxAfterItsQuestions) {
    seedDocuments();
    loadEntry();
    const QString findQuestion = "Document is not saved, Return to save Document?";

    // Locked: no question; a number without a document brings the shown one back.
    showDocument("000002");
    form->menuFind_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(QApplication::focusWidget(), numberBox());
    EXPECT_EQ(form->sShownRNumber, "000002");
    numberBox()->setText("999999");
    form->TextRNumber_LostFocus();
    EXPECT_EQ(messages(), QStringList{"Document not found!"});
    EXPECT_EQ(shown(), "000002");

    // Edited, No: nothing is deleted, only the box empties.
    t.dialogs().clear();
    editDocument("000003");
    t.dialogs().answer(MsgResult::No);
    form->menuFind_Click();
    EXPECT_EQ(messages(), QStringList{kNotUpdated});
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(rowsOf("000003"), 1);

    // New, Yes: nothing changes.
    t.dialogs().clear();
    showDocument("000001");
    enterNewDocument();
    const QString key = form->entryKey();
    t.dialogs().answer(MsgResult::Yes);
    form->menuFind_Click();
    EXPECT_EQ(messages(), QStringList{findQuestion});
    EXPECT_EQ(shown(), "000004");
    EXPECT_EQ(rowsOf(key), 10);

    // New, No: the window's rows go; no document is shown.
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::No);
    form->menuFind_Click();
    EXPECT_EQ(messages(), QStringList{findQuestion});
    EXPECT_EQ(rowsOf(key), 0);
    EXPECT_EQ(rowsOf("000004"), 5);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(QApplication::focusWidget(), numberBox());
    EXPECT_EQ(state(), "&Update");
    EXPECT_TRUE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());
    EXPECT_EQ(form->sShownRNumber, "");
    EXPECT_EQ(ctl<QLineEdit>("TextTime")->text(), QLocale::c().toString(t.clock().now().time(), "hh:mm AP"));
}

TEST_F(EntryMenus, LocateTakesTheEntryWindowsPlaceAfterItsQuestion) {
    seedDocuments();
    loadEntry();
    form->setGeometry(40, 50, 900, 640);

    // Yes: the Locate window does not open.
    editDocument("000002");
    t.dialogs().answer(MsgResult::Yes);
    form->MenuLocate_Click();
    EXPECT_EQ(messages(), QStringList{kNotSaved});
    EXPECT_EQ(locate(), nullptr);
    EXPECT_EQ(state(), "&Update");

    // Edited, No: the document keeps its rows; the window empties.
    t.dialogs().clear();
    t.dialogs().answer(MsgResult::No);
    form->MenuLocate_Click();
    ASSERT_NE(locate(), nullptr);
    EXPECT_TRUE(locate()->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(locate()->size(), form->size());
    EXPECT_EQ(locate()->pos(), form->pos());
    EXPECT_EQ(rowsOf("000002"), 1);
    EXPECT_EQ(form->DataGrantor->rowCount(), 0);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(state(), "&Update");
    EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("menuDelete")->isEnabled());

    // A result double-clicked opens in the entry window, locked.
    locate()->DataImage->setRecordSource("SELECT RNumber, Type FROM document ORDER BY RNumber");
    locate()->DataImage->refresh();
    locate()->DbGridGrantor_DblClick(2);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(locate()->isVisible());
    EXPECT_EQ(shown(), "000003");
    EXPECT_EQ(state(), "&Unlock");
    EXPECT_TRUE(ctl<QAction>("menuDelete")->isEnabled());
    EXPECT_EQ(form->DataGrantor->value(0, "Name").toString(), "GRANTOR OF 000003");

    // Locked: at once; Return and closing bring the entry window back
    // with the document as it was.
    t.dialogs().clear();
    form->MenuLocate_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(form->isVisible());
    locate()->cmdReturn_Click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shown(), "000003");
    EXPECT_EQ(state(), "&Unlock");
    form->MenuLocate_Click();
    locate()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->isVisible());

    // New, No: the window's rows go, and the save command stays off.
    form->MenuNew_Click();
    writeRows(form->entryKey());
    const QString key = form->entryKey();
    t.dialogs().answer(MsgResult::No);
    form->MenuLocate_Click();
    EXPECT_EQ(messages(), QStringList{kNotSaved});
    EXPECT_EQ(rowsOf(key), 0);
    EXPECT_TRUE(locate() && locate()->isVisible());
    EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
}

TEST_F(EntryMenus, LegalTurnsTheWindowToItsLegalFace) {
    seedDocuments();
    for (int i = 1; i <= 2; ++i)
        t.db().exec("INSERT INTO location (RNumber, City, Lot, Legal, Sort) VALUES ('000002', 'MARLOW', ?, 'NW4', ?)",
                    {QStringLiteral("0000%1").arg(i), i});
    loadEntry();
    auto legalFace = [this] {
        return ctl<QGroupBox>("FrameLocation")->isVisible() && !ctl<QWidget>("FrameCashBook")->isVisible();
    };

    // No number: refused, the usual face stays.
    numberBox()->clear();
    trigger("MenuGrid");
    EXPECT_EQ(messages(), QStringList{"Please enter a Document Number!"});
    EXPECT_EQ(t.dialogs().messages().first().icon, MsgIcon::None);
    EXPECT_FALSE(legalFace());
    // Blanks pass.
    t.dialogs().clear();
    numberBox()->clearFocus();
    numberBox()->setText("  ");
    trigger("MenuGrid");
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_TRUE(legalFace());
    trigger("MenuCash");

    // With location rows: the frame keeps the row it shows.
    showDocument("000002");
    trigger("MenuGrid");
    EXPECT_TRUE(legalFace());
    EXPECT_TRUE(ctl<QWidget>("FrameSection")->isVisible());
    EXPECT_TRUE(ctl<QPushButton>("Command15")->isVisible());
    for (const char* m : {"MenuNew", "MenuSaveAdd", "menuDelete"}) EXPECT_FALSE(ctl<QAction>(m)->isEnabled()) << m;
    EXPECT_TRUE(ctl<QAction>("MenuCopyPrevious")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "00001");
    EXPECT_FALSE(form->MarkedCells().isEmpty());
    trigger("MenuCash");

    // Without rows: ready for a first row; "Refresh" decides whether the
    // city and subdivision stay.
    for (bool refresh : {true, false}) {
        SCOPED_TRACE(refresh);
        showDocument("000003");
        form->MenuNew_Click();
        ASSERT_EQ(state(), "&Save");
        ctl<QComboBox>("TextCity")->setEditText("MARLOW");
        ctl<QComboBox>("TextSubdivision")->setEditText("NORTH ADDITION");
        ctl<QLineEdit>("TextLot")->setText("00007");
        ctl<QLineEdit>("TextLegal")->setText("NW4");
        form->CmdGrid_Click();
        ASSERT_FALSE(form->MarkedCells().isEmpty());
        ctl<QCheckBox>("LocRefresh")->setChecked(refresh);
        form->MenuGrid_Click();
        EXPECT_TRUE(legalFace());
        EXPECT_EQ(ctl<QComboBox>("TextCity")->currentText(), refresh ? "" : "MARLOW");
        EXPECT_EQ(ctl<QComboBox>("TextSubdivision")->currentText(), refresh ? "" : "NORTH ADDITION");
        EXPECT_EQ(ctl<QLineEdit>("TextLot")->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), ctl<QLineEdit>("TextPin"));
        EXPECT_EQ(ctl<QPushButton>("LocationSaveEdit")->text(), "Unl&ock");
        EXPECT_TRUE(ctl<QPushButton>("CMDDel")->isVisible());
        EXPECT_TRUE(form->MarkedCells().isEmpty());
        trigger("MenuCash");
        form->DiscardUnsavedNumber();
        form->setRecordState(kStateLocked);
    }
    // "Refresh" is ticked when the window opens.
    run().forms.unload<MTFORM1>();
    loadEntry();
    EXPECT_TRUE(ctl<QCheckBox>("LocRefresh")->isChecked());
}

TEST_F(EntryMenus, LegalLeavesCopyPreviousAsItWasForTheReadOnlyUser) {
    seedDocuments();
    loadEntry(kReadOnlyUser);
    showDocument("000002");
    ctl<QAction>("MenuCopyPrevious")->setEnabled(false);
    trigger("MenuGrid");
    EXPECT_FALSE(ctl<QAction>("MenuCopyPrevious")->isEnabled());
    EXPECT_FALSE(ctl<QAction>("MenuSaveAdd")->isEnabled());
}

TEST_F(EntryMenus, ImageShowsTheDocumentsImageRowsInNameOrderOrHandsItToTheArchive) {
    seedDocuments();
    for (const char* file : {"000002-0003.tif", "000002-0001.tif", "000002-0002.tif"})
        t.db().exec("INSERT INTO image (RNumber, Book, Image) VALUES ('000002', 'B1', ?)", {QString(file)});
    loadEntry();
    showDocument("000002");
    struct Case {
        const char* name;
        std::optional<QString> pref;
        bool archive;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"NO", "NO", false},
        {"yes", "yes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseWindow("frmMain");
        if (c.pref) SetPref("AX_ENABLED", *c.pref);
        trigger("MenuImage");
        // The archive (none installed here) says nothing; the image screen stays shut.
        EXPECT_EQ(open("frmMain"), !c.archive);
        if (!c.archive) {
            // The screen counts the document's rows and stands on the first.
            QWidget* screen = ShownWindow("frmMain");
            EXPECT_EQ(screen->findChild<QLabel*>("LabelImageTotal")->text(), "3");
            EXPECT_EQ(screen->findChild<QLineEdit*>("TextImage")->text(), "000002-0001.tif");
            ASSERT_EQ(form->DataImage->rowCount(), 3);
            EXPECT_EQ(form->DataImage->value(0, "Image").toString(), "000002-0001.tif");
            EXPECT_EQ(form->DataImage->value(2, "Image").toString(), "000002-0003.tif");
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
    }
    SetPref("AX_ENABLED", "NO");

    // A new document's pages are those written under the window's key.
    enterNewDocument();
    form->MenuImage_Click();
    ASSERT_EQ(form->DataImage->rowCount(), 2);
    EXPECT_EQ(form->DataImage->value(0, "RNumber").toString(), form->entryKey());
    // A number with an apostrophe, or none, reads no rows and breaks nothing.
    form->DiscardUnsavedNumber();
    form->setRecordState(kStateLocked);
    for (const QString& n : {QStringLiteral("00'02"), QString()}) {
        numberBox()->setText(n);
        form->MenuImage_Click();
        EXPECT_EQ(form->DataImage->rowCount(), 0);
        EXPECT_TRUE(open("frmMain"));
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

// A menu and a label that share an access letter: the first Alt press
// opens the menu.
TEST_F(EntryMenus, AnAccessLetterSharedWithALabelOpensTheMenuAtTheFirstPress) {
    seedDocuments();
    loadEntry();
    showDocument("000002");
    QApplication::setActiveWindow(form);
    numberBox()->setFocus();
    auto* bar = form->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);

    // "&Reports" and "&Rec Date".
    QTest::keyClick(numberBox(), Qt::Key_R, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(bar->activeAction(), ctl<QMenu>("Reports")->menuAction());
    EXPECT_TRUE(ctl<QMenu>("Reports")->isVisible());
    ctl<QMenu>("Reports")->close();
    QApplication::processEvents();

    // "Le&gal" and "Pa&ges": the legal face.
    numberBox()->setFocus();
    QTest::keyClick(numberBox(), Qt::Key_G, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(ctl<QGroupBox>("FrameLocation")->isVisible());
    EXPECT_EQ(numberBox()->text(), "000002");
    trigger("MenuCash");

    // "&Delete" and "Doc &Date": Delete asks.
    numberBox()->setFocus();
    t.dialogs().answer(MsgResult::No);
    QTest::keyClick(numberBox(), Qt::Key_D, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{"Delete this Record?"});
    EXPECT_EQ(numberBox()->text(), "000002");
}

// Add turns most menus off and Save turns them on again, the menu bar laying
// its titles out once per change: its titles stay where they were and an
// access letter opens exactly the menus that are on.
TEST_F(EntryMenus, TheMenuBarFollowsAddAndSave) {
    seedDocuments();
    loadEntry();
    showDocument("000002");
    QApplication::setActiveWindow(form);
    auto* bar = form->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QList<QRect> placed;
    for (QAction* a : bar->actions()) placed << bar->actionGeometry(a);
    const auto reportsOpen = [&] {
        numberBox()->setFocus();
        QTest::keyClick(numberBox(), Qt::Key_R, Qt::AltModifier);
        QApplication::processEvents();
        const bool open = ctl<QMenu>("Reports")->isVisible();
        ctl<QMenu>("Reports")->close();
        QApplication::processEvents();
        return open;
    };

    addDocument("03/15/2026", "WD");
    ASSERT_EQ(state(), "&Save");
    EXPECT_FALSE(ctl<QMenu>("Reports")->menuAction()->isEnabled());
    EXPECT_TRUE(ctl<QMenu>("Tables")->menuAction()->isEnabled());
    EXPECT_FALSE(reportsOpen());

    ctl<QAction>("MenuSaveAdd")->trigger();
    ASSERT_EQ(state(), "&Unlock");
    EXPECT_TRUE(ctl<QMenu>("Reports")->menuAction()->isEnabled());
    EXPECT_TRUE(reportsOpen());
    QList<QRect> after;
    for (QAction* a : bar->actions()) after << bar->actionGeometry(a);
    EXPECT_EQ(after, placed);
    EXPECT_FALSE(after.contains(QRect()));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(EntryMenus, TheDocumentMenuPrintsTheReportOfTheNumberInTheBox) {
    seedDocuments();
    SetOption(QStringLiteral("PRINTERFEE"), QStringLiteral("FEE"), QString());
    auto out = std::make_unique<RecordingOutput>();
    RecordingOutput* output = out.get();
    t.ctx().reportOutput = std::move(out);
    loadEntry();
    showDocument("000002");
    form->printCopies = 2;
    trigger("MenuDoc");
    ASSERT_EQ(output->calls.size(), 1);
    const QStringList lines = allLines(output->calls.first().pages);
    // Two copies of the document line, each under its page header.
    EXPECT_EQ(lines.filter(QRegularExpression("^000002 03/15/2026 ")).size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines.filter("DOCUMENT REPORT").size(), 2);
    EXPECT_TRUE(t.dialogs().messages().isEmpty());
}

TEST_F(EntryMenus, PostReturnDateShowsTheOneWindowFocusedOnTheStartNumber) {
    seedDocuments();
    loadEntry();
    trigger("MenuRtn");
    FormRtn* w = run().forms.find<FormRtn>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), nullptr);
    ASSERT_NE(w->focusWidget(), nullptr);
    EXPECT_EQ(w->focusWidget()->objectName(), "Text1");
    trigger("MenuRtn");
    EXPECT_EQ(run().forms.find<FormRtn>(), w);
    EXPECT_EQ(ShownWindows("FormRtn"), 1);
    EXPECT_TRUE(messages().isEmpty());
}
