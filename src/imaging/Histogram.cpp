/*
 * Shows a 256-bar histogram of one image window of the image screen, for the master channel or for
 * one colour channel. The constructor lists the screen's child window titles in the combo box,
 * selects the active viewer's entry and draws it. Choosing another entry makes that window active
 * and redraws, and a channel button redraws the same window. DrawHistogram finds the viewer
 * through the screen's vKidWindows handles, gets the counts from imaging::Histogram, scales them
 * into the picture's 0..100 user height and labels the axis with the largest count and half of it.
 * HistogramPicture holds the 256 lines and paints those that have length.
 */
#include "Histogram.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "imaging/DialogParts.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"
#include "platform/imaging/ImageOps.h"

namespace orv {

HistogramPicture::HistogramPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TheHist"));
    setMinimumSize(300, 200);
    // Every line starts with zero length on the baseline, so nothing is drawn until DrawHistogram
    // fills them in.
    for (int i = 0; i < 256; ++i) TheLine[size_t(i)] = QLineF(i, 98, i, 98);
}

void HistogramPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The user scale: left -5, width 270; top 0, height 100.
    p.scale(width() / 270.0, height() / 100.0);
    p.translate(5, 0);
    // A pen width of 0 is cosmetic in Qt: bars stay one pixel wide whatever the scale.
    p.setPen(QPen(Qt::black, 0));
    for (const QLineF& l : TheLine)
        if (l.p1() != l.p2()) p.drawLine(l);
}

Histogram::Histogram(frmMain* screen, QWidget* parent) : QDialog(parent), screen_(screen) {
    setObjectName(QStringLiteral("Histogram"));
    setWindowTitle(QStringLiteral("Image Histogram"));
    FixedDialogFrame(this);
    setStyleSheet(QStringLiteral("QDialog { background: #C0C0C0; }"));
    BoldTexts(this);
    auto* layout = new QGridLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Channel"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* channels = new QHBoxLayout(frame);
    const char* names[] = {"&Master", "&Red", "&Green", "&Blue"};
    for (int i = 0; i < 4; ++i) {
        Channel[i] = new QRadioButton(QLatin1String(names[i]), frame);
        Channel[i]->setObjectName(QStringLiteral("Channel(%1)").arg(i));
        channels->addWidget(Channel[i]);
        connect(Channel[i], &QRadioButton::clicked, this, &Histogram::Channel_Click);
    }
    Channel[0]->setChecked(true);
    layout->addWidget(frame, 0, 0, 1, 3);

    YMax = new QLabel(this);
    YMax->setObjectName(QStringLiteral("YMax"));
    YMaxDiv2 = new QLabel(this);
    YMaxDiv2->setObjectName(QStringLiteral("YMaxDiv2"));
    auto* zero = new QLabel(QStringLiteral("0"), this);
    zero->setObjectName(QStringLiteral("Label4"));
    auto* scale = new QVBoxLayout;
    scale->addWidget(YMax, 0, Qt::AlignRight | Qt::AlignTop);
    scale->addStretch();
    scale->addWidget(YMaxDiv2, 0, Qt::AlignRight);
    scale->addStretch();
    scale->addWidget(zero, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(scale, 1, 0);
    TheHist = new HistogramPicture(this);
    layout->addWidget(TheHist, 1, 1, 1, 2);

    auto* under = new QHBoxLayout;
    const char* marks[][2] = {{"Label1", "0"}, {"Label3", "128"}, {"Label2", "255"}};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QLatin1String(marks[i][1]), this);
        l->setObjectName(QLatin1String(marks[i][0]));
        under->addWidget(l, 1, i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
    }
    layout->addLayout(under, 2, 1, 1, 2);
    FilterBox = new QComboBox(this);
    FilterBox->setObjectName(QStringLiteral("FilterBox"));
    FilterBox->setEditable(false);
    layout->addWidget(FilterBox, 3, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    layout->addWidget(ok, 3, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Load: the active window kept, the titles listed, that window chosen.
    if (Viewer* v = screen_->ActiveViewer()) kept_ = screen_->FindKid(v->handle());
    const QString titles = screen_->BuildKidList();
    FilterBox->addItems(titles.split(QLatin1Char(';')));
    CentreOnScreen(this);
    screen_->MakeKidActive(kept_);
    // The connection is made after the titles are added, so filling the combo box draws nothing.
    connect(FilterBox, &QComboBox::currentIndexChanged, this, &Histogram::FilterBox_Click);
    // If the combo box already shows kept_, no index signal will fire, so the draw is called
    // directly; otherwise setCurrentIndex triggers it.
    if (FilterBox->currentIndex() == kept_) FilterBox_Click();
    else FilterBox->setCurrentIndex(kept_);
}

void Histogram::FilterBox_Click() {
    screen_->MakeKidActive(FilterBox->currentIndex());
    // The first checked button gives the channel: 0 master, 1 red, 2 green, 3 blue.
    int channel = 0;
    for (int i = 0; i < 4; ++i)
        if (Channel[i]->isChecked()) {
            channel = i;
            break;
        }
    DrawHistogram(channel);
    raise();
    activateWindow();
}

void Histogram::Channel_Click() {
    for (int i = 0; i < 4; ++i)
        if (Channel[i]->isChecked()) return DrawHistogram(i);
}

void Histogram::DrawHistogram(int channel) {
    const int at = FilterBox->currentIndex();
    // An index outside the handle list redraws nothing, so the old bars stay.
    if (at < 0 || at >= screen_->vKidWindows.size()) return;
    Viewer* window = nullptr;
    // There is no break, so the last viewer whose handle matches is used.
    for (Viewer* v : screen_->Viewers())
        if (v->handle() == screen_->vKidWindows[at]) window = v;
    if (!window) return;
    const std::array<qint64, 256> counts = imaging::Histogram(window->LEAD1->current(), channel);
    qint64 largest = 0;
    for (qint64 c : counts) largest = std::max(largest, c);
    largest_ = largest;
    const double y1 = 100 - 2;
    for (int i = 0; i < 256; ++i) {
        // A picture without pixels draws bars of no length.
        const double y2 = largest ? y1 - double(counts[size_t(i)]) * (y1 - 4) / double(largest) : y1;
        TheHist->TheLine[size_t(i)] = QLineF(i, y1, i, y2);
    }
    TheHist->update();
    YMax->setText(QString::number(largest));
    // The half value shows one decimal only for an odd largest count: 7 gives "3.5", 8 gives "4".
    YMaxDiv2->setText(QString::number(double(largest) / 2, 'f', largest % 2 ? 1 : 0));
}

}  // namespace orv
