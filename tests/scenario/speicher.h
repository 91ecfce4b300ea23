#pragma once

#include <malloc.h>

#include <cstddef>

#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define QUENDROVA_ASAN 1
#endif
#endif
#ifdef __SANITIZE_ADDRESS__
#define QUENDROVA_ASAN 1
#endif
#ifdef QUENDROVA_ASAN
#include <sanitizer/allocator_interface.h>
#endif

// Bytes the program holds on the heap right now.
inline std::size_t belegt()
{
#ifdef QUENDROVA_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
