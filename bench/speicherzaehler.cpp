/*
 * Replaces the global operator new and delete forms with ones that pass to malloc and free, adding
 * calls and usable bytes to four atomic totals that the Speicherzaehler getters read. Every new
 * form goes through belegen and every delete form goes through freigeben. The sized argument of
 * delete is ignored. Totals only grow, so callers take differences.
 */
#include "bench/speicherzaehler.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
// Relaxed atomics: Qt and Mesa may allocate from their own threads.
std::atomic<std::size_t> anzahlNeu{0};
std::atomic<std::size_t> anzahlBytes{0};
std::atomic<std::size_t> anzahlFrei{0};
std::atomic<std::size_t> anzahlFreiBytes{0};

void* belegen(std::size_t groesse)
{
    // A zero-byte request asks malloc for one byte, so each such new still yields a distinct
    // non-null block and is counted.
    void* block = std::malloc(groesse ? groesse : 1);
    if (!block)
        throw std::bad_alloc();
    anzahlNeu.fetch_add(1, std::memory_order_relaxed);
    // Counts the usable size rather than groesse, so the bytes freed for a block later match the
    // bytes counted here.
    anzahlBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    return block;
}

void freigeben(void* block) noexcept
{
    // Deleting null counts nothing.
    if (!block)
        return;
    anzahlFrei.fetch_add(1, std::memory_order_relaxed);
    anzahlFreiBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}
}  // namespace

std::size_t Speicherzaehler::anforderungen()
{
    return anzahlNeu.load(std::memory_order_relaxed);
}

std::size_t Speicherzaehler::bytes()
{
    return anzahlBytes.load(std::memory_order_relaxed);
}

std::size_t Speicherzaehler::freigaben()
{
    return anzahlFrei.load(std::memory_order_relaxed);
}

std::size_t Speicherzaehler::freigegebeneBytes()
{
    return anzahlFreiBytes.load(std::memory_order_relaxed);
}

void* operator new(std::size_t groesse)
{
    return belegen(groesse);
}

void* operator new[](std::size_t groesse)
{
    return belegen(groesse);
}

void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept
{
    try {
        // The nothrow form turns belegen's bad_alloc into a null result.
        return belegen(groesse);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t groesse, const std::nothrow_t&) noexcept
{
    try {
        return belegen(groesse);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    freigeben(block);
}

void operator delete[](void* block) noexcept
{
    freigeben(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    freigeben(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    freigeben(block);
}
