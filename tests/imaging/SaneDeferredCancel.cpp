// SANE's test backend reads each frame in a thread of its own and lets that
// thread be cancelled at any instruction; it cancels the thread at the end
// of every frame and at sane_cancel. A cancel that lands inside malloc or
// free leaves the allocator's lock held, and the thread's exit then waits
// for that lock for ever: on a busy machine a scan test hangs now and then.
// This test program keeps every thread's cancellation deferred, so a cancel
// takes effect at the reader's next read, write or close instead.
#include <dlfcn.h>
#include <pthread.h>

extern "C" __attribute__((visibility("default"))) int pthread_setcanceltype(int type, int* oldtype) {
    using Fn = int (*)(int, int*);
    static const Fn libc = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    return libc(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldtype);
}
