// Answers in place of a person, through the program's seams: message boxes
// answered with queued codes, file choosers with queued paths or cancels,
// pop-up menus with queued item ids. Each records what was shown. A box,
// chooser or menu with nothing queued fails the test and is answered with
// 16, a cancel or no item.
//
//     TestSupport::AnsweredBoxes boxes({16});
//     window->DoSomethingThatAsks();
//     EXPECT_EQ(boxes.shown.at(0).message, "...");
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "widgets/Seams.h"

namespace TestSupport {

class AnsweredBoxes {
public:
    explicit AnsweredBoxes(std::vector<int> codes = {});
    ~AnsweredBoxes();
    AnsweredBoxes(const AnsweredBoxes&) = delete;
    AnsweredBoxes& operator=(const AnsweredBoxes&) = delete;

    void Queue(int code) { m_codes.push_back(code); }

    std::vector<Chroma::Seams::ShownBox> shown;

private:
    std::deque<int> m_codes;
    Chroma::Seams::BoxAnswer m_previous;
};

class AnsweredFiles {
public:
    // Each entry a path, or nothing for a cancel.
    explicit AnsweredFiles(std::vector<std::optional<wxString>> answers = {});
    ~AnsweredFiles();
    AnsweredFiles(const AnsweredFiles&) = delete;
    AnsweredFiles& operator=(const AnsweredFiles&) = delete;

    void Queue(std::optional<wxString> answer) { m_answers.push_back(std::move(answer)); }

    std::vector<Chroma::Seams::FileRequest> requests;

private:
    std::deque<std::optional<wxString>> m_answers;
    Chroma::Seams::FileAnswer m_previous;
};

class AnsweredMenus {
public:
    explicit AnsweredMenus(std::vector<int> ids = {});
    ~AnsweredMenus();
    AnsweredMenus(const AnsweredMenus&) = delete;
    AnsweredMenus& operator=(const AnsweredMenus&) = delete;

    void Queue(int id) { m_ids.push_back(id); }

    // The labels of each menu's items, as shown (separators left out).
    std::vector<std::vector<wxString>> shown;

private:
    std::deque<int> m_ids;
    Chroma::Seams::MenuAnswer m_previous;
};

}  // namespace TestSupport
