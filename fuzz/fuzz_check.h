// A failed property in a fuzz target: say which and abort, so libFuzzer keeps
// the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void fuzzRequire(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void fuzzRequire(bool holds, const std::string& what) { fuzzRequire(holds, what.c_str()); }
