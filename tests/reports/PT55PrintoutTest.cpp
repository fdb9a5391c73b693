// The PT 55 form's pages: legal lines from the template and the captions,
// the county, the money boxes, the five-line and two-party limits with the
// attachment pages after the form, each numbered among the attachment's own
// pages, and the form's half-letter paper in a PDF.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/ReportRun.h"
#include "core/Settings.h"
#include "reports/rptPT55.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv {
namespace {

// A location row with every column the legal line reads. Subdivision and LegalLong are Null, so
// those values come out empty.
const QVariantMap kRow{{"Lot", "00012"}, {"Block", "003"}, {"City", "QUILLFEN"}, {"Subdivision", QVariant()},
                       {"Twp", "T12N"},  {"Rge", "R03W"},  {"Sec", "07"},       {"Legal", "NW4NW4"},
                       {"LegalLong", QVariant()}};

// Takes the row by value and returns the changed copy, so kRow itself stays as it is.
QVariantMap with(QVariantMap row, const QString& column, const QVariant& v) {
    row[column] = v;
    return row;
}

// PT55LegalLine fills a template of lower-case tags in square brackets from a location row,
// putting each value after its caption when it has one. An empty format uses the default template,
// whose tag order the first case shows.
TEST(PT55LegalLine, TemplateAndCaptionsMakeTheLine) {
    struct Case {
        const char* name;
        QVariantMap row;
        QString format;
        QMap<QString, QString> captions;
        QString line;
    };
    // In the first case the Null subdivision keeps the blanks on both sides of its tag, so
    // QUILLFEN and T12N stand two blanks apart. In the second, the blank after "Block" goes
    // because the line is trimmed at both ends.
    const Case cases[] = {
        {"default template, no subdivision: two blanks", kRow, "", {}, "00012 003 QUILLFEN  T12N R03W 07 NW4NW4"},
        {"template text stays where its value is empty", with(kRow, "Block", ""), "Lot [lot], Block [block]", {},
         "Lot 00012, Block"},
        {"captions go straight before their values", kRow, "", {{"lot", "L"}, {"block", "B"}},
         "L00012 B003 QUILLFEN  T12N R03W 07 NW4NW4"},
        {"a caption ending in a blank", kRow, "[lot]", {{"lot", "Lot "}}, "Lot 00012"},
        {"a caption without one", kRow, "[lot]", {{"lot", "Lot"}}, "Lot00012"},
        {"an empty value takes no caption", with(kRow, "Block", QVariant()), "[lot]|[block]|",
         {{"block", "Block "}}, "00012||"},
        {"notes: CR LF pairs become one blank, a lone LF stays", with(kRow, "LegalLong", "FIRST LINE\r\nSECOND\nX"),
         "[notes]", {{"notes", "N:"}}, "N:FIRST LINE SECOND\nX"},
        {"upper-case tags are plain text", kRow, "[LOT] [lot]", {}, "[LOT] 00012"},
        {"a tag twice is filled twice; an absent tag's value is left out", kRow, "[sec]/[sec]", {}, "07/07"},
        {"blanks at both ends go", with(kRow, "Lot", "  7 "), "  [lot] [sub] ", {}, "7"},
        {"all nine captions", with(kRow, "Subdivision", "OAK"), "", {{"lot", "Lot "}, {"block", "Blk "}, {"city", "C:"},
                                                                  {"sub", "S:"}, {"twp", "T:"}, {"rge", "R:"},
                                                                  {"sec", "Sec "}, {"legal", "L:"}, {"notes", "N:"}},
         "Lot 00012 Blk 003 C:QUILLFEN S:OAK T:T12N R:R03W Sec 07 L:NW4NW4"},
    };
    // Each case builds fresh settings holding only its own captions and format.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PT55LegalSettings s;
        s.captions = c.captions;
        s.format = c.format;
        EXPECT_EQ(PT55LegalLine(c.row, s), c.line);
    }
}

// PT55County drops the word County in any letter case and keeps the blanks around it. "Quillfen
// County" gives "Quillfen " with a trailing blank, and "COUNTY OF QUILLFEN" gives a leading one. A
// name without the word stays whole.
TEST(PT55Values, CountyAndMoneyPrintAsTheFormWantsThem) {
    EXPECT_EQ(PT55County("Quillfen County"), "Quillfen ");
    EXPECT_EQ(PT55County("COUNTY OF QUILLFEN"), " OF QUILLFEN");
    EXPECT_EQ(PT55County("Marlow"), "Marlow");
    struct Case {
        const char* text;
        bool cents;
        const char* shown;
    };
    // PT55Money adds a dollar sign and thousands commas. With cents it shows two decimals; without
    // them it rounds a half up, so 1234.5 gives $1,235 and 0.5 gives $1, while 1234.49 gives
    // $1,234. N/A and empty text pass through unchanged, and "$1,500" comes out as given.
    const Case cases[] = {
        {"12.5", true, "$12.50"},     {"1234.5", true, "$1,234.50"}, {"N/A", true, "N/A"},
        {"", true, ""},               {"1234.75", false, "$1,235"},  {"1234.5", false, "$1,235"},
        {"1234.49", false, "$1,234"}, {"0.5", false, "$1"},          {"$1,500", false, "$1,500"},
        {"N/A", false, "N/A"},        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.cents ? " cents" : " whole"));
        EXPECT_EQ(PT55Money(c.text, c.cents), c.shown);
    }
}

// Each test gets its own empty data folder; the PDF and settings tests use it.
class PT55PagesTest : public ::testing::Test {
protected:
    test::TestRun t{test::TestRun::Data::Empty};

    // Makes n parties named "<prefix> 1" to "<prefix> n" with addresses "1 STREET" and so on. The
    // second party always has an empty address, so the tests see empty address boxes and one-line
    // attachment entries.
    static QList<PT55Address> parties(const char* prefix, int n) {
        QList<PT55Address> out;
        for (int i = 1; i <= n; ++i)
            out << PT55Address{QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(i),
                               i == 2 ? QString() : QStringLiteral("%1 STREET").arg(i)};
        return out;
    }
    // Makes n location rows with Lot set to the row number and Block "B". The default template
    // turns each into "<n> B", the other values being empty and the blanks trimmed.
    static QList<QVariantMap> rows(int n) {
        QList<QVariantMap> out;
        for (int i = 1; i <= n; ++i) out << QVariantMap{{"Lot", QString::number(i)}, {"Block", "B"}};
        return out;
    }
    // Builds the form's pages with the default legal template and, when one is given, the
    // background picture.
    report::PageList pages(const PT55Form& f, const QImage& picture = {}) {
        PT55LegalSettings s;
        s.format = kPT55DefaultFormat;
        return BuildPT55(f, s, picture, ReportServices());
    }
    // The text of the first item from the named source, or empty when the page has none.
    static QString label(const report::Page& p, const char* name) { return test::items(p, name).value(0); }
};

// Two grantors, one grantee and five location rows all print on the form page, so no attachment
// page follows.
TEST_F(PT55PagesTest, FiveRowsAndTwoPartiesFitOnTheFormAlone) {
    PT55Form f;
    f.grantors = parties("GRANTOR", 2);
    f.grantees = parties("GRANTEE", 1);
    f.locations = rows(5);
    f.countyName = "Quillfen County";
    f.transferFee = "12.5";
    f.statedConsideration = "1234.75";
    f.book = "B7";
    f.page = "0042";
    const report::PageList pl = pages(f);
    ASSERT_EQ(pl.count(), 1);
    const report::Page& p = pl.at(0);
    const std::pair<const char*, const char*> expected[] = {
        {"lblGrantor1", "GRANTOR 1"},  {"lblGrantorAdd1", "1 STREET"}, {"lblGrantor2", "GRANTOR 2"},
        {"lblGrantorAdd2", ""},        {"lblGrantee1", "GRANTEE 1"},   {"lblGrantee2", ""},
        {"lblLegalLine1", "1 B"},      {"lblLegalLine5", "5 B"},       {"lblCounty", "Quillfen "},
        {"lblTransferFee", "$12.50"},  {"lblStatedConsideration", "$1,235"},
        {"lblBook", "B7"},             {"lblPage", "0042"},
    };
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(label(p, name), QString::fromLatin1(text));
    }
    // 12240 by 7920 twips is 8.5 by 5.5 inches at 1440 twips to the inch: half a letter sheet.
    EXPECT_EQ(p.sizeTwips(), QSizeF(12240, 7920));
}

// When a list outgrows the form, its last slot on the form (the second party or the fifth legal
// line) reads "[More... see attachment]". The attachment then lists everything from that slot on;
// the lists that fit stay empty there.
TEST_F(PT55PagesTest, WhatDoesNotFitGoesToTheAttachment) {
    struct Case {
        const char* name;
        int grantors, grantees, locations;
        QStringList attachGrantors, attachGrantees, attachLegals;
        const char* grantor2;
        const char* grantee2;
        const char* legal5;
    };
    const Case cases[] = {
        {"six rows", 1, 1, 6, {}, {}, {"5 B", "6 B"}, "", "", "[More... see attachment]"},
        {"three grantors", 3, 1, 1, {"GRANTOR 2", "GRANTOR 3\r\n3 STREET"}, {}, {}, "[More... see attachment]", "", ""},
        {"three grantees, one grantor, two rows", 1, 3, 2, {}, {"GRANTEE 2", "GRANTEE 3\r\n3 STREET"}, {}, "",
         "[More... see attachment]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PT55Form f;
        f.grantors = parties("GRANTOR", c.grantors);
        f.grantees = parties("GRANTEE", c.grantees);
        f.locations = rows(c.locations);
        f.seqNo = "77";
        f.moYr = "03/05";
        f.countyName = "Quillfen County";
        const report::PageList pl = pages(f);
        ASSERT_EQ(pl.count(), 2);
        EXPECT_EQ(label(pl.at(0), "lblGrantor2"), c.grantor2);
        // The second grantor's address box is empty both when the marker takes the slot and when
        // grantor 2 simply has no address.
        EXPECT_EQ(label(pl.at(0), "lblGrantorAdd2"), "");
        EXPECT_EQ(label(pl.at(0), "lblGrantee2"), c.grantee2);
        EXPECT_EQ(label(pl.at(0), "lblLegalLine5"), c.legal5);
        const report::Page& a = pl.at(1);
        EXPECT_EQ(label(a, "Label1"), "PT 55 Attachment");
        EXPECT_EQ(label(a, "fldCounty"), "Quillfen ");
        EXPECT_EQ(label(a, "fldSeqNo"), "77");
        EXPECT_EQ(label(a, "fldMoYr"), "03/05");
        // Field1 and Field2 hold the attachment page's number and the count of attachment pages: 1
        // of 1 here.
        EXPECT_EQ(label(a, "Field1"), "1");
        EXPECT_EQ(label(a, "Field2"), "1");
        // The three lists side by side, each in its own column.
        QStringList g, e, l;
        for (const report::Item& it : a.items) {
            if (it.source != "fldGrantor" || it.text.isEmpty()) continue;
            // Items are put into the three columns by their left edge against two fixed limits.
            // Past the right limit are legal lines, past the middle one grantees, and the rest are
            // grantors.
            QStringList& into = it.rect.left() >= 5520 + 180 ? l : it.rect.left() >= 3000 + 180 ? e : g;
            into << it.text;
        }
        // A name with its address prints on two lines.
        auto joined = [](QStringList list) { return list.join('|'); };
        QStringList wantG, wantE;
        // A party with an address prints as two items, name then address, so the expected
        // "NAME\r\nADDRESS" strings are split on CR LF before comparing.
        for (const QString& s : c.attachGrantors) wantG << s.split("\r\n");
        for (const QString& s : c.attachGrantees) wantE << s.split("\r\n");
        EXPECT_EQ(joined(g), joined(wantG));
        EXPECT_EQ(joined(e), joined(wantE));
        EXPECT_EQ(joined(l), joined(c.attachLegals));
        EXPECT_EQ(a.sizeTwips(), QSizeF(12240, 7920));
    }
}

// Forty rows leave 36 for the attachment: rows 5 to 40, since the form's fifth slot holds the
// marker. They fill two attachment pages, numbered 1 of 2 and 2 of 2, after the form.
TEST_F(PT55PagesTest, ALongAttachmentRunsOnWithItsOwnPageCountAndThePictureLiesUnderTheForm) {
    PT55Form f;
    f.grantors = parties("GRANTOR", 1);
    f.locations = rows(40);
    QImage picture(160, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const report::PageList pl = pages(f, picture);
    ASSERT_EQ(pl.count(), 3);
    // The picture is the form page's first item, so it is drawn first and every value prints over
    // it.
    EXPECT_EQ(pl.at(0).items.first().kind, report::Item::Kind::Image);
    EXPECT_EQ(label(pl.at(1), "Field1") + " of " + label(pl.at(1), "Field2"), "1 of 2");
    EXPECT_EQ(label(pl.at(2), "Field1") + " of " + label(pl.at(2), "Field2"), "2 of 2");
    EXPECT_EQ(label(pl.at(2), "Label1"), "PT 55 Attachment");
    QStringList legal;
    // Pages 1 and 2 are the attachment pages. With a single grantor and no grantees, every
    // nonempty fldGrantor item there is a legal line.
    for (int i = 1; i < 3; ++i)
        for (const QString& s : test::items(pl.at(i), "fldGrantor"))
            if (!s.isEmpty()) legal << s;
    ASSERT_EQ(legal.size(), 36);
    EXPECT_EQ(legal.first(), "5 B");
    EXPECT_EQ(legal.last(), "40 B");
    // Without a picture the form prints its values alone.
    EXPECT_TRUE(test::items(pages(f).at(0), "imgBack").isEmpty());
    for (const report::Item& it : pages(f).at(0).items) EXPECT_NE(it.kind, report::Item::Kind::Image);
}

// Three grantors, two grantees and forty rows export to one PDF: the form and two attachment
// pages. Each page is 612 by 396 points, 8.5 by 5.5 inches at 72 points to the inch.
TEST_F(PT55PagesTest, OnePdfHoldsTheFormAndItsAttachmentOnHalfLetterPages) {
    PT55Form f;
    f.grantors = parties("GRANTOR", 3);
    f.grantees = parties("GRANTEE", 2);
    f.locations = rows(40);
    f.countyName = "Quillfen County";
    const QString pdf = t.path("pt55.pdf");
    ASSERT_TRUE(report::ReportOutput().exportPdf(pages(f), pdf));
    const QString info = test::pdfInfo(pdf);
    // \b keeps a page count of 3 from matching the start of a larger count such as 30.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +3\\b"))) << info.toStdString();
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +%1 size: +612 x 396 pts").arg(p))))
            << info.toStdString();
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression("Attachment: +1 +of +2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Attachment: +2 +of +2"))) << text.toStdString();
    EXPECT_TRUE(text.contains("GRANTOR 1")) << text.toStdString();
}

// With no preferences stored, the format is the default template and every caption is empty.
// PT55LEGALFORMAT holds the template, and PT55_LBL_ followed by the upper-case tag holds each
// caption.
TEST_F(PT55PagesTest, SettingsReadAsStoredWithTheDefaultTemplateWhenNoneIs) {
    PT55LegalSettings s = ReadPT55LegalSettings(t.db());
    EXPECT_EQ(s.format, kPT55DefaultFormat);
    EXPECT_EQ(s.captions.value("lot"), "");
    WritePref(t.db(), "PT55LEGALFORMAT", "[lot]-[block]");
    WritePref(t.db(), "PT55_LBL_LOT", "Lot ");
    WritePref(t.db(), "PT55_LBL_NOTES", "N:");
    s = ReadPT55LegalSettings(t.db());
    EXPECT_EQ(s.format, "[lot]-[block]");
    EXPECT_EQ(s.captions.value("lot"), "Lot ");
    EXPECT_EQ(s.captions.value("notes"), "N:");
    // The stored template names only lot and block, so the row's other columns are left out. Only
    // lot has a caption.
    EXPECT_EQ(PT55LegalLine(kRow, s), "Lot 00012-003");
}

}  // namespace
}  // namespace orv
