#pragma once

namespace orv::report {

// PDF and print output take and free a buffer of 16 MB for every page; kept
// in the heap (up to the largest threshold glibc takes), it is not handed back
// to the system and faulted in again page after page. Called once at start,
// before any output; does nothing outside glibc.
void KeepPageBuffersInHeap();

}  // namespace orv::report
