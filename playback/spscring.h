#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

// A fixed-size lock-free ring with one producer thread and one consumer thread.
// Capacity must be a power of two; one slot is never used, so Capacity - 1 items fit.

namespace tbn::playback {

template <typename T, std::size_t Capacity> class SpscRing
{
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Producer side. False when the ring is full.
    bool push(const T &item)
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) & (Capacity - 1);
        if (next == head_.load(std::memory_order_acquire)) {
            return false;
        }
        slots_[tail] = item;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Producer side: free slots as seen by the producer.
    std::size_t freeSlots() const
    {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t head = head_.load(std::memory_order_acquire);
        return Capacity - 1 - ((tail - head) & (Capacity - 1));
    }

    // Consumer side.
    std::optional<T> pop()
    {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        T item = slots_[head];
        head_.store((head + 1) & (Capacity - 1), std::memory_order_release);
        return item;
    }

    bool empty() const { return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire); }

private:
    std::array<T, Capacity> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

} // namespace tbn::playback
