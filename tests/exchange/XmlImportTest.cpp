// The XML import run: what each file gives (or why nothing of it is kept),
// the duplicate choices, a number saved by another workstation while the
// run works, a hostile package beside good documents, and the offer to
// delete the files read.
#include <QDirIterator>

#include "entry/DocumentStore.h"
#include "exchange/XmlFixture.h"

namespace orv::test {
namespace {

// Every document built from this template parses to the same values. docdate 3/1/2026 is stored as
// 2026-03-01 and recdate as 2026-03-08, so its pages file under 2026. rectime 2:05:09 PM is stored
// as 14:05:09, and pages 2.6 as 3, as the a02 case checks.
const QString kBasic = QStringLiteral(
    "id=\"%1\" pages=\"2.6\" docdate=\"3/1/2026\" recdate=\"03/08/2026\" rectime=\"2:05:09 PM\"");
// These attributes are given together. a12 gives consideration alone and fails to load, while a03
// and a04 give all of them with kReturn. %1 is the consideration, stored as 0 when empty and as
// 975000 for 97.5.
const QString kExtended = QStringLiteral(
    " consideration=\"%1\" ucc=\"U\" ReceivedFrom=\"R\" ReleasedBy=\"B\" FileNumber=\"F\" DateReturned=\"\"");
const QString kReturn = QStringLiteral("<ReturnTo Name=\"N\" Add1=\"1\" Add2=\"2\" Add3=\"3\"/><Notes>n</Notes>");

// Every file gets the same DEED InstrumentType element inside a Doc root, ahead of the given
// children.
QByteArray docFile(const QString& docAttrs, const QString& children = {}) {
    return (QStringLiteral("<?xml version='1.0'?><!--Orvandel Export--><Doc ") + docAttrs +
            QStringLiteral("><InstrumentType name=\"DEED\" book=\"1\" page=\"2\"/>") + children +
            QStringLiteral("</Doc>"))
        .toUtf8();
}
QByteArray basicFile(const QString& id, const QString& children = {}) { return docFile(kBasic.arg(id), children); }
QString imageElement(const QString& name) { return QStringLiteral("<image filename=\"%1\"/>").arg(name); }

class XmlImport : public XmlFixture {
protected:
    // The prompts are taken from the script at the call, so answers and onStatus must be set
    // beforehand.
    XmlImportResult importNow(const XmlImportInput& in, PromptScript& s) {
        const ExchangePrompts p = s.prompts();
        return RunXmlImport(db(), in, p);
    }
    XmlImportResult importNow(int overwrite = 1) {
        PromptScript s;
        return importNow(importInput(overwrite), s);
    }
    // Every row any table holds under the number.
    int rowsOf(const QString& number) {
        int n = 0;
        for (const char* table : {"document", "grantor", "grantee", "location", "relateto", "image", "DocumentClasses"})
            n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE RNumber = ?").arg(QLatin1String(table)), {number});
        return n;
    }
    // Every file of the image store with its size.
    QStringList store() const {
        QStringList out;
        // Hidden files are listed too, so a leftover page under a hidden name would change the
        // list. Each entry is the path below imageRoot plus the size, e.g. "/2026/good.tif 9".
        QDirIterator it(imageRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f = it.nextFileInfo();
            out << f.filePath().mid(imageRoot().size()) + QLatin1Char(' ') + QString::number(f.size());
        }
        // Sorted so that two listings compare equal whatever order the iterator walks the folders
        // in.
        out.sort();
        return out;
    }
    QString value(const QString& sql, const QString& number) { return sqlText(db(), sql, {number}); }
};

// All thirteen files go through one run, so each failing file must leave its own document out
// while the others are imported.
TEST_F(XmlImport, EachFileGivesItsValuesOrNothingAtAll) {
    struct Case {
        const char* file;
        QByteArray bytes;
        QString error;     // the run's line for it, "" when it is imported
        QString number;    // the number to look at
        const char* sql;   // what its rows then hold
        QString expected;
    };
    // A grantor with sort 2, followed by a second party given as %1.
    const QString party = QStringLiteral("<Parties><party type=\"grantor\" name=\"A\" sort=\"2\"/>%1</Parties>");
    // A loading error names the file when the file can't be parsed or has no id: a01 has no id,
    // and a08 is cut to 150 bytes. Otherwise it names the id: a11 has no pages, and a12 has
    // consideration alone. Field and party errors name the id. In a05 the consideration is "abc",
    // in a07 the party type "Grantr" is unknown, and in a13 a party sits outside Parties with no
    // sort.
    const QList<Case> cases = {
        {"a01.xml", docFile(QStringLiteral("pages=\"1\" docdate=\"\" recdate=\"\" rectime=\"\"")),
         QStringLiteral("Error loading XML file for document a01.xml"), {}, nullptr, {}},
        {"a02.xml", basicFile(QStringLiteral(" 004600 "), party.arg(QStringLiteral("<party type=\"GRANTEE\" name=\"B\" sort=\"x\"/>"))),
         {}, QStringLiteral("004600"),
         "SELECT d.RNumber || '|' || Date || '|' || RecDate || '|' || Time || '|' || Pages || '|' || Consider || '|' || "
         "FileNo || '|' || coalesce(Returned, '<null>') || '|' || Department || '|' || (SELECT group_concat(Kind || "
         "Sort) FROM (SELECT Kind, Sort FROM grantor WHERE RNumber = d.RNumber UNION ALL SELECT Kind, Sort FROM "
         "grantee WHERE RNumber = d.RNumber)) FROM document d WHERE RNumber = ?",
         QStringLiteral("004600|2026-03-01|2026-03-08|14:05:09|3|0|0|<null>|RECORDER|GRANTOR2,GRANTEE0")},
        {"a03.xml", docFile(kBasic.arg(QStringLiteral("004602")) + kExtended.arg(QString()), kReturn), {},
         QStringLiteral("004602"), "SELECT Consider || '|' || FileNo || '|' || ReturnTo FROM document WHERE RNumber = ?",
         QStringLiteral("0|F|N")},
        {"a04.xml", docFile(kBasic.arg(QStringLiteral("004603")) + kExtended.arg(QStringLiteral("97.5")), kReturn), {},
         QStringLiteral("004603"), "SELECT Consider FROM document WHERE RNumber = ?", QStringLiteral("975000")},
        {"a05.xml", docFile(kBasic.arg(QStringLiteral("004604")) + kExtended.arg(QStringLiteral("abc")), kReturn),
         QStringLiteral("Error adding document fields for document 004604"), QStringLiteral("004604"), nullptr, {}},
        {"a06.xml",
         docFile(QStringLiteral("id=\"004605\" pages=\"1\" docdate=\"\" recdate=\"13/45/2005\" rectime=\"noon\""),
                 QStringLiteral("<Images>") + imageElement(QStringLiteral("a06.tif")) +
                     imageElement(QStringLiteral("absent.tif")) + QStringLiteral("</Images>")),
         {}, QStringLiteral("004605"),
         "SELECT coalesce(RecDate, '<null>') || '|' || coalesce(Time, '<null>') || '|' || (SELECT group_concat(Image) "
         "FROM image WHERE RNumber = d.RNumber) FROM document d WHERE RNumber = ?",
         QStringLiteral("<null>|<null>|unknown\\a06.tif")},
        {"a07.xml",
         basicFile(QStringLiteral("004606"),
                   party.arg(QStringLiteral("<party type=\"Grantr\" name=\"B\" sort=\"1\"/>")) +
                       QStringLiteral("<LegalDescriptions><legal_desc city=\"C\" sub=\"S\" block=\"\" lot=\"\" twp=\"\" "
                                      "rge=\"\" sec=\"\" pin=\"\" geo=\"\" cos=\"\" desc=\"\" notes=\"\" "
                                      "sort=\"1\"/></LegalDescriptions>")),
         QStringLiteral("Error adding party for document 004606"), QStringLiteral("004606"), nullptr, {}},
        {"a08.xml", basicFile(QStringLiteral("004607")).left(150),
         QStringLiteral("Error loading XML file for document a08.xml"), QStringLiteral("004607"), nullptr, {}},
        {"a09.XML", basicFile(QStringLiteral("004608")), {}, QStringLiteral("004608"), nullptr, {}},
        {"a10_xml", basicFile(QStringLiteral("004609")), {}, QStringLiteral("004609"),
         "SELECT RNumber FROM document WHERE RNumber = ?", QStringLiteral("004609")},
        {"a11.xml", docFile(QStringLiteral("id=\"004610\" docdate=\"\" recdate=\"\" rectime=\"\"")),
         QStringLiteral("Error loading XML file for document 004610"), QStringLiteral("004610"), nullptr, {}},
        {"a12.xml", docFile(kBasic.arg(QStringLiteral("004611")) + QStringLiteral(" consideration=\"1\"")),
         QStringLiteral("Error loading XML file for document 004611"), QStringLiteral("004611"), nullptr, {}},
        {"a13.xml", docFile(kBasic.arg(QStringLiteral("004612")), QStringLiteral("<party type=\"Grantor\" name=\"A\"/>")),
         QStringLiteral("Error adding party for document 004612"), QStringLiteral("004612"), nullptr, {}},
    };
    // Only a06 names a06.tif, and absent.tif is never written. So a06 shows the present page
    // copied and the missing one dropped without an error.
    writeFile(QStringLiteral("a06.tif"), "page");
    QStringList expectedErrors;
    for (const Case& c : cases) {
        writeFile(QLatin1String(c.file), c.bytes);
        // The run's errors are expected in the cases' order, which is also the files' name order.
        if (!c.error.isEmpty()) expectedErrors << c.error;
    }
    PromptScript s;
    const XmlImportResult r = importNow(importInput(), s);
    // Traced from a02: id " 004600 " is trimmed, sort "x" reads as 0, the upper-case GRANTEE type
    // is accepted, and Department comes from importInput. In a06, recdate 13/45/2005 and rectime
    // noon become NULL, and with no year its page is stored as unknown\a06.tif.
    EXPECT_EQ(r.errors, expectedErrors);
    // a09.XML is neither imported nor reported, so its case checks for zero rows. a10_xml is
    // imported, so its case runs the sql.
    for (const Case& c : cases) {
        if (c.sql) {
            EXPECT_EQ(value(QLatin1String(c.sql), c.number), c.expected) << c.file;
        } else if (!c.number.isEmpty()) {
            EXPECT_EQ(rowsOf(c.number), 0) << c.file;
        }
    }
    EXPECT_EQ(readAll(imageRoot() + QStringLiteral("/unknown/a06.tif")), "page");
    // Nothing of the failed party's document reached the code tables either.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM City WHERE City = 'C'")), 0);
    // Several imported documents use DEED, yet the instrument table ends with exactly one such
    // row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM instrument WHERE Instrument = 'DEED'")), 1);
    // Errors: no offer to delete.
    EXPECT_FALSE(OfferImportDelete(r, package, s.prompts()));
}

// Choice 0 asks and follows the answer, 1 overwrites without asking, and 2 keeps without asking. A
// kept number is reported as an error.
TEST_F(XmlImport, TheDuplicateChoicePromptsOverwritesOrKeeps) {
    struct Case {
        int choice;
        std::optional<MsgResult> answer;
        bool replaced;
    };
    const QList<Case> cases = {{0, MsgResult::No, false}, {0, MsgResult::Yes, true}, {1, {}, true}, {2, {}, false}};
    for (const Case& c : cases) {
        const QString what = QStringLiteral("choice %1").arg(c.choice);
        // Every pass starts from the same old document, grantor, page and Export tag, whatever the
        // previous case replaced.
        for (const char* table : {"document", "grantor", "image", "DocumentClasses"})
            db().exec(QStringLiteral("DELETE FROM %1 WHERE RNumber = '004700'").arg(QLatin1String(table)));
        document(QStringLiteral("004700"), {{"Type", "OLD"}, {"RecDate", "2026-01-02"}});
        party(QStringLiteral("grantor"), QStringLiteral("004700"), QStringLiteral("OLD PARTY"), 1);
        // The old page is stored under 2026, the same folder the new page lands in because of
        // kBasic's recdate.
        page(QStringLiteral("004700"), QStringLiteral("2026\\004700-0001.tif"));
        writeFile(QStringLiteral("004700-0002.tif"), "new page");
        writeFile(QStringLiteral("004700.xml"),
                  basicFile(QStringLiteral("004700"),
                            QStringLiteral("<party type=\"Grantor\" name=\"NEW PARTY\" sort=\"1\"/>") +
                                imageElement(QStringLiteral("004700-0002.tif"))));
        PromptScript s;
        if (c.answer) s.answers = {*c.answer};
        const XmlImportResult r = importNow(importInput(c.choice), s);
        // Choice 0 asks exactly one question; the other choices ask none.
        EXPECT_EQ(s.texts(), c.answer ? QStringList{OverwriteQuestion(QStringLiteral("004700"))} : QStringList{})
            << what.toStdString();
        EXPECT_EQ(r.errors, c.replaced ? QStringList{}
                                       : QStringList{QStringLiteral("Error , skipping existing document for document 004700")})
            << what.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Name) FROM grantor WHERE RNumber = ?"), QStringLiteral("004700")),
                  c.replaced ? "NEW PARTY" : "OLD PARTY")
            << what.toStdString();
        // A replaced document carries only the Imported class, while a kept one keeps its Export
        // tag.
        EXPECT_EQ(classNames(QStringLiteral("004700")), QStringList{c.replaced ? kImportedClass : kExportClass})
            << what.toStdString();
        // Replacing removes the old page file along with its row, and the new page is copied only
        // when the document is replaced.
        EXPECT_EQ(QFileInfo::exists(imageRoot() + QStringLiteral("/2026/004700-0001.tif")), !c.replaced) << what.toStdString();
        EXPECT_EQ(QFileInfo::exists(imageRoot() + QStringLiteral("/2026/004700-0002.tif")), c.replaced) << what.toStdString();
        // Removed so that a later keep case can't see the page an earlier replace case copied.
        QFile::remove(imageRoot() + QStringLiteral("/2026/004700-0002.tif"));
    }
}

TEST_F(XmlImport, ANumberSavedMeanwhileMeetsTheChoiceAndIsNeverOverwrittenUnasked) {
    // Runs once with each answer, clearing the number's rows first.
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        db().exec(QStringLiteral("DELETE FROM document WHERE RNumber = '004800'"));
        db().exec(QStringLiteral("DELETE FROM image WHERE RNumber = '004800'"));
        writeFile(QStringLiteral("004800-0001.tif"), "package page");
        writeFile(QStringLiteral("004800.xml"),
                  basicFile(QStringLiteral("004800"), imageElement(QStringLiteral("004800-0001.tif"))));
        // Another workstation saves the number while the run copies the page.
        Database other;
        // A second connection to the same database file stands for the other workstation.
        other.open(db().fileName());
        PromptScript s;
        s.answers = {answer};
        // The row is inserted at the copying step, after the run found the number free, and only
        // once. The question that still follows shows the run checks the number again before
        // saving.
        s.onStatus = [&](const QString& step) {
            if (step == QLatin1String("copying image") &&
                other.scalar(QStringLiteral("SELECT count(*) FROM document WHERE RNumber = '004800'")).toInt() == 0)
                other.exec(QStringLiteral("INSERT INTO document (RNumber, Type) VALUES ('004800', 'THEIRS')"));
        };
        const XmlImportResult r = importNow(importInput(0), s);
        EXPECT_EQ(s.texts(), QStringList{OverwriteQuestion(QStringLiteral("004800"))});
        // Yes replaces their row with the package's DEED document; No keeps THEIRS and counts as
        // one error.
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Type) FROM document WHERE RNumber = ?"), QStringLiteral("004800")),
                  answer == MsgResult::Yes ? "DEED" : "THEIRS");
        EXPECT_EQ(r.errors.size(), answer == MsgResult::Yes ? 0 : 1);
        // No page is left behind under a temporary name.
        EXPECT_EQ(QDir(imageRoot() + QStringLiteral("/2026")).entryList(QDir::Files),
                  answer == MsgResult::Yes ? QStringList{"004800-0001.tif"} : QStringList{});
    }
}

TEST_F(XmlImport, AHostilePackageChangesNothingButTheGoodDocuments) {
    // Another document's page, and files outside the package.
    document(QStringLiteral("004950"), {{"RecDate", "2026-01-01"}}, false);
    // 004950 holds 2026\taken.tif, so the package's taken.tif must not replace that stored file.
    page(QStringLiteral("004950"), QStringLiteral("2026\\taken.tif"));
    const QString outside = t.path(QStringLiteral("outside.tif"));
    writeBlob(outside, 10);
    // x.tif beside the package folder is what ../x.tif and ..\x.tif would reach, while sub/x.tif
    // sits in a subfolder of the package.
    writeBlob(t.path(QStringLiteral("x.tif")), 10);
    writeBlob(package + QStringLiteral("/sub/x.tif"), 10);
    writeFile(QStringLiteral("taken.tif"), "intruder");
    writeFile(QStringLiteral("good.tif"), "good page");
    // A symbolic link inside the package that points at a file outside it.
    ASSERT_TRUE(QFile::link(outside, package + QStringLiteral("/link.tif")));
    {
        QFile big(package + QStringLiteral("/big.tif"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // 300 << 20 is 314572800 bytes; resize sets that length without writing the data.
        ASSERT_TRUE(big.resize(300LL << 20));   // sparse
    }
    // Snapshot of the store, so the test can show the run adds one file and changes nothing else.
    const QStringList before = store();
    // An id in the form EntryKey makes, which h11 expects to be refused.
    const QString key = EntryKey::make(QStringLiteral("WORKSTATION"), 4242).text();

    struct Case {
        const char* file;
        QByteArray bytes;
        QString error;
    };
    auto withImage = [](const QString& id, const QString& name) {
        return basicFile(id, QStringLiteral("<party type=\"Grantor\" name=\"P\" sort=\"1\"/>") + imageElement(name));
    };
    // Copying errors name the document. The run refuses a page name that leaves the folder, enters
    // a subfolder or collides with a stored page. It also refuses a link and the 300 MiB file, and
    // keeps no rows for any such document.
    const QString copying = QStringLiteral("Error copying image for document ");
    const QString loading = QStringLiteral("Error loading XML file for document ");
    QByteArray huge = basicFile(QStringLiteral("004908"));
    // 9 << 20 is 9437184 bytes of comment after the root, which the run refuses to load.
    huge.append("<!--" + QByteArray(9 << 20, 'x') + "-->");
    // h09 puts a DOCTYPE declaring an external entity before the document, and mid(21) drops
    // basicFile's 21-character XML declaration so only one remains. h10 to h12 give ids that are a
    // relative path, an EntryKey, and 21 digits long. Each of these is refused at loading and
    // named by its id.
    const QList<Case> cases = {
        {"h00.xml", withImage(QStringLiteral("004900"), QStringLiteral("good.tif")), {}},
        {"h01.xml", withImage(QStringLiteral("004901"), QStringLiteral("../x.tif")), copying + "004901"},
        {"h02.xml", withImage(QStringLiteral("004902"), outside), copying + "004902"},
        {"h03.xml", withImage(QStringLiteral("004903"), QStringLiteral("sub/x.tif")), copying + "004903"},
        {"h04.xml", withImage(QStringLiteral("004904"), QStringLiteral("..\\x.tif")), copying + "004904"},
        {"h05.xml", withImage(QStringLiteral("004905"), QStringLiteral("taken.tif")), copying + "004905"},
        {"h06.xml", withImage(QStringLiteral("004906"), QStringLiteral("link.tif")), copying + "004906"},
        {"h07.xml", withImage(QStringLiteral("004907"), QStringLiteral("big.tif")), copying + "004907"},
        {"h08.xml", huge, loading + "h08.xml"},
        {"h09.xml",
         "<?xml version='1.0'?><!DOCTYPE Doc [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
             basicFile(QStringLiteral("004909"), QStringLiteral("<Notes>&e;</Notes>")).mid(21),
         loading + "h09.xml"},
        {"h10.xml", withImage(QStringLiteral("../../x"), QStringLiteral("good.tif")), loading + "../../x"},
        {"h11.xml", withImage(key, QStringLiteral("good.tif")), loading + key},
        {"h12.xml", withImage(QStringLiteral("123456789012345678901"), QStringLiteral("good.tif")),
         loading + "123456789012345678901"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        writeFile(QLatin1String(c.file), c.bytes);
        if (!c.error.isEmpty()) expected << c.error;
    }
    const XmlImportResult r = importNow();
    EXPECT_EQ(r.errors, expected);
    // Only the good document is imported.
    EXPECT_EQ(r.imported, QStringList{"004900"});
    QStringList after = before;
    // "good page" is 9 bytes, so the store gains exactly this one entry.
    after << QStringLiteral("/2026/good.tif 9");
    after.sort();
    EXPECT_EQ(store(), after);
    // The stored page of 004950 still holds what page() wrote.
    EXPECT_NE(readAll(imageRoot() + QStringLiteral("/2026/taken.tif")), "intruder");
    for (const QString n : {"004901", "004902", "004903", "004904", "004905", "004906", "004907", "004908", "004909"})
        EXPECT_EQ(rowsOf(n), 0) << n.toStdString();
    EXPECT_EQ(rowsOf(key), 0);
    // Catches any document saved under the ../../x id.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM document WHERE RNumber LIKE '%x%'")), 0);
}

// Only the XML file that was read and the page it names are deleted; stray.tif and notes.txt stay.
TEST_F(XmlImport, AnImportWithoutErrorsOffersToDeleteOnlyTheFilesItRead) {
    writeFile(QStringLiteral("005000.xml"), basicFile(QStringLiteral("005000"), imageElement(QStringLiteral("005000-0001.tif"))));
    writeFile(QStringLiteral("005000-0001.tif"), "page");
    writeFile(QStringLiteral("stray.tif"), "not named by any document");
    writeFile(QStringLiteral("notes.txt"), "other");
    PromptScript s;
    const XmlImportResult r = importNow(importInput(), s);
    ASSERT_TRUE(r.errors.isEmpty());
    // Set after the import, which asked nothing, and before the offer takes its prompts.
    s.answers = {MsgResult::Yes};
    EXPECT_TRUE(OfferImportDelete(r, package, s.prompts()));
    EXPECT_EQ(s.texts(), QStringList{kXmlDeleteOffer});
    // entryList sorts by name, so the two leftovers compare in this order.
    EXPECT_EQ(QDir(package).entryList(QDir::Files, QDir::Name), (QStringList{"notes.txt", "stray.tif"}));

    // A folder that does not exist stops the run at once.
    PromptScript missing;
    XmlImportInput in = importInput();
    in.folder = t.path(QStringLiteral("nowhere"));
    // With an empty script the run shows one message and asks nothing else.
    const XmlImportResult none = importNow(in, missing);
    EXPECT_EQ(none.outcome, XmlImportOutcome::NoFolder);
    EXPECT_EQ(missing.texts(), QStringList{kXmlNoImportFolder});
}

}  // namespace
}  // namespace orv::test
