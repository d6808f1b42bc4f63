/*
 * Answers message boxes, file choosers and pop-up menus from queues, through callbacks that the
 * constructors install in Chroma::Seams. A callback records the request first, so one with no
 * answer left is still on record, and then takes the oldest queued answer. The destructor puts the
 * previous callback back, so objects of the same class must go in the reverse order of their
 * creation.
 */
#include "support/SeamAnswers.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

namespace TestSupport {

AnsweredBoxes::AnsweredBoxes(std::vector<int> codes) : m_codes(codes.begin(), codes.end())
{
    m_previous = Chroma::Seams::SetBoxAnswer([this](const Chroma::Seams::ShownBox& box) {
        shown.push_back(box);
        if (m_codes.empty()) {
            ADD_FAILURE() << "a box nobody answers: \"" << box.message.utf8_string() << "\"";
            return 16;
        }
        const int code = m_codes.front();
        m_codes.pop_front();
        return code;
    });
}

AnsweredBoxes::~AnsweredBoxes() { Chroma::Seams::SetBoxAnswer(std::move(m_previous)); }

AnsweredFiles::AnsweredFiles(std::vector<std::optional<wxString>> answers) : m_answers(answers.begin(), answers.end())
{
    m_previous = Chroma::Seams::SetFileAnswer([this](const Chroma::Seams::FileRequest& request) {
        requests.push_back(request);
        if (m_answers.empty()) {
            ADD_FAILURE() << "a file chooser nobody answers: \"" << request.message.utf8_string() << "\"";
            return std::optional<wxString>();
        }
        std::optional<wxString> answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

AnsweredFiles::~AnsweredFiles() { Chroma::Seams::SetFileAnswer(std::move(m_previous)); }

AnsweredMenus::AnsweredMenus(std::vector<int> ids) : m_ids(ids.begin(), ids.end())
{
    m_previous = Chroma::Seams::SetMenuAnswer([this](const wxMenu& menu) {
        std::vector<wxString> labels;
        // GetItemLabelText drops the mnemonic mark and the accelerator: "&Copy\tCtrl+C" is
        // recorded as "Copy". A submenu counts as one label; its own items are not listed.
        for (const wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                labels.push_back(item->GetItemLabelText());
        shown.push_back(labels);
        if (m_ids.empty()) {
            ADD_FAILURE() << "a pop-up menu nobody answers";
            // The cast gives both returns the type int, which the lambda's deduced return type
            // needs.
            return static_cast<int>(wxID_NONE);
        }
        const int id = m_ids.front();
        m_ids.pop_front();
        return id;
    });
}

AnsweredMenus::~AnsweredMenus() { Chroma::Seams::SetMenuAnswer(std::move(m_previous)); }

}  // namespace TestSupport
