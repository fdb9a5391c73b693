/*
 * Connects the older Locate procedures to a live window by finding its child widgets by object
 * name. The Read functions copy box texts and visibility into plain values, a procedure works on
 * those values, and ShowOnLocateWindow writes the changed frame, grid visibility, caption, emptied
 * boxes and focus back. A box that is missing is read as empty or as a default, and is skipped
 * when writing.
 */
#include "legacy/LocateWindowValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/RunContext.h"

namespace orv::legacy {

namespace {

// A line edit gives its text and a combo box gives its current text. A missing widget or one of
// any other type reads as empty.
QString boxText(QWidget& window, const QString& name) {
    QWidget* w = window.findChild<QWidget*>(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    return {};
}

// Only an explicit hide counts as hidden. A missing widget gives `otherwise`, so the frame
// defaults to shown and the grid to hidden.
bool shown(QWidget& window, const QString& name, bool otherwise) {
    QWidget* w = window.findChild<QWidget*>(name);
    return w ? !w->isHidden() : otherwise;
}

}  // namespace

LocateBoxes ReadLocateBoxes(QWidget& w, const QDate& today) {
    // Each LocateBoxes member is paired with the object name of the widget it is read from.
    static const std::pair<QString LocateBoxes::*, const char*> kBoxes[] = {
        {&LocateBoxes::instrument, "DBList2"},  {&LocateBoxes::startName, "StartName"},
        {&LocateBoxes::granteeStart, "GranteeStart"}, {&LocateBoxes::grantorEnd, "GrantorEnd"},
        {&LocateBoxes::granteeEnd, "GranteeEnd"}, {&LocateBoxes::startDate, "StartDate"},
        {&LocateBoxes::endDate, "EndDate"},     {&LocateBoxes::startDoc, "StartDoc"},
        {&LocateBoxes::endDoc, "EndDoc"},       {&LocateBoxes::book, "Book"},
        {&LocateBoxes::page, "Page"},           {&LocateBoxes::bookEnd, "BooKEnd"},
        {&LocateBoxes::pageEnd, "PageEnd"}};
    LocateBoxes b;
    for (const auto& [member, name] : kBoxes) b.*member = boxText(w, QLatin1String(name));
    // Without a Check1 box, showDetail keeps its default.
    if (auto* detail = w.findChild<QCheckBox*>(QStringLiteral("Check1"))) b.showDetail = detail->isChecked() ? 1 : 0;
    b.today = today;
    return b;
}

LocateView ReadLocateView(QWidget& w, ResultGrid grid) {
    LocateView v;
    v.frameVisible = shown(w, QStringLiteral("frmFind"), true);
    v.grid = std::move(grid);
    v.grid.visible = shown(w, QStringLiteral("DbGridGrantor"), false);
    if (auto* count = w.findChild<QLabel*>(QStringLiteral("lblRecCnt"))) v.countCaption = count->text();
    return v;
}

void ShowOnLocateWindow(QWidget& w, const LocateView& view, const QStringList& emptied, const QString& focus) {
    if (auto* frame = w.findChild<QWidget*>(QStringLiteral("frmFind"))) frame->setVisible(view.frameVisible);
    if (auto* grid = w.findChild<QWidget*>(QStringLiteral("DbGridGrantor"))) grid->setVisible(view.grid.visible);
    if (auto* count = w.findChild<QLabel*>(QStringLiteral("lblRecCnt"))) count->setText(view.countCaption);
    // Clearing through clear() or setEditText() leaves handlers unrun. A widget that is neither a
    // line edit nor a combo box is left alone.
    for (const QString& name : emptied) {
        QWidget* box = w.findChild<QWidget*>(name);
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->clear();
        else if (auto* list = qobject_cast<QComboBox*>(box)) list->setEditText(QString());
    }
    // An empty focus name leaves the focus where it is.
    if (focus.isEmpty()) return;
    if (auto* box = w.findChild<QWidget*>(focus)) box->setFocus();
}

void ReloadInstrumentBox(QWidget& w, const QStringList& instruments) {
    auto* box = w.findChild<QComboBox*>(QStringLiteral("DBList2"));
    if (!box) return;
    // The typed text is saved before clear() wipes it. Index -1 keeps any list item from being
    // selected, and the saved text is then put back into the edit field.
    const QString typed = box->currentText();
    box->clear();
    box->addItems(instruments);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

ShowMessage MessagesOver(QWidget& w) {
    // The lambda holds the window by reference, so the window must outlive the returned callback.
    return [&w](const Message& m) { return run().dialogs->message(&w, m); };
}

}  // namespace orv::legacy
