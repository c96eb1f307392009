#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace mcts_rokka {

// Bump allocation for the nodes of one tree: every allocation is a pointer
// increment, and the whole tree dies at once with `reset`, which keeps the
// blocks for the next tree. Objects placed here are never destroyed, so they
// must own nothing.
class Arena {
public:
    explicit Arena(std::size_t blockBytes = 256 * 1024) : blockBytes_(blockBytes) {}
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Room for `count` objects of T, uninitialised.
    template <class T>
    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(allocateBytes(count * sizeof(T), alignof(T)));
    }

    // Every allocation dies; the memory stays for reuse.
    void reset() {
        current_ = 0;
        offset_ = 0;
    }

    // Bytes held from the system, used or not.
    std::size_t getCapacity() const {
        std::size_t total = 0;
        for (const Block& b : blocks_) {
            total += b.size;
        }
        return total;
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };

    void* allocateBytes(std::size_t bytes, std::size_t alignment) {
        for (;;) {
            if (current_ < blocks_.size()) {
                Block& block = blocks_[current_];
                const std::size_t start = (offset_ + alignment - 1) & ~(alignment - 1);
                if (start + bytes <= block.size) {
                    offset_ = start + bytes;
                    return block.memory.get() + start;
                }
                ++current_;
                offset_ = 0;
                continue;
            }
            const std::size_t size = std::max(blockBytes_, bytes);
            blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
        }
    }

    std::size_t blockBytes_;
    std::vector<Block> blocks_;
    std::size_t current_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace mcts_rokka
