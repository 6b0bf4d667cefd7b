// Puts a process-wide object back to a newly made one, in place: its destructor lets go of
// what it holds, and whoever holds a reference to it keeps a valid one.
#pragma once

#include <memory>

template <typename T> void mwkRemake(T& object) {
    std::destroy_at(&object);
    std::construct_at(&object);
}
