#pragma once

#include <memory>
#include <utility>

namespace editor {

// std::allocator, except that an element made without a value is left as the memory holds it:
// a buffer that a writer fills completely is then written once, not cleared first.
template <typename T> class UnfilledAllocator : public std::allocator<T> {
public:
    template <typename U> struct rebind { using other = UnfilledAllocator<U>; };

    UnfilledAllocator() = default;
    template <typename U> UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

} // namespace editor
