#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz input broke: says which and stops, so libFuzzer keeps the input as a crash.
inline void FuzzCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}
