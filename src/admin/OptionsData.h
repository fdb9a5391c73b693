#pragma once
// The Options window's settings without widgets: what the window shows,
// read from the options and Pref tables, and the save that writes them
// back in one transaction.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Database.h"

namespace orv {

// One department of the AutoDoc grid and its last document number.
struct DepartmentNumber {
    QString department;
    QString lastDoc;       // the cell as it shows now
    QString lastDocRead;   // the cell as the window read it
    qint64 rowid = 0;      // the LASTRECORD row that showed, 0 when none
};

struct OptionsValues {
    // General
    QString clerk, countySeat, address1, address2, address3, officeName, custom1, custom2, custom3;
    // Printers
    QString lien, fee, image, receipt, locate, fileReports, returnLabel, label1, label2;
    bool allowRestrictedPrint = false;
    // Defaults
    bool pay = false, useTrsPrefix = false, rememberWindowPos = false, autoRecTime = false, autoDocDate = false,
         keepTogether = false;
    QString zoom = QStringLiteral("5");
    // Advanced. Without an RLENGTH row the entry window pads to 6 digits and
    // without an ADDNEXT row it proposes the next number: the boxes show the
    // same, so that an OK keeps the numbering as it is.
    QString recNumLength = QStringLiteral("6"), twpLength = QStringLiteral("2"), rgeLength = QStringLiteral("2");
    QString docLabel1, docLabel2;   // the chosen entries, empty when none
    bool autoBook = false;
    QString bookStep;
    QString validated;
    bool webExport = false, axEnabled = false;
    // AutoDoc
    bool autoIncrement = true;
    QList<DepartmentNumber> departments;
    // PT 55
    QString legalFormat;
};

struct OptionsLoad {
    OptionsValues values;
    // The stored label layouts that the lists do not hold, one per setting.
    QStringList missingLabels;
};

// The label layouts of both lists: the built-in codes, then the template
// files of `labelsFolder` whose names end in ".txt" in any case, by name.
QStringList LabelTypes(const QString& labelsFolder);

OptionsLoad LoadOptions(Database& db, const QStringList& labelTypes);

// A number box as written: the number at the start of the text when above 0,
// as a plain decimal ("075" gives "75"), else the empty text.
QString NumberSetting(const QString& text);
// The AutoBook step: empty when off; when on, empty for a blank box or a
// number below 0, else the number ("0" stays "0").
QString BookStep(bool enabled, const QString& text);
// True when the document number length asks for the supervisor's confirmation.
bool LongDocNumber(const QString& recNumLength);

struct OptionsSaved {
    // Departments whose last number another workstation changed while the
    // window was open: their rows were left as they are.
    QStringList departmentsLeft;
};

// Writes every setting in its order, in one transaction; a database error
// is thrown and leaves every row as it was. `useWindowPos` takes "Remember
// window positions." right after that setting's write.
OptionsSaved StoreOptions(Database& db, const OptionsValues& v, bool& useWindowPos);

// The Legal Format box after a tag is put in at the caret: the text on each
// side with outer blanks removed, one blank either side of the tag.
struct TagInserted {
    QString text;
    int caret = 0;
};
TagInserted InsertTag(const QString& text, int caret, const QString& tag);

}  // namespace orv
