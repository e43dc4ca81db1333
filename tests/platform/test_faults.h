// Faults for the tests of the fault guard.
//
// Under the Windows emulator a real hardware fault ends the emulator, so on Windows the faults
// are raised as the exceptions that the system would raise for them.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace flt::test {

inline void WriteThroughNull() {
#if defined(_WIN32)
    RaiseException(static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION), 0, 0, nullptr);
#else
    volatile int* volatile target = nullptr;  // the compiler can neither see the null nor drop the store
    *target = 1;
#endif
}

inline void DivideByZero() {
#if defined(_WIN32)
    RaiseException(static_cast<DWORD>(EXCEPTION_INT_DIVIDE_BY_ZERO), 0, 0, nullptr);
#else
    volatile int dividend = 1;  // a known dividend would let the compiler avoid the division
    volatile int zero = 0;
    volatile int quotient = dividend / zero;
    static_cast<void>(quotient);
#endif
}

#if !defined(_WIN32)

[[gnu::noinline]] inline int Recurse(int depth) {
    volatile char frame[256] = {};
    frame[0] = static_cast<char>(depth);
    if (depth == -1) return frame[0];  // never: keeps the recursion bounded for the compiler
    return Recurse(depth + 1) + frame[0];
}

inline void OverflowStack() { static_cast<void>(Recurse(0)); }

// Runs body on a new thread with a small stack, so that an overflow comes quickly.
template <class Body>
bool RunOnSmallStack(Body& body) {
    constexpr size_t SMALL_STACK = size_t{256} * 1024;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setstacksize(&attributes, SMALL_STACK);
    pthread_t thread;
    auto start = [](void* context) -> void* {
        (*static_cast<Body*>(context))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attributes, start, &body) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}

#endif

}  // namespace flt::test
