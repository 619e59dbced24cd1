#pragma once

namespace platform {

// Hands the pages the allocator keeps free back to the system. The undo history calls it after
// it freed a large amount, since freed tiles lie between live ones and stay resident otherwise.
void returnFreedMemory() noexcept;

} // namespace platform
