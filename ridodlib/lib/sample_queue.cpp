/*
 * Passes float blocks from any number of producers to one consumer under a single mutex and
 * condition variable. queued_ counts the samples held and never exceeds maxSamples_. spares_ keeps
 * up to kSpareBlocks worked-off vectors, which recycle() returns, so that push() can reuse their
 * memory. close() empties everything and wakes pop(), which returns nullopt from then on.
 */
#include "sample_queue.h"

#include <algorithm>

namespace ridod::lib {

bool SampleQueue::push(const float* samples, std::size_t count)
{
    if (count == 0)
        return true;
    std::vector<float> block;
    {
        std::lock_guard lock(mutex_);
        // Written as a subtraction, since queued_ never exceeds maxSamples_; the sum queued_ +
        // count could overflow.
        if (closed_ || count > maxSamples_ - queued_)
            return false;
        // Takes the first spare that is large enough; assign() into it then keeps its memory
        // instead of allocating.
        for (auto spare = spares_.begin(); spare != spares_.end(); ++spare) {
            if (spare->capacity() >= count) {
                block = std::move(*spare);
                spares_.erase(spare);
                break;
            }
        }
    }
    // Copy outside the lock so that the consumer is never held up by a large block.
    block.assign(samples, samples + count);
    {
        std::lock_guard lock(mutex_);
        // Checked again because the lock was released: another producer may have filled the queue
        // or close() may have run meanwhile. The copied block is then dropped.
        if (closed_ || count > maxSamples_ - queued_)
            return false;
        queued_ += count;
        blocks_.push_back(std::move(block));
    }
    ready_.notify_one();
    return true;
}

std::optional<std::vector<float>> SampleQueue::pop()
{
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !blocks_.empty(); });
    // Queued blocks left after close() are never handed out; close() has already cleared them.
    if (closed_)
        return std::nullopt;
    std::vector<float> block = std::move(blocks_.front());
    blocks_.pop_front();
    queued_ -= block.size();
    return block;
}

void SampleQueue::recycle(std::vector<float>&& block)
{
    std::lock_guard lock(mutex_);
    // After close() the block is simply freed, so close() leaves no spares behind.
    if (closed_)
        return;
    if (spares_.size() < kSpareBlocks) {
        spares_.push_back(std::move(block));
    } else {
        // Keep the larger blocks: they serve every smaller push too.
        auto smallest = std::min_element(spares_.begin(), spares_.end(), [](const auto& a, const auto& b) {
            return a.capacity() < b.capacity();
        });
        if (smallest->capacity() < block.capacity())
            *smallest = std::move(block);
    }
}

void SampleQueue::close()
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        blocks_.clear();
        spares_.clear();
        queued_ = 0;
    }
    ready_.notify_all();
}

std::size_t SampleQueue::queuedSamples() const
{
    std::lock_guard lock(mutex_);
    return queued_;
}

}  // namespace ridod::lib
