#pragma once
// The image screen with image windows made directly, for the image tools'
// commands and dialogs; and a script of answers to the modal dialogs a
// command shows, one after another.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

#include "entry/EntryFixture.h"
#include "imaging/ImagingWindows.h"
#include "imaging/Viewer.h"
#include "imaging/frmMain.h"

namespace orv::test {

// Answers the modal dialogs in the order they come, each with the next
// function given. A dialog that comes when none is left is cancelled and
// reported, so that a test never waits on it.
class ModalScript : public QObject {
public:
    ModalScript() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }
    ~ModalScript() override { EXPECT_TRUE(answers_.empty()) << answers_.size() << " dialog answers not used"; }
    ModalScript& then(std::function<void(QWidget*)> answer) {
        answers_.push_back(std::move(answer));
        return *this;
    }
    QStringList titles;   // the dialogs answered, by caption

private:
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || (w == answered_ && waiting_)) return;
        answered_ = w;
        waiting_ = true;
        if (auto* d = qobject_cast<QDialog*>(w))
            QObject::connect(d, &QDialog::finished, this, [this] { waiting_ = false; }, Qt::SingleShotConnection);
        titles << w->windowTitle();
        if (answers_.empty()) {
            ADD_FAILURE() << "a dialog came that the test did not expect: " << w->windowTitle().toStdString();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
            return;
        }
        auto f = std::move(answers_.front());
        answers_.pop_front();
        f(w);
    }
    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> answers_;
    QPointer<QWidget> answered_;
    bool waiting_ = false;
};

// Presses a dialog's button by its objectName.
inline void press(QWidget* dialog, const char* button) {
    auto* b = dialog->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}
// Types into a dialog's box by its objectName, replacing what it held.
inline void typeInto(QWidget* dialog, const char* box, const QString& text) {
    auto* e = dialog->findChild<QLineEdit*>(QLatin1String(box));
    ASSERT_NE(e, nullptr) << box;
    e->selectAll();
    e->setText(text);
}

// Fills the image open dialog: the file name typed and the page.
inline std::function<void(QWidget*)> openAnswer(const QString& file, int page = 1) {
    return [file, page](QWidget* d) {
        typeInto(d, "FileName", file);
        d->findChild<QSpinBox*>("Page")->setValue(page);
        press(d, "OK");
    };
}

// Fills the image save dialog: file, format, bits and, unless it is left as
// the dialog shows it, the multi-page box.
inline std::function<void(QWidget*)> saveAnswer(const QString& file, int format, int bits,
                                                std::optional<bool> multipage = false) {
    return [=](QWidget* d) {
        typeInto(d, "FileName", file);
        auto* f = d->findChild<QComboBox*>("Format");
        f->setCurrentIndex(f->findData(format));
        auto* b = d->findChild<QComboBox*>("Bits");
        b->setCurrentIndex(b->findData(bits));
        if (multipage) d->findChild<QCheckBox*>("Multipage")->setChecked(*multipage);
        press(d, "OK");
    };
}

class ImageToolsFixture : public EntryFixture {
protected:
    frmMain* screen = nullptr;

    ImageToolsFixture() {
        RegisterImagingWindows();
        loadEntry();
        appWindows().imageScreen();
        screen = run().forms.find<frmMain>();
        screen->show();
        // The pages opened here are at their size: rotations ask nothing.
        screen->nZoomPercent = 100;
        screen->nCaptureWaitMs = 0;
    }
    // An image window holding a picture, shown and active.
    Viewer* open(const QString& title, const QImage& picture) {
        Viewer* v = screen->NewViewer();
        v->InitTheForm(title);
        if (!picture.isNull()) v->LEAD1->setBitmap(picture);
        v->LEAD1->setAutoRepaint(true);
        v->subWindow()->show();
        v->subWindow()->mdiArea()->setActiveSubWindow(v->subWindow());
        v->Activate();
        return v;
    }
    Viewer* open(const QString& title, const imaging::Bitmap& picture) {
        Viewer* v = open(title, QImage());
        v->LEAD1->setBitmap(picture);
        v->Activate();
        return v;
    }
    void trigger(const char* action) {
        QAction* a = screen->actionOf(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    // The screen is idle again: not busy, menus enabled, the pointer normal.
    void expectIdle() {
        EXPECT_FALSE(screen->bImageBusy);
        EXPECT_TRUE(screen->MainImage->isEnabled());
        EXPECT_TRUE(screen->MainView->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
};

}  // namespace orv::test
