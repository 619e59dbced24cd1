// Every allocation of this test program goes through a counter, so a test can make the n-th
// allocation from now on fail and check that the step it interrupted changed nothing.

#include "editor/Bitmap.h"
#include "editor/UndoRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace {

std::atomic<long> allocationsLeft{-1}; // negative: no limit

} // namespace

void* operator new(std::size_t size) {
    if (allocationsLeft.load() == 0) {
        throw std::bad_alloc();
    }
    if (allocationsLeft.load() > 0) {
        --allocationsLeft;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// The history aligns its tiles; those allocations count too.
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (allocationsLeft.load() == 0) {
        throw std::bad_alloc();
    }
    if (allocationsLeft.load() > 0) {
        --allocationsLeft;
    }
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a + (size == 0 ? a : 0))) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}

// Kept out of line, where the compiler cannot pair the free with a new it sees.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using editor::Bitmap;

struct State {
    Bitmap texture;
    int index;
    int top;
    int count;
    std::size_t bytes;
    std::vector<Bitmap> entries;

    State(const editor::UndoRing& ring, const Bitmap& shown)
        : texture(shown), index(ring.index()), top(ring.top()), count(ring.count()),
          bytes(ring.bytes()) {
        for (int k = 0; k < ring.capacity(); ++k) {
            entries.push_back(ring.entry(k));
        }
    }
    friend bool operator==(const State&, const State&) = default;
};

// Runs `step` with the first n allocations allowed, n = 0, 1, ... until it succeeds; each
// failure must leave ring and texture as they were. Returns how many attempts failed.
int failEverywhere(editor::UndoRing& ring, Bitmap& texture, const std::function<void()>& step) {
    const State before(ring, texture);
    for (long n = 0;; ++n) {
        allocationsLeft = n;
        try {
            step();
            allocationsLeft = -1;
            return static_cast<int>(n);
        } catch (const std::bad_alloc&) {
            allocationsLeft = -1;
        }
        EXPECT_TRUE(State(ring, texture) == before) << "after failing allocation " << n;
    }
}

Bitmap striped(int width, int height, editor::Color c) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; y += 3) {
        bitmap.setBrushColor(c + editor::Color(y));
        bitmap.fillRect({0, y, width, y + 1});
    }
    return bitmap;
}

TEST(AllocationFailure, PushLeavesTextureRingAndCountersAsTheyWere) {
    editor::UndoRing ring(3);
    Bitmap texture = striped(150, 100, 0x102030);
    ring.push(texture);
    texture.setPixel(140, 90, 0xABCDEF);
    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.push(texture); }), 1);

    texture = striped(300, 70, 0x302010);
    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.push(texture); }), 1);
    EXPECT_EQ(ring.entry(2), texture);
}

// Once the ring is full, a push writes its new tiles into the buffers of the entry it replaces;
// a failure before that entry is dropped must leave it whole.
TEST(AllocationFailure, PushIntoAFullRingKeepsTheReplacedEntry) {
    editor::UndoRing ring(2);
    Bitmap texture = striped(300, 260, 0x102030);
    ring.push(texture);
    texture = striped(300, 260, 0x203040);
    ring.push(texture);
    texture = striped(300, 260, 0x304050);
    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.push(texture); }), 1);
    EXPECT_EQ(ring.entry(0), texture);
    EXPECT_TRUE(ring.undo(texture));
    EXPECT_EQ(texture, striped(300, 260, 0x203040));
}

TEST(AllocationFailure, RestoreLeavesTextureRingAndCountersAsTheyWere) {
    editor::UndoRing ring;
    Bitmap texture = striped(300, 200, 0x102030);
    const Bitmap large = texture;
    ring.push(texture);
    texture = striped(100, 50, 0x302010);
    ring.push(texture);
    texture.setPixel(0, 0, 0xABCDEF); // not pushed: the failed undo must keep it

    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.undo(texture); }), 0);
    EXPECT_EQ(texture, large);
}

} // namespace
