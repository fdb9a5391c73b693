/*
 * Resets the Locate window's criteria controls and shows, hides or focuses its section picker and
 * boxes, each by looking up a child widget by objectName. The shared helpers act only when that
 * name is found, so a control the window lacks is skipped without error. The six reset functions
 * all run one sequence and differ only in the box focused and the flag returned.
 */
#include "legacy/OlderLocateToggles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "core/Format.h"

namespace orv::legacy {

namespace {

// findChild searches all descendants, not only direct children, and gives null when no widget has
// the name; every helper below then does nothing.
QWidget* control(QWidget& window, const char* name) { return window.findChild<QWidget*>(QLatin1String(name)); }

void setVisible(QWidget& window, const char* name, bool on) {
    if (QWidget* w = control(window, name)) w->setVisible(on);
}

// An ordinary focus change: a box that cannot take the focus (disabled, or
// its window not shown) leaves it where it is.
void focus(QWidget& window, const char* name) {
    if (QWidget* w = control(window, name)) w->setFocus();
}

// Emptied without any of the window's handlers running.
void empty(QWidget& window, const char* name) {
    QWidget* w = control(window, name);
    // Only line edits and combo boxes are emptied. For a combo only the edited text goes and its
    // item list stays; a widget of any other kind is left untouched.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->clear();
    else if (auto* list = qobject_cast<QComboBox*>(w)) list->setEditText(QString());
}

// The focus is set last, after the frame is shown and the boxes are emptied. The flag is returned
// unchanged for the caller to apply.
bool reset(QWidget& window, bool forwardEnabled, const char* focusBox) {
    setVisible(window, "frmFind", true);
    setVisible(window, "DbGridGrantor", false);
    if (auto* detail = window.findChild<QCheckBox*>(QStringLiteral("Check1"))) detail->setChecked(false);
    for (const char* box : {"StartName", "StartDate", "EndDate", "GrantorEnd", "GranteeStart", "GranteeEnd", "DBList2",
                            "Book", "Page", "StartDoc", "EndDoc", "Text1", "Text2", "BooKEnd", "PageEnd"})
        empty(window, box);
    focus(window, focusBox);
    return forwardEnabled;
}

}  // namespace

bool ResetForGrantorSearch(QWidget& w) { return reset(w, true, "StartName"); }
bool ResetForGranteeSearch(QWidget& w) { return reset(w, true, "GranteeStart"); }
bool ResetForDocNumberSearch(QWidget& w) { return reset(w, true, "StartDoc"); }
bool ResetForRecDateSearch(QWidget& w) { return reset(w, false, "StartDate"); }
bool ResetForBookPageSearch(QWidget& w) { return reset(w, true, "Book"); }
bool ResetForNameSearch(QWidget& w) { return reset(w, false, "StartName"); }

void ToggleSectionPickerForLegal(QWidget& w, const QString& searchType) {
    // The comparison is exact and case-sensitive, so "legal" or " Legal" hides the picker.
    if (searchType == QLatin1String("Legal")) {
        setVisible(w, "FrameSection", true);
        focus(w, "twp");
    } else {
        setVisible(w, "FrameSection", false);
    }
}

void HideSectionPickerFocusTwp(QWidget& w) {
    setVisible(w, "FrameSection", false);
    focus(w, "twp");
}

void HideSectionPickerFocusCity(QWidget& w) {
    setVisible(w, "FrameSection", false);
    focus(w, "Text1");
}

void ShowSectionPickerFocusTwp(QWidget& w) {
    setVisible(w, "FrameSection", true);
    focus(w, "twp");
}

void Command3_Click(QWidget& w) { setVisible(w, "FrameSection", true); }
void Command5_Click(QWidget& w) { setVisible(w, "FrameSection", false); }

void ShowCriteriaFrame(QWidget& w) { setVisible(w, "frmFind", true); }

void ClearCriteriaField(QString& field) { field = QStringLiteral(""); }

void SwitchThreePanels(QWidget&) {}
void SwitchPanelsFocusCity(QWidget& w) { focus(w, "Text1"); }
void SwitchPanels(QWidget&) {}
void SwitchPanelsFocusBook(QWidget& w) { focus(w, "Book"); }
void SwitchPanelsFocusField(QWidget&) {}

void ShowCurrentTime(QString& caption, const QTime& now) { caption = TimeText(now); }

}  // namespace orv::legacy
