// The wrapper's error text when an instrument's port cannot be opened for
// want of permission: it says so, names the port and the udev rule; the
// codes stay the SDK's (run under umockdev-wrapper).
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include <wx/intl.h>
#include <wx/translation.h>

#include "UsbLocation.h"
#include "WrapperBench.h"

namespace {

using namespace wrapbench;
using MX_SDK::MXSDK;

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The calling thread without the right to open files whatever their modes
// (a test run as root has it), for its lifetime.
class WithoutFilePermissionOverride {
public:
    WithoutFilePermissionOverride()
    {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2];
        std::memcpy(dropped, m_saved, sizeof dropped);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        ok = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~WithoutFilePermissionOverride()
    {
        if (ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFilePermissionOverride(const WithoutFilePermissionOverride&) = delete;
    WithoutFilePermissionOverride& operator=(const WithoutFilePermissionOverride&) = delete;
    bool ok = false;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
};

const char kNote[] =
    "Permission denied on the instrument's port /dev/ttyACM0: this user may not open it.\n"
    "Install the udev rule 60-mxsdk2-instruments.rules in /etc/udev/rules.d (or "
    "/usr/lib/udev/rules.d), then unplug the instrument and plug it in again.";

// The program's English texts from the build tree's catalog, for the
// test's lifetime.
class EnglishTexts {
public:
    EnglishTexts()
    {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CATALOG_BUILD_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        wxTranslations::Set(translations);
        ok = translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN);
    }
    ~EnglishTexts() { wxTranslations::Set(nullptr); }
    bool ok = false;
};

TEST(PortAccess, TheErrorTextOfAPortTheUserMayNotOpenSaysSoAndNamesTheRule)
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    EnglishTexts english;
    ASSERT_TRUE(english.ok) << CATALOG_BUILD_DIR;
    Bench b(OneProbeBody(), Link::Usb);
    // The emulated node is a link to the PTY that the simulator serves.
    const std::string node = mxsim::UsbTestbed::Get().RootDir() + b.usb->DevNode();
    const long long id = mxplatform::UsbLocationId(1, "1");
    ASSERT_EQ(chmod(node.c_str(), 0), 0);
    int open = -1, search = -1;
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> bodies, probes;
    size_t count = 99;
    wxString afterOpen, afterSearch, unrelated;
    {
        WithoutFilePermissionOverride user;
        ASSERT_TRUE(user.ok);
        open = b.sdk->Open(id, -1);
        MXSDK::GetSDKErrorMsg(open, afterOpen);
        search = b.sdk->GetAllDevices(bodies, probes, count);
        MXSDK::GetSDKErrorMsg(437, afterSearch);
        MXSDK::GetSDKErrorMsg(410, unrelated);
    }
    ASSERT_EQ(chmod(node.c_str(), 0620), 0);
    // The SDK's codes as for any port that cannot be opened.
    EXPECT_EQ(open, 299);
    EXPECT_EQ(search, 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Utf8(unrelated).find("Permission"), std::string::npos) << "only a failed connection or search";

    // With the permission the instrument opens, and the texts of the same
    // codes no longer speak of permissions: they are what the note follows.
    ASSERT_EQ(b.sdk->Open(id, -1), 0) << b.Dump();
    wxString plainOpen, plainSearch;
    MXSDK::GetSDKErrorMsg(299, plainOpen);
    MXSDK::GetSDKErrorMsg(437, plainSearch);
    EXPECT_NE(Utf8(plainOpen).find("--Hardware inconsistent with parameters."), std::string::npos) << Utf8(plainOpen);
    EXPECT_NE(Utf8(plainSearch).find("--Device not found."), std::string::npos) << Utf8(plainSearch);
    EXPECT_EQ(Utf8(plainOpen).find("Permission"), std::string::npos);
    EXPECT_EQ(Utf8(afterOpen), Utf8(plainOpen) + "\n" + kNote);
    EXPECT_EQ(Utf8(afterSearch), Utf8(plainSearch) + "\n" + kNote);
    b.sdk->Close(false, false, false);
}

}  // namespace
