// The settings window's Command page: a console that sends what the user
// typed, one command per line, and shows one reply entry per line beside a
// column of line numbers; and the replies that the instrument sends by
// itself once a typed "TMS,1" switched its trigger mode on. The page owns
// its controls, menus and trigger bookkeeping; the window (its frame) owns
// the instrument, the buttons and the tabs around it.
//
// GUI thread only, except ExternalTriggerHandler, the SDK's reply-listener
// thread, which reaches the window's page under
// FormSetting::_mutexTriggerCallback and touches only the reply store.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "settings/TriggerReplyStore.h"

class wxCloseEvent;
class wxContextMenuEvent;
class wxCustom2Button;
class wxCustomStyledTextCtrl;
class wxIdleEvent;
class wxKeyEvent;
class wxMenu;
class wxMouseEvent;
class wxPanel;
class wxStaticText;
class wxStyledTextEvent;
class wxThreadEvent;

namespace Chroma {

class FormSetting;

class CommandPage : public wxEvtHandler {
public:
    static constexpr int ID_MSG_TRIGGER_REPLY = 6112;
    static constexpr int kCommandSendId = 15048;
    static constexpr int kCommandClearId = 15049;
    static constexpr int kCommandInputId = 15050;
    static constexpr int kCommandReturnId = 15051;
    static constexpr int kCommandInputMenuId = 6023;
    static constexpr int kCommandReturnMenuId = 6024;
    static constexpr int kInputCopyId = 6040;
    static constexpr int kReturnCopyId = 6041;
    static constexpr int kInputSelectAllId = 6051;
    static constexpr int kReturnSelectAllId = 6052;
    static constexpr int kMaxCommandLines = 100;
    static constexpr int kMinCommandLength = 3;
    static constexpr int kMaxCommandLength = 1200;

    // A command is being sent.
    static std::atomic<bool> _commandFlag;

    // Builds the page's controls in panel; OK, Apply, Cancel and the close
    // box of frame switch the trigger off before their own handlers.
    CommandPage(FormSetting& frame, wxPanel* panel);
    ~CommandPage() override;
    CommandPage(const CommandPage&) = delete;
    CommandPage& operator=(const CommandPage&) = delete;

    // The input's lines: split at line feeds, carriage returns dropped
    // except as the text's last character; a text ending in a line feed
    // gives one more entry "\n", an empty text the single entry "\n".
    static std::vector<wxString> GetCommandList(const wxString& text);
    // After a trigger-on line only trigger-off lines stay; when lines went,
    // the user is told and the input rewritten.
    void CheckUpdateCommandSend(std::vector<wxString>& lines);
    // "TMS," and digits (blanks and line breaks allowed) adding up to 0 or
    // 1. Unless checkOnly, switches the trigger bookkeeping.
    bool CheckCommandHasTMS(const std::string& command, int lineIndex, bool checkOnly, bool* on);
    // 3 to 1200 characters, all printable ASCII.
    static bool IsSendableCommand(const wxString& command);
    void OnCommandSendBtn_Click(wxMouseEvent& event);
    void OnCommandClearBtn_Click(wxMouseEvent& event);
    void OnCommandInputKeyDown(wxKeyEvent& event);
    void OnCommandInputText_RightClick(wxContextMenuEvent& event);
    void OnCommandReturnText_RightClick(wxContextMenuEvent& event);
    void OnCommandReturnText_RightClickMouse(wxMouseEvent& event);
    void OnCommandReturnText_UpdateUI(wxStyledTextEvent& event);
    void OnContextMenu_Click(wxCommandEvent& event);
    // Sends "TMS,0" and unregisters the reply callback (on is never true
    // here).
    void EnableTriggerCommand(bool on);
    // The trigger is off without a word to the instrument (it was closed,
    // changed or reconnected).
    void ForgetTrigger() { triggerCommandOn = false; }
    // The SDK's reply-listener thread: stores and posts, nothing more.
    static void ExternalTriggerHandler(void* record, void* user);
    void ForceUpdateCommandResult();
    void UpdateCommandReturnLineNumbers();
    static wxString GetLeadingWhitespace(int number);
    // The document lines a text takes; an empty text takes one.
    static int GetNumberOfLines(const wxString& text);
    void CommandTextSendSetEnable(bool enable);
    void CommandTextReturnSetEnable(bool enable);
    // The window's enabling rules for the page; a command run keeps its
    // own controls as it set them.
    void ButtonStatus(bool enable);
    void MakeContextMenu(int id);
    // The field's selection, else its whole text, to the clipboard.
    static void toClip(wxCustomStyledTextCtrl* field);
    wxCustomStyledTextCtrl* GetCommandInput() const { return commandInputText; }
    wxCustomStyledTextCtrl* GetCommandReturn() const { return commandReturnText; }
    wxCustom2Button* GetCommandSendButton() const { return commandSendButton; }
    const std::vector<wxString>& GetCommandReplies() const { return commandReplies; }
    bool IsTriggerCommandOn() const { return triggerCommandOn; }
    TriggerReplyStore& GetTriggerReplyStore() { return triggerStore; }
    // The line-number column's text.
    wxString GetCommandLineNumbers() const;

private:
    void OnTriggerReply(wxThreadEvent& event);
    void OnFrameButton_Click(wxMouseEvent& event);
    void OnFrameClose(wxCloseEvent& event);
    // Wrapping is done when the area is drawn: the numbers follow it then.
    void OnCommandReturnText_Painted(wxStyledTextEvent& event);
    // A rewrap that no paint follows (the area's width changed by its own
    // scroll bar) is caught once the loop is idle; nothing is redrawn when
    // the numbers stand.
    void OnCommandReturnText_Idle(wxIdleEvent& event);
    // One more reply entry, on a line of its own.
    void AppendCommandEntry(const wxString& text);
    void PopUpCommandMenu(wxCustomStyledTextCtrl* field, int menuId);
    // Controls a command run disables and enables again.
    void SetCommandRunControls(bool enable);

    FormSetting& m_frame;
    TriggerReplyStore triggerStore;
    std::vector<wxString> commandReplies;
    // GUI thread only; the listener thread reaches triggerStore alone.
    bool triggerCommandOn = false;
    bool commandApplyWasEnabled = false;
    // The menu popped up last: wxGTK no longer knows its window once it
    // closed.
    int shownCommandMenu = 0;
    wxStaticText* commandInputLabel = nullptr;
    wxCustomStyledTextCtrl* commandInputText = nullptr;
    wxCustom2Button* commandSendButton = nullptr;
    wxCustom2Button* commandClearButton = nullptr;
    wxStaticText* commandReturnLabel = nullptr;
    wxCustomStyledTextCtrl* commandReturnText = nullptr;
    wxMenu* commandInputMenu = nullptr;
    wxMenu* commandReturnMenu = nullptr;
};

}  // namespace Chroma
