#pragma once
// The Locate window's earlier reset handlers and panel toggles, kept for
// reference and reached by no window. They act on the window's own controls
// (found by objectName) and on nothing else: no database, file or setting.
// Steps that showed, hid or focused panels and controls the window no longer
// has are left out; the others keep their order. Values the window has no
// control for are parameters.
#include <QString>
#include <QTime>

class QWidget;

namespace orv::legacy {

// The six resets: the criteria frame shown, the older result grid hidden,
// "Show Detail" cleared, every criteria box of the name searches and the
// City and SubDivision boxes emptied (no handler runs: the SubDivision list
// stays), then the focus to the first box of one kind of search (it stays
// put where that box cannot take it). Each gives the Enabled state it sets
// for the hidden ">" button, which the window no longer has.
bool ResetForGrantorSearch(QWidget& locateWindow);     // StartName; ">" enabled
bool ResetForGranteeSearch(QWidget& locateWindow);     // GranteeStart; enabled
bool ResetForDocNumberSearch(QWidget& locateWindow);   // StartDoc; enabled
bool ResetForRecDateSearch(QWidget& locateWindow);     // StartDate; disabled
bool ResetForBookPageSearch(QWidget& locateWindow);    // Book; enabled
bool ResetForNameSearch(QWidget& locateWindow);        // StartName; disabled

// The section picker: shown with the focus in Twp for the search type
// "Legal" exactly (the type given), hidden for every other text.
void ToggleSectionPickerForLegal(QWidget& locateWindow, const QString& searchType);
void HideSectionPickerFocusTwp(QWidget& locateWindow);
void HideSectionPickerFocusCity(QWidget& locateWindow);
void ShowSectionPickerFocusTwp(QWidget& locateWindow);
// The hidden buttons' Click handlers: "Grid" shows the picker, the button
// beside its Clear hides it.
void Command3_Click(QWidget& locateWindow);
void Command5_Click(QWidget& locateWindow);

// The criteria frame shown; the result grids keep their visibility.
void ShowCriteriaFrame(QWidget& locateWindow);
// The text field that the window no longer has, emptied.
void ClearCriteriaField(QString& field);

// The panel toggles: the panels are gone, the focus steps stay.
void SwitchThreePanels(QWidget& locateWindow);        // nothing left
void SwitchPanelsFocusCity(QWidget& locateWindow);    // focus to City
void SwitchPanels(QWidget& locateWindow);             // nothing left
void SwitchPanelsFocusBook(QWidget& locateWindow);    // focus to Book
void SwitchPanelsFocusField(QWidget& locateWindow);   // nothing left

// The time caption that the window no longer has: the time of day in the
// program's time form ("2:05:09 PM").
void ShowCurrentTime(QString& caption, const QTime& now);

}  // namespace orv::legacy
