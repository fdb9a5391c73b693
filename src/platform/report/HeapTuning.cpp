/*
 * Sets glibc's mmap threshold to 32 MB and its trim threshold to 128 MB; on other C libraries
 * nothing is done.
 */
#include "platform/report/HeapTuning.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace orv::report {

void KeepPageBuffersInHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace orv::report
