/*
 * Builds the image screen's about box in code. An information icon spans the first two rows, and a
 * bold title is enlarged by 1.3. Four fixed notice lines follow, then four labels that are left
 * public for a caller to fill, and an OK button that accepts the dialog. The labels show their
 * captions until they are set. The rows are counted by one running index, and the box is centred
 * on its screen once it is laid out.
 */
#include "About.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "imaging/DialogParts.h"

namespace orv {

About::About(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Demo"));
    FixedDialogFrame(this);
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // The icon takes rows 0 and 1 of column 0; all the text goes in column 1.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* title = new QLabel(QStringLiteral("Orvandel Image Tools"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    grid->addWidget(title, 0, 1);
    // The notice and where to get help.
    const char* notices[] = {"The image commands of the image screen.",
                             "Pages are read and written with libtiff and Qt;",
                             "document pages are cleaned with Leptonica.",
                             "For help, call the office's system administrator."};
    // row starts at 1 because the title holds row 0. The notices take rows 1 to 4, the four labels
    // rows 5 to 8, and OK row 9.
    int row = 1;
    for (const char* n : notices) {
        auto* l = new QLabel(QLatin1String(n), this);
        l->setObjectName(QStringLiteral("Notice%1").arg(row));
        grid->addWidget(l, row++, 1);
    }
    // The lambda takes the member pointer by reference, so each call assigns the public member
    // itself.
    auto placeholder = [&](QLabel*& l, const char* name, const char* caption) {
        l = new QLabel(QLatin1String(caption), this);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row++, 1);
    };
    placeholder(ProductName, "ProductName", "Product Name");
    placeholder(ToolkitLevel, "ToolkitLevel", "Toolkit Level");
    placeholder(VersionInfo, "VersionInfo", "Version Info");
    placeholder(DateTime, "DateTime", "Date and Time Stamp ");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    grid->addWidget(ok, row, 1, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // CentreOnScreen sizes the dialog first, so the centring uses the laid-out size.
    CentreOnScreen(this);
}

}  // namespace orv
