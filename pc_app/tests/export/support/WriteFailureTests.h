// Writes that cannot reach the file are reported by every writer, never
// taken for success and never a crash: no file, a file that is not open, a
// file opened for reading only, and a file-size limit reached half-way.
//
// A test program names its writers in a type with
//   using Fixture = <its test fixture>;
//   static std::vector<exporttest::Writer> Make(size_t size);
// (one writer of each kind, each with a list of about `size` values) and
// instantiates the suite for it:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, WriteFailureTest, TheWriters);
// Include this header from one source of a test program only.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/file.h>

#include "ExportTestSupport.h"

namespace exporttest {

struct Writer {
    const char* name;
    std::function<bool(wxFile*)> write;
};

template <class Writers>
class WriteFailureTest : public Writers::Fixture {
};

TYPED_TEST_SUITE_P(WriteFailureTest);

TYPED_TEST_P(WriteFailureTest, NoFileOrAClosedFileWritesNothingAndIsReported)
{
    for (const Writer& w : TypeParam::Make(3)) {
        EXPECT_FALSE(w.write(nullptr)) << w.name;
        wxFile closed;
        EXPECT_FALSE(w.write(&closed)) << w.name;
        EXPECT_FALSE(closed.IsOpened()) << w.name;
    }
}

TYPED_TEST_P(WriteFailureTest, FileOpenedForReadingIsReported)
{
    const std::string path = this->m_dir.Path("read-only.csv");
    {
        wxFile create(path, wxFile::write);
        create.Write("old", 3);
    }
    for (const Writer& w : TypeParam::Make(3)) {
        wxFile file(path, wxFile::read);
        ASSERT_TRUE(file.IsOpened());
        EXPECT_FALSE(w.write(&file)) << w.name;
        EXPECT_TRUE(file.IsOpened()) << w.name;  // still the caller's to close
        EXPECT_EQ(ReadFile(path), "old") << w.name;
    }
}

TYPED_TEST_P(WriteFailureTest, FileSizeLimitReachedHalfWayIsReported)
{
    constexpr rlim_t kLimit = 1000;
    for (const Writer& w : TypeParam::Make(200)) {
        const std::string path = this->m_dir.Path(std::string(w.name) + ".csv");
        bool ok = true;
        {
            wxFile file(path, wxFile::write);
            ASSERT_TRUE(file.IsOpened());
            FileSizeLimit limit(kLimit);
            ASSERT_TRUE(limit.IsOk());
            ok = w.write(&file);
        }
        EXPECT_FALSE(ok) << w.name;
        // What fitted stays: the file is cut at the limit.
        EXPECT_EQ(std::filesystem::file_size(path), kLimit) << w.name;
        // The same without the limit is written whole.
        wxFile again(path, wxFile::write);
        EXPECT_TRUE(w.write(&again)) << w.name;
        again.Close();
        EXPECT_GT(std::filesystem::file_size(path), kLimit) << w.name;
    }
}

REGISTER_TYPED_TEST_SUITE_P(WriteFailureTest, NoFileOrAClosedFileWritesNothingAndIsReported,
                            FileOpenedForReadingIsReported, FileSizeLimitReachedHalfWayIsReported);

}  // namespace exporttest
