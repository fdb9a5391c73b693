#pragma once
// Makes the image screen the one that the login, the entry window and its
// Image command reach (AppWindows::imageScreen, showImageRows,
// newDocumentSaved).
namespace orv {
void RegisterImagingWindows();
}
