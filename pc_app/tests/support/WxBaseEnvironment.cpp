// The toolkit's base library, started once for every test of the program.
#include <gtest/gtest.h>

#include <wx/init.h>

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        initializer_ = new wxInitializer;
        ASSERT_TRUE(initializer_->IsOk());
    }
    void TearDown() override { delete initializer_; }

private:
    wxInitializer* initializer_ = nullptr;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
