/*
 * Tests MessageQueue, which holds text messages and hands them out through read() as whole
 * messages, each followed by RIDOD_MESSAGE_END, with a zero byte after the last one. The tests
 * also cover SampleQueue, a queue of float blocks bounded in samples whose popped vectors can be
 * handed back for reuse. The message tests push messages, drain them with reads under a byte
 * limit, and split each read back into messages to check order and boundaries. They also check
 * that inner zero and end bytes become dots, that overlong messages are cut, and that a full queue
 * refuses new messages. The sample test checks the bound, reuse of recycled memory and the effect
 * of close().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_queue.h"
#include "sample_queue.h"
#include "ridod_decoder_api.h"

namespace {

using ridod::lib::MessageQueue;

// Cuts read output at each end byte into the texts before it, dropping the end bytes; for example
// "ab", end, "c", end gives {"ab", "c"}. Bytes left after the last end byte fail the test, since a
// read must stop on a message boundary.
std::vector<std::string> split(const char* buffer, std::int64_t count)
{
    std::vector<std::string> messages;
    std::string current;
    for (std::int64_t i = 0; i < count; ++i) {
        if (buffer[i] == RIDOD_MESSAGE_END) {
            messages.push_back(current);
            current.clear();
        } else {
            current.push_back(buffer[i]);
        }
    }
    EXPECT_TRUE(current.empty()) << "text after the last message end";
    return messages;
}

TEST(RidodlibMessageQueue, ReadsHandOutWholeMessagesWithinTheLimit)
{
    MessageQueue queue;
    // 40 messages of 700 bytes: 28,040 bytes in all, so several reads are needed.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(queue.push(std::string(699, static_cast<char>('A' + i % 26)) + "\n"));

    // Filled with 'x' so that the zero checked after each read must have been written by read()
    // and was not already there.
    std::vector<char> buffer(RIDOD_TEXT_BUFFER_BYTES, 'x');
    std::vector<std::string> all;
    // Ten reads bound the loop in case read() never returns zero; the count check after the loop
    // still catches lost messages.
    for (int reads = 0; reads < 10; ++reads) {
        const std::int64_t count = queue.read(buffer.data(), RIDOD_TEXT_READ_LIMIT);
        // One byte of the limit is kept for the zero terminator, so at most limit minus one
        // message bytes arrive.
        ASSERT_LE(count, RIDOD_TEXT_READ_LIMIT - 1);
        EXPECT_EQ(buffer[count], 0);
        if (count == 0)
            break;
        // A non-empty read ends on an end byte: messages are never split across reads.
        ASSERT_EQ(buffer[count - 1], RIDOD_MESSAGE_END);
        for (auto& m : split(buffer.data(), count))
            all.push_back(m);
    }
    ASSERT_EQ(all.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(all[i], std::string(699, static_cast<char>('A' + i % 26)) + "\n");
    EXPECT_EQ(queue.queuedBytes(), 0u);
}

TEST(RidodlibMessageQueue, EmptyQueueAndUnusableBuffersGiveZero)
{
    MessageQueue queue;
    char buffer[16] = "junk";
    // An empty queue returns zero but still writes a zero terminator into the buffer.
    EXPECT_EQ(queue.read(buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], 0);
    ASSERT_TRUE(queue.push("message"));
    EXPECT_EQ(queue.read(nullptr, 100), 0);
    EXPECT_EQ(queue.read(buffer, 0), 0);
    EXPECT_EQ(queue.read(buffer, -5), 0);
    // Too small for the waiting message: nothing is cut, the message stays for a proper read.
    EXPECT_EQ(queue.read(buffer, 8), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(queue.read(buffer, 9), 8);
    EXPECT_EQ(std::string(buffer, 8), std::string("message\x01"));
}

TEST(RidodlibMessageQueue, ZeroAndEndBytesInsideAMessageBecomeDots)
{
    MessageQueue queue;
    // Five bytes holding a zero and an end byte; both turn into dots and the appended end byte
    // makes the six bytes read.
    ASSERT_TRUE(queue.push(std::string("A\0B\x01"
                                       "C",
                                       5)));
    char buffer[32];
    ASSERT_EQ(queue.read(buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer, 6), std::string("A.B.C\x01"));
}

TEST(RidodlibMessageQueue, AnOverlongMessageIsCutSoThatItCanStillBeRead)
{
    MessageQueue queue;
    ASSERT_TRUE(queue.push(std::string(20000, 'L')));
    ASSERT_TRUE(queue.push("next"));
    std::vector<char> buffer(RIDOD_TEXT_BUFFER_BYTES);
    const std::int64_t first = queue.read(buffer.data(), RIDOD_TEXT_READ_LIMIT);
    // The 20000-byte message arrives cut to kMaxMessageBytes plus its end byte, and the next read
    // holds only "next" and its end byte (5 bytes), so the cut-off rest is not delivered later.
    EXPECT_EQ(first, static_cast<std::int64_t>(MessageQueue::kMaxMessageBytes + 1));
    EXPECT_EQ(buffer[first - 1], RIDOD_MESSAGE_END);
    EXPECT_EQ(queue.read(buffer.data(), RIDOD_TEXT_READ_LIMIT), 5);
    // A larger caller buffer does not lift the per-read limit.
    ASSERT_TRUE(queue.push(std::string(6000, 'a')));
    ASSERT_TRUE(queue.push(std::string(6000, 'b')));
    // Both messages with their end bytes would be 12002 bytes, but only the first 6001 come back
    // from a read given the whole buffer.
    EXPECT_EQ(queue.read(buffer.data(), RIDOD_TEXT_BUFFER_BYTES), 6001);
}

TEST(RidodlibMessageQueue, AFullQueueRefusesNewMessagesAndKeepsTheOldOnes)
{
    MessageQueue queue;
    // The expected count assumes each message takes 1000 queued bytes, its 999 plus the end byte.
    const std::string message(999, 'm');
    std::size_t accepted = 0;
    while (queue.push(message))
        ++accepted;
    EXPECT_EQ(accepted, MessageQueue::kMaxQueuedBytes / 1000);
    EXPECT_FALSE(queue.push(message));
    // A refusal leaves the queue usable: a message small enough for the room left is still
    // accepted.
    EXPECT_TRUE(queue.push("short"));  // what still fits is taken
    std::vector<char> buffer(RIDOD_TEXT_READ_LIMIT);
    std::size_t bytes = 0;
    // Drains until a read returns zero; every accepted message plus "short" and its end byte (6
    // bytes) must come back.
    while (std::int64_t n = queue.read(buffer.data(), RIDOD_TEXT_READ_LIMIT))
        bytes += static_cast<std::size_t>(n);
    EXPECT_EQ(bytes, accepted * 1000 + 6);
}

}  // namespace

namespace {

using ridod::lib::SampleQueue;

TEST(RidodlibSampleQueue, KeepsItsBoundAndReusesWorkedOffMemory)
{
    // The bound is 1000 samples queued at once.
    SampleQueue queue(1000);
    const std::vector<float> samples(600, 1.0f);
    ASSERT_TRUE(queue.push(samples.data(), 600));
    // 600 plus 401 would exceed the bound, so the block is refused without queuing any part of it;
    // 400 reaches exactly 1000.
    EXPECT_FALSE(queue.push(samples.data(), 401));  // past the bound: refused whole
    ASSERT_TRUE(queue.push(samples.data(), 400));
    EXPECT_EQ(queue.queuedSamples(), 1000u);

    auto first = queue.pop();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), 600u);
    const float* memory = first->data();
    // The popped vector goes back to the queue, and its memory can hold a later block.
    queue.recycle(std::move(*first));
    // A later block that fits goes into the worked-off memory instead of fresh pages.
    ASSERT_TRUE(queue.push(samples.data(), 500));
    EXPECT_EQ(queue.pop()->size(), 400u);
    auto reused = queue.pop();
    ASSERT_TRUE(reused.has_value());
    // The same data pointer shows that the 500 samples were written into the recycled vector's
    // storage.
    EXPECT_EQ(reused->data(), memory);
    EXPECT_EQ(*reused, std::vector<float>(500, 1.0f));

    // After close(), pop() gives nothing and push() refuses.
    queue.close();
    EXPECT_FALSE(queue.pop().has_value());
    EXPECT_FALSE(queue.push(samples.data(), 1));
}

}  // namespace
