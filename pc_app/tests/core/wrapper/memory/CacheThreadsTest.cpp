// The wrapper's channel-ID cache and remembered channel used from several
// threads while connections end (run again under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/MXSDK.h"

namespace {

TEST(ChannelIdCache, FilledAndReadOnWorkersWhileCloseEmptiesIt)
{
    MX_SDK::MXSDK sdk;
    std::atomic<bool> stop{false};
    std::thread filler([&] {
        while (!stop) {
            for (size_t channel = 0; channel < 20; ++channel)
                EXPECT_TRUE(sdk.setStoredMemoryChannelID(channel));
        }
    });
    std::thread reader([&] {
        while (!stop) {
            for (size_t channel = 0; channel < 20; ++channel) {
                // Nothing is open: every entry is empty.
                if (sdk.hasStoredMemoryChannelID(channel)) {
                    EXPECT_TRUE(sdk.getStoredMemoryChannelID(channel).empty());
                }
            }
            sdk.saveSessionMemoryChannelNo();
            EXPECT_EQ(sdk.getSessionMemoryChannelNo(), 1);
        }
    });
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0)
            sdk.Close(false, true, false);
        else if (i % 3 == 1)
            sdk.CloseCleanup();
        else
            sdk.clearMemoryChannelIDs();
    }
    stop = true;
    filler.join();
    reader.join();
    sdk.clearMemoryChannelIDs();
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(0));
}

}  // namespace
