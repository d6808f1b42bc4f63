// Device records and window helpers of the selection-window tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/DeviceDataExpanded.h"

class wxWindow;

namespace SelectionTest {

using Record = MX_SDK::tagMXSDK2DeviceDataExpanded;

// A body as the USB search lists it (type 100: with probe ports).
Record Body(long long id, const std::string& serial, int type = 100);
// A probe attached to the body with that serial.
Record Probe(const std::string& parentSerial, const std::string& serial, int probeNo, int type = 830);

// A press and release on a drawn button, as the mouse gives them.
void Click(wxWindow* button);

// The English catalog of the build tree, for the whole test program.
class EnglishCatalog : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace SelectionTest
