// Shared pieces of the settings-file and display tests: the toolkit's base
// library, fixed display layouts, scratch folders and whole-file reads.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/init.h>

#include "core/DisplayUtils.h"

namespace core2 {

// Starts the toolkit's base library once per process (no GUI).
inline void StartToolkitBase()
{
    static wxInitializer initializer;
    ASSERT_TRUE(initializer.IsOk());
}

inline DisplayInfo MakeDisplay(wxRect geometry, wxRect clientArea, bool primary)
{
    DisplayInfo info;
    info.geometry = geometry;
    info.clientArea = clientArea;
    info.primary = primary;
    return info;
}

// One 1920 x 1080 display with a 27-pixel top bar: the layout the golden
// files were written for.
inline std::vector<DisplayInfo> SingleDisplay()
{
    return {MakeDisplay(wxRect(0, 0, 1920, 1080), wxRect(0, 27, 1920, 1053), true)};
}

// Installs a display layout for the life of the object.
class ScopedDisplays {
public:
    explicit ScopedDisplays(const std::vector<DisplayInfo>& displays)
    {
        DisplayUtils::SetDisplaysForTesting(&displays);
    }
    ~ScopedDisplays() { DisplayUtils::SetDisplaysForTesting(nullptr); }
    ScopedDisplays(const ScopedDisplays&) = delete;
    ScopedDisplays& operator=(const ScopedDisplays&) = delete;
};

// A fresh folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "core2-XXXXXX").string();
        if (::mkdtemp(&pattern[0]))
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Names of the entries, sorted.
    std::vector<std::string> List() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_path;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace core2
