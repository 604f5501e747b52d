/*
 * Replaces the C heap functions and two pthread mutex calls for the whole executable, and counts
 * calls per thread while a RealtimeGuard is active. A forwarded call opens a Scope, which bumps
 * the matching counter, then goes to the C library function that functions() found through dlsym.
 * Calls to malloc or calloc that arrive before their real function is known get memory from a
 * static arena. With QUORVANE_NO_REALTIME_GUARD defined, only stubs that count nothing are built.
 */
#include "support/RealtimeGuard.h"

#ifndef QUORVANE_NO_REALTIME_GUARD

#include <dlfcn.h>
#include <pthread.h>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>

namespace
{
struct ThreadCounter
{
    bool active = false;
    bool inside = false; // set while a replacement runs, so nested calls are not counted twice
    tarvelo::test::RealtimeCounts counts;
};

// Constant-initialised, so its first use on a thread runs no constructor that could allocate
// inside malloc.
thread_local ThreadCounter counter;

// dlsym may allocate before the real calloc is known: serve those calls from a small arena.
alignas (16) unsigned char bootstrapArena[8192];
std::size_t bootstrapUsed = 0;

bool inBootstrap (void* p) noexcept
{
    auto* b = static_cast<unsigned char*> (p);
    return b >= bootstrapArena && b < bootstrapArena + sizeof (bootstrapArena);
}

void* bootstrapAllocate (std::size_t bytes) noexcept
{
    // Rounds up to 16 so that the next block stays aligned: 20 becomes 32, and 32 stays 32. Blocks
    // are never reused.
    bytes = (bytes + 15) & ~std::size_t { 15 };
    if (bootstrapUsed + bytes > sizeof (bootstrapArena))
        return nullptr;
    void* p = bootstrapArena + bootstrapUsed;
    bootstrapUsed += bytes;
    return p;
}

template <typename Fn>
Fn real (const char* name) noexcept
{
    // RTLD_NEXT skips the definition in this executable; a plain lookup would find the
    // replacement, which would then call itself.
    return reinterpret_cast<Fn> (dlsym (RTLD_NEXT, name));
}

using MallocFn = void* (*) (std::size_t);
using CallocFn = void* (*) (std::size_t, std::size_t);
using ReallocFn = void* (*) (void*, std::size_t);
using FreeFn = void (*) (void*);
using MemalignFn = void* (*) (std::size_t, std::size_t);
using PosixMemalignFn = int (*) (void**, std::size_t, std::size_t);
using MutexFn = int (*) (pthread_mutex_t*);

struct RealFunctions
{
    MallocFn malloc = nullptr;
    CallocFn calloc = nullptr;
    ReallocFn realloc = nullptr;
    FreeFn free = nullptr;
    MemalignFn memalign = nullptr;
    MemalignFn alignedAlloc = nullptr;
    PosixMemalignFn posixMemalign = nullptr;
    MutexFn lock = nullptr;
    MutexFn trylock = nullptr;
};

RealFunctions realFunctions;
bool resolving = false;

// Fills the table on first use. If dlsym allocates, it re-enters here; resolving then returns the
// table as it stands, and a null entry sends malloc or calloc to the arena.
const RealFunctions& functions() noexcept
{
    if (realFunctions.free == nullptr && ! resolving)
    {
        resolving = true;
        realFunctions.calloc = real<CallocFn> ("calloc");
        realFunctions.malloc = real<MallocFn> ("malloc");
        realFunctions.realloc = real<ReallocFn> ("realloc");
        realFunctions.memalign = real<MemalignFn> ("memalign");
        realFunctions.alignedAlloc = real<MemalignFn> ("aligned_alloc");
        realFunctions.posixMemalign = real<PosixMemalignFn> ("posix_memalign");
        realFunctions.lock = real<MutexFn> ("pthread_mutex_lock");
        realFunctions.trylock = real<MutexFn> ("pthread_mutex_trylock");
        // Comes last because a null free is the mark of an unfilled table.
        realFunctions.free = real<FreeFn> ("free");
        resolving = false;
    }
    return realFunctions;
}

struct Scope
{
    explicit Scope (std::size_t tarvelo::test::RealtimeCounts::*field) noexcept
    {
        if (counter.active && ! counter.inside)
            ++(counter.counts.*field);
        // Saves the old flag instead of clearing it at the end: when a real function calls another
        // replacement, the inner Scope counts nothing and leaves inside set for the outer one.
        wasInside = counter.inside;
        counter.inside = true;
    }
    ~Scope() { counter.inside = wasInside; }
    bool wasInside;
};

constexpr auto allocations = &tarvelo::test::RealtimeCounts::allocations;
constexpr auto frees = &tarvelo::test::RealtimeCounts::frees;
constexpr auto locks = &tarvelo::test::RealtimeCounts::locks;
} // namespace

extern "C"
{
void* malloc (std::size_t bytes)
{
    auto& f = functions();
    if (f.malloc == nullptr)
        return bootstrapAllocate (bytes);
    Scope scope (allocations);
    return f.malloc (bytes);
}

void* calloc (std::size_t count, std::size_t bytes)
{
    auto& f = functions();
    if (f.calloc == nullptr)
        return bootstrapAllocate (count * bytes); // the arena is zero-initialised
    Scope scope (allocations);
    return f.calloc (count, bytes);
}

void* realloc (void* p, std::size_t bytes)
{
    auto& f = functions();
    Scope scope (allocations);
    if (inBootstrap (p))
    {
        void* q = f.malloc (bytes);
        if (q != nullptr)
        {
            auto* from = static_cast<unsigned char*> (p);
            // The arena keeps no block sizes, so the copy takes what was asked for but stops at
            // the arena's end: from offset 8176, a request for 100 bytes copies 16.
            auto available = static_cast<std::size_t> (bootstrapArena + sizeof (bootstrapArena) - from);
            __builtin_memcpy (q, p, bytes < available ? bytes : available);
        }
        return q;
    }
    return f.realloc (p, bytes);
}

void free (void* p)
{
    // Null and arena blocks are neither passed on nor counted.
    if (p == nullptr || inBootstrap (p))
        return;
    Scope scope (frees);
    functions().free (p);
}

void* memalign (std::size_t alignment, std::size_t bytes)
{
    Scope scope (allocations);
    return functions().memalign (alignment, bytes);
}

void* aligned_alloc (std::size_t alignment, std::size_t bytes)
{
    Scope scope (allocations);
    return functions().alignedAlloc (alignment, bytes);
}

int posix_memalign (void** out, std::size_t alignment, std::size_t bytes)
{
    Scope scope (allocations);
    return functions().posixMemalign (out, alignment, bytes);
}

int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    Scope scope (locks);
    return functions().lock (mutex);
}

// Counted before the call, so an attempt that finds the mutex taken counts too.
int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    Scope scope (locks);
    return functions().trylock (mutex);
}
}

namespace tarvelo::test
{
RealtimeGuard::RealtimeGuard() noexcept
{
    // Guards on one thread share this counter: a second one resets the count, and the first to end
    // stops it.
    counter.counts = {};
    counter.active = true;
}

RealtimeGuard::~RealtimeGuard() { counter.active = false; }

// Reads the calling thread's counter, so call it on the thread that made the guard.
RealtimeCounts RealtimeGuard::counts() const noexcept { return counter.counts; }

bool RealtimeGuard::isAvailable() noexcept { return true; }
} // namespace tarvelo::test

#else

namespace tarvelo::test
{
RealtimeGuard::RealtimeGuard() noexcept = default;
RealtimeGuard::~RealtimeGuard() = default;
RealtimeCounts RealtimeGuard::counts() const noexcept { return {}; }
// Lets tests skip instead of failing on counts that stay zero.
bool RealtimeGuard::isAvailable() noexcept { return false; }
} // namespace tarvelo::test

#endif
