// What the program sees of the SDK on its include path: the public SDK
// headers and the sources the two share, nothing of the three libraries
// below the SDK or of the SDK's own sources.
#include <gtest/gtest.h>

namespace {

#if __has_include("MXSDK2.h")
constexpr bool kPublicHeaders = true;
#else
constexpr bool kPublicHeaders = false;
#endif
#if __has_include("UserDataFolder.h") && __has_include("UsbLocation.h")
constexpr bool kSharedSources = true;
#else
constexpr bool kSharedSources = false;
#endif

#if __has_include("CalcFunctions.h")
constexpr bool kCalculationLibrary = true;
#else
constexpr bool kCalculationLibrary = false;
#endif
#if __has_include("MXSDK2Comm.h")
constexpr bool kSerialLibrary = true;
#else
constexpr bool kSerialLibrary = false;
#endif
#if __has_include("MXSDK2Socket.h")
constexpr bool kSocketLibrary = true;
#else
constexpr bool kSocketLibrary = false;
#endif
#if __has_include("MXSDK2MxImpl.h") || __has_include("platform/UsbDeviceRegistry.h")
constexpr bool kSdkSources = true;
#else
constexpr bool kSdkSources = false;
#endif
#if __has_include("UsbDeviceRegistry.h") || __has_include("UsbRemovalListener.h")
constexpr bool kSdkPlatformLayer = true;
#else
constexpr bool kSdkPlatformLayer = false;
#endif

TEST(SdkBoundary, TheProgramSeesThePublicHeadersAndTheSharedSources)
{
    EXPECT_TRUE(kPublicHeaders);
    EXPECT_TRUE(kSharedSources);
}

TEST(SdkBoundary, TheProgramSeesNothingBelowThePublicHeaders)
{
    EXPECT_FALSE(kCalculationLibrary) << "CalcFunctions.h";
    EXPECT_FALSE(kSerialLibrary) << "MXSDK2Comm.h";
    EXPECT_FALSE(kSocketLibrary) << "MXSDK2Socket.h";
    EXPECT_FALSE(kSdkSources) << "sdk/src";
    EXPECT_FALSE(kSdkPlatformLayer) << "sdk/src/platform";
}

}  // namespace
