// A directory of its own for a test's files, removed with them afterwards.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace datatest {

class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/mx_instrument_dataXXXXXX";
        if (mkdtemp(name) != nullptr)
            dir_ = name;
    }
    ~TempDir()
    {
        for (const std::string& f : files_)
            std::remove(f.c_str());
        rmdir(dir_.c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool Made() const { return !dir_.empty(); }
    const std::string& Dir() const { return dir_; }
    // A file in the directory, removed at the end.
    std::string Path(const std::string& name)
    {
        files_.push_back(dir_ + "/" + name);
        return files_.back();
    }

private:
    std::string dir_;
    std::vector<std::string> files_;
};

}  // namespace datatest
