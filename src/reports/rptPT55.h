#pragma once
// The PT 55 form: the one-page form with the values over the paper form's
// boxes (rptPT55), and, when parties or legal lines do not fit on it, the
// attachment pages "PT 55 Attachment" (rptPT55Extra) listing the rest in
// three columns (rptPT55SubGrantor, one list per column). No widgets: the
// PT 55 window gathers the values into a PT55Form and BuildPT55 gives the pages.
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include "platform/report/Report.h"

namespace orv {

class Database;

// One party of an address set: the name as it prints and one address line.
struct PT55Address {
    QString Name;
    QString Address1;
};

// The nine legal captions by tag ("lot", "block", "city", "sub", "twp",
// "rge", "sec", "legal", "notes") and the legal-line template.
struct PT55LegalSettings {
    QMap<QString, QString> captions;
    QString format;
};

// Pref keys of the captions, in the order the captions window shows them.
struct PT55CaptionKey {
    const char* tag;
    const char* pref;
};
const QList<PT55CaptionKey>& PT55CaptionKeys();
inline const QString kPT55DefaultFormat =
    QStringLiteral("[lot] [block] [city] [sub] [twp] [rge] [sec] [legal] [notes]");
inline const QString kPT55More = QStringLiteral("[More... see attachment]");

// The captions and the template as stored (a missing key reads as empty; an
// empty template as the default one).
PT55LegalSettings ReadPT55LegalSettings(const Database& db);

// One legal line of a location row (columns Lot, Block, City, Subdivision,
// Twp, Rge, Sec, Legal, LegalLong; a missing or Null value is empty).
QString PT55LegalLine(const QVariantMap& row, const PT55LegalSettings& settings);

// The county's name with every "county", in any case, removed.
QString PT55County(const QString& countyName);

// A box's text through "$#,##0.00" (cents) or "$#,##0": a text that reads as
// a number is formatted, rounded half away from zero; any other prints as typed.
QString PT55Money(const QString& text, bool cents);

// Everything one printout of the form shows.
struct PT55Form {
    // The PT 55 window's boxes.
    QString seqNo, moYr, parcelNo, rn, box20, warrantyDeed, other, transferFee, statedConsideration, miscLine;
    // The address sets, one entry per party name.
    QList<PT55Address> grantors, grantees;
    // The entry window's document as it shows it now.
    QString book, page, docDate, recDate;
    QList<QVariantMap> locations;   // in the order shown
    QString countyName;
};

// The form's pages: the form itself, then the attachment pages when there
// are more than two grantors or grantees or more than five location rows.
// `picture` (may be null) is drawn under the form's values.
report::PageList BuildPT55(const PT55Form& form, const PT55LegalSettings& settings, const QImage& picture,
                           const report::Services& services);

// The designers (their controls are filled by BuildPT55).
class rptPT55 : public report::Report {
public:
    explicit rptPT55(const QImage& picture);
    report::Label& label(const QString& name) { return detail().get<report::Label>(name); }
};

class rptPT55SubGrantor : public report::Report {
public:
    rptPT55SubGrantor();
};

class rptPT55Extra : public report::Report {
public:
    rptPT55Extra();
};

}  // namespace orv
