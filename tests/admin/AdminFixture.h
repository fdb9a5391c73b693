#pragma once
// The entry window loaded with the supervisor logged in, and the
// configuration window opened in a mode while a test acts on it.
#include <QTimer>
#include <memory>

#include "admin/cdform.h"
#include "entry/EntryFixture.h"

namespace orv::test {

class AdminFixture : public EntryFixture {
protected:
    AdminFixture() {
        t.dialogs().onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        loadEntry(QStringLiteral("admin"));
    }

    // Opens the configuration window in `mode` (LoadFormMode returns when it
    // closes); `act` runs once the window is shown, then the window is closed
    // if it is still open. False when the window never showed.
    bool openMode(int mode, const std::function<void(cdform*)>& act = {}) {
        auto state = std::make_shared<int>(0);   // 0 waiting, 1 acted, 2 given up
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [state, poll, act] {
            if (*state) return;
            cdform* f = run().forms.find<cdform>();
            if (!f || !f->isVisible()) {
                QTimer::singleShot(5, *poll);
                return;
            }
            *state = 1;
            if (act) act(f);
            if (cdform* still = run().forms.find<cdform>(); still && still->isVisible()) still->close();
        };
        QTimer::singleShot(0, *poll);
        LoadFormMode(mode, form);
        const bool shown = *state == 1;
        *state = 2;
        *poll = nullptr;
        return shown;
    }

    template <class T> static T* in(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c) ADD_FAILURE() << "no control " << name;
        return c;
    }
};

}  // namespace orv::test
