#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace editor {

// std::allocator, except that an element made without a value is left as the memory holds it:
// a buffer that a writer fills completely is then written once, not cleared first.
//
// Buffers also start on a cache line. With malloc's 16-byte alignment, two buffers of the same
// size in whole 4 KiB pages, made one after the other, lie 16 bytes apart modulo 4 KiB, and
// copying one into the other (a slot's picture into the piece) stalls every load behind the
// store before it: the processor takes them for the same address. That copy ran 20 times slower.
template <typename T> class UnfilledAllocator : public std::allocator<T> {
public:
    template <typename U> struct rebind { using other = UnfilledAllocator<U>; };

    UnfilledAllocator() = default;
    template <typename U> UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(::operator new(n * sizeof(T), kAlignment));
    }
    // Unsized: clang leaves sized deallocation off by default.
    void deallocate(T* at, std::size_t) noexcept { ::operator delete(at, kAlignment); }

    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

private:
    static constexpr std::align_val_t kAlignment{64};
};

} // namespace editor
