#include "engine/LockFreeTripleBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace velmora::test
{
namespace
{

/** A record whose fields must always agree: a torn read would mix two of them. */
struct Record
{
    std::array<long, 64> fields {};

    bool isWhole() const
    {
        for (const auto f : fields)
            if (f != fields[0])
                return false;
        return true;
    }
};

Record makeRecord (long value)
{
    Record r;
    r.fields.fill (value);
    return r;
}

TEST (LockFreeTripleBuffer, TheReaderGetsTheNewestPublishedRecord)
{
    LockFreeTripleBuffer<Record> buffer (makeRecord (1));
    EXPECT_EQ (buffer.read().fields[0], 1);

    buffer.publish (makeRecord (2));
    buffer.publish (makeRecord (3));
    EXPECT_EQ (buffer.read().fields[0], 3) << "an unread record is replaced by a newer one";
    EXPECT_EQ (buffer.read().fields[0], 3) << "nothing new: the same record again";

    buffer.publish (makeRecord (4));
    EXPECT_EQ (buffer.read().fields[0], 4);
}

/** One thread publishes numbered records as fast as it can while another reads: every
    record read is whole and none is older than one read before. */
TEST (LockFreeTripleBuffer, ReadsAreWholeAndInOrderWhileTheWriterRuns)
{
    LockFreeTripleBuffer<Record> buffer (makeRecord (0));
    constexpr long lastRecord = 200000;
    std::atomic<bool> whole { true }, ordered { true };

    std::thread reader ([&]
    {
        long previous = 0;

        while (previous < lastRecord)
        {
            const auto& r = buffer.read();
            if (! r.isWhole())
                whole = false;
            if (r.fields[0] < previous)
                ordered = false;
            previous = r.fields[0];
        }
    });

    for (long i = 1; i <= lastRecord; ++i)
        buffer.publish (makeRecord (i));

    reader.join();
    EXPECT_TRUE (whole.load());
    EXPECT_TRUE (ordered.load());
}

} // namespace
} // namespace velmora::test
