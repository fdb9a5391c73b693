#pragma once
// Makes the real entry window the one that start-up and the login reach.
namespace orv {
void RegisterEntryWindows();
}
