// The file dialogs of the image screen's File menu: a file to open with its
// page, and a file to write with its format, bits per pixel, quality
// factor, multi-page and stamp choices. The file itself is picked through
// the run's common dialogs (Browse...), or typed.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/RunContext.h"
#include "imaging/DialogParts.h"
#include "imaging/ImageDialogs.h"
#include "platform/imaging/ImageFiles.h"

namespace orv {

using namespace imaging;

namespace {

class FileDialog : public QDialog {
public:
    FileDialog(QWidget* owner, const QString& title, const char* name) : QDialog(owner) {
        QVBoxLayout* layout = FormDialogFrame(this, title, name, form);
        file = new QLineEdit(this);
        file->setObjectName(QStringLiteral("FileName"));
        file->setMinimumWidth(360);
        browse = new QPushButton(QStringLiteral("&Browse..."), this);
        browse->setObjectName(QStringLiteral("Browse"));
        browse->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addWidget(file, 1);
        row->addWidget(browse);
        auto* label = new QLabel(QStringLiteral("File &name:"), this);
        label->setBuddy(file);
        form->addRow(label, row);
        problem = ProblemLine(this);
        extra = new QVBoxLayout;
        layout->addLayout(extra);
        layout->addWidget(problem);
        QPushButton *ok = nullptr, *cancel = nullptr;
        layout->addLayout(OkCancelRow(this, ok, cancel));
        connect(ok, &QPushButton::clicked, this, [this] {
            if (file->text().trimmed().isEmpty()) return refuse(QStringLiteral("Type or choose a file name."));
            if (check)
                if (const QString why = check(); !why.isEmpty()) return refuse(why);
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    void refuse(const QString& why) {
        problem->setText(why);
        problem->show();
    }
    QFormLayout* form;
    QVBoxLayout* extra;
    QLineEdit* file;
    QPushButton* browse;
    QLabel* problem;
    std::function<QString()> check;
};

// Browse... picks the file through the run's common dialogs.
void browseFor(FileDialog& d, const QString& title, const QString& filter, bool open) {
    QObject::connect(d.browse, &QPushButton::clicked, &d, [&d, title, filter, open] {
        FileDialogSpec spec;
        spec.title = title;
        spec.filter = filter;
        spec.fileName = d.file->text();
        spec.mustExist = open;
        const QString chosen = open ? run().dialogs->openFile(&d, spec) : run().dialogs->saveFile(&d, spec);
        if (!chosen.isEmpty()) d.file->setText(chosen);
    });
}

QSpinBox* spin(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    s->setValue(std::clamp(value, min, max));
    return s;
}

}  // namespace

bool LEADDlg::ShowOpen() {
    FileDialog d(owner_, title, "OpenDialog");
    d.file->setText(fileName);
    auto* page = spin(&d, "Page", 1, 32767, pageNumber);
    auto* count = new QLabel(&d);
    count->setObjectName(QStringLiteral("PageCount"));
    auto* row = new QHBoxLayout;
    row->addWidget(page);
    row->addWidget(count, 1);
    auto* label = new QLabel(QStringLiteral("&Page:"), &d);
    label->setBuddy(page);
    d.form->addRow(label, row);
    // The number of pages of the file named, when it can be read.
    auto pages = [&d, page, count] {
        FileInfo info;
        if (ReadFileInfo(d.file->text().trimmed(), 1, info) == 0 && info.pageCount > 0) {
            page->setMaximum(info.pageCount);
            count->setText(QStringLiteral("of %1").arg(info.pageCount));
        } else {
            page->setMaximum(32767);
            count->clear();
        }
    };
    pages();
    QObject::connect(d.file, &QLineEdit::textChanged, &d, pages);
    browseFor(d, title, filter, true);
    CentreOnScreen(&d);
    if (d.exec() != QDialog::Accepted) return false;
    fileName = d.file->text().trimmed();
    pageNumber = page->value();
    return true;
}

bool LEADDlg::ShowSave() {
    FileDialog d(owner_, title, "SaveDialog");
    d.file->setText(fileName);
    auto* format = new QComboBox(&d);
    format->setObjectName(QStringLiteral("Format"));
    const QList<SaveFormatName> formats = SaveFormats();
    for (const SaveFormatName& f : formats) format->addItem(QLatin1String(f.name), f.format);
    format->setCurrentIndex(std::max(0, format->findData(save.format)));
    auto* bits = new QComboBox(&d);
    bits->setObjectName(QStringLiteral("Bits"));
    auto* quality = spin(&d, "Quality", 2, 255, save.quality);
    auto* multipage = new QCheckBox(QStringLiteral("&Multi-page (every page of the image)"), &d);
    multipage->setObjectName(QStringLiteral("Multipage"));
    multipage->setChecked(save.multipage);
    auto* stamp = new QCheckBox(QStringLiteral("Save with a &stamp (a small copy of the first page)"), &d);
    stamp->setObjectName(QStringLiteral("Stamp"));
    stamp->setChecked(save.stamp);
    auto* stampWidth = spin(&d, "StampWidth", 1, 255, save.stampWidth);
    auto* stampHeight = spin(&d, "StampHeight", 1, 255, save.stampHeight);
    auto* stampBits = new QComboBox(&d);
    stampBits->setObjectName(QStringLiteral("StampBits"));
    stampBits->addItem(QStringLiteral("8 (grey)"), 8);
    stampBits->addItem(QStringLiteral("24 (colour)"), 24);
    stampBits->setCurrentIndex(save.stampBits == 8 ? 0 : 1);
    d.form->addRow(QStringLiteral("&Format:"), format);
    d.form->addRow(QStringLiteral("&Bits per pixel:"), bits);
    d.form->addRow(QStringLiteral("&Quality factor (JPEG, 2 best):"), quality);
    d.form->addRow(multipage);
    d.form->addRow(stamp);
    auto* stampRow = new QHBoxLayout;
    stampRow->addWidget(stampWidth);
    stampRow->addWidget(new QLabel(QStringLiteral("x"), &d));
    stampRow->addWidget(stampHeight);
    stampRow->addWidget(new QLabel(QStringLiteral("pixels,"), &d));
    stampRow->addWidget(stampBits);
    stampRow->addStretch();
    d.form->addRow(QStringLiteral("Stamp size:"), stampRow);
    int wanted = save.bits;
    auto follow = [format, bits, quality, multipage, stamp, stampWidth, stampHeight, stampBits, &wanted] {
        const int f = format->currentData().toInt();
        const QList<int> depths = FormatBits(f);
        bits->blockSignals(true);
        bits->clear();
        for (int b : depths) bits->addItem(QString::number(b), b);
        const int at = bits->findData(wanted);
        bits->setCurrentIndex(at >= 0 ? at : int(depths.size()) - 1);
        bits->blockSignals(false);
        const bool tiff = IsTiffFormat(f);
        quality->setEnabled(f == kSaveJpeg);
        multipage->setEnabled(tiff);
        stamp->setEnabled(tiff);
        for (QWidget* w : {static_cast<QWidget*>(stampWidth), static_cast<QWidget*>(stampHeight),
                           static_cast<QWidget*>(stampBits)})
            w->setEnabled(tiff && stamp->isChecked());
    };
    follow();
    QObject::connect(format, &QComboBox::currentIndexChanged, &d, follow);
    QObject::connect(stamp, &QCheckBox::toggled, &d, follow);
    QObject::connect(bits, &QComboBox::currentIndexChanged, &d, [bits, &wanted] { wanted = bits->currentData().toInt(); });
    browseFor(d, title, filter, false);
    CentreOnScreen(&d);
    if (d.exec() != QDialog::Accepted) return false;
    fileName = d.file->text().trimmed();
    save.format = format->currentData().toInt();
    save.bits = bits->currentData().toInt();
    save.quality = quality->value();
    save.multipage = multipage->isChecked();
    save.stamp = stamp->isChecked();
    save.stampWidth = stampWidth->value();
    save.stampHeight = stampHeight->value();
    save.stampBits = stampBits->currentData().toInt();
    return true;
}

}  // namespace orv
