// The settings window's Command page.
//
// This is the one place where typed text reaches the instrument: a line is
// sent exactly as typed or not at all. Lines the instrument's protocol
// cannot carry (fewer than 3 or more than 1200 characters, anything but
// printable ASCII) are refused before anything is sent.
#include "settings/CommandPage.h"

#include <algorithm>
#include <string>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/valtext.h>

#include "MXSDK2TriggerRecords.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/Seams.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomStyledTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

constexpr int kStyleDefault = wxSTC_STYLE_DEFAULT;        // 32
constexpr int kStyleLineNumber = wxSTC_STYLE_LINENUMBER;  // 33

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

bool IsLineBreak(wxUniChar c) { return c == '\r' || c == '\n'; }

// GetCommandList can leave a break at the end of its last entry and uses "\n" for a blank line.
// Both come out here, so "TMS,0\n" becomes "TMS,0" and "\n" becomes an empty string, which the
// send loop shows as an empty entry without asking the instrument.
wxString WithoutLineBreaks(const wxString& line)
{
    wxString command;
    for (wxUniChar c : line)
        if (!IsLineBreak(c))
            command += c;
    return command;
}

// An "ERnn" reply: its SDK code (500 + nn), else 0.
int InstrumentErrorCode(const wxString& reply)
{
    // The length test comes first because the digits are read from positions 2 and 3. A reply such
    // as "ER" or "ER4" is too short to hold a code and counts as no error.
    if (reply.length() < 4 || !reply.StartsWith("ER"))
        return 0;
    const wxUniChar a = reply[2], b = reply[3];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    // "ER42" gives 500 + 4 * 10 + 2 = 542. Whatever follows the fourth character is ignored.
    return 500 + (static_cast<int>(a.GetValue()) - '0') * 10 + (static_cast<int>(b.GetValue()) - '0');
}

wxCustom2Button* ConsoleButton(wxWindow* parent, int id, const char* key)
{
    auto* button = new wxCustom2Button(parent, id, Tr(key), CustomColor::Black, wxSize(112, 42));
    button->EnableDoubleClickHandler();
    return button;
}

void ShowCaution(wxCustomFrame* owner, const wxString& text)
{
    wxCustomMessageBox box(owner, text, Tr("MSG_TITLE_SETTINGS"), IconType::Caution, Tr("MSG_CONF_OK"), wxString(),
                           wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    owner->ShowMessage(box);
}

}  // namespace

// Shared by the whole class. A send run handles events while it waits, so other handlers of this
// page can run in the middle of it. They look at this flag to stay out: no popup menu, no trigger
// replies added to the reply area, no enabling by ButtonStatus, no switch-off from the frame's
// buttons.
std::atomic<bool> CommandPage::_commandFlag{false};

// ---- construction ----

CommandPage::CommandPage(FormSetting& frame, wxPanel* panel) : m_frame(frame)
{
    commandInputLabel = new wxStaticText(panel, 15052, Tr("SETTINGS_COMMAND_INPUT_LABEL"), wxDefaultPosition,
                                         wxDefaultSize, 0, "staticText");
    commandInputText =
        new wxCustomStyledTextCtrl(panel, kCommandInputId, wxDefaultPosition, wxSize(621, 202), STYLED_TEXT_EDITABLE,
                                   wxTextValidator(wxFILTER_ASCII), Fonts::font_command, 4, false);
    commandInputText->SetUseHorizontalScrollBar(false);
    commandInputText->SetUseVerticalScrollBar(true);
    commandInputText->SetMarginType(0, 1);
    commandInputText->SetMarginWidth(0, 31);
    commandInputText->SetMarginWidth(1, 11);
    for (int style : {kStyleDefault, kStyleLineNumber}) {
        commandInputText->StyleSetForeground(style, CustomColor::White);
        commandInputText->StyleSetBackground(style, CustomColor::Black);
    }
    commandInputText->SetCaretForeground(CustomColor::White);
    // The handlers are bound to the inner editor, not to the wrapper around it.
    wxStyledTextCtrl* input = commandInputText->GetStyledTextCtrl();
    input->Bind(wxEVT_CONTEXT_MENU, &CommandPage::OnCommandInputText_RightClick, this);
    input->Bind(wxEVT_KEY_DOWN, &CommandPage::OnCommandInputKeyDown, this);

    commandSendButton = ConsoleButton(panel, kCommandSendId, "SETTINGS_COMMAND_SEND_BUTTON");
    commandSendButton->Bind(wxEVT_LEFT_UP, &CommandPage::OnCommandSendBtn_Click, this);
    commandClearButton = ConsoleButton(panel, kCommandClearId, "SETTINGS_COMMAND_CLEAR_BUTTON");
    commandClearButton->Bind(wxEVT_LEFT_UP, &CommandPage::OnCommandClearBtn_Click, this);

    commandReturnLabel = new wxStaticText(panel, 15053, Tr("SETTINGS_COMMAND_RETURN_LABEL"), wxDefaultPosition,
                                          wxDefaultSize, 0, "staticText");
    commandReturnText =
        new wxCustomStyledTextCtrl(panel, kCommandReturnId, wxDefaultPosition, wxSize(621, 407), STYLED_TEXT_READONLY,
                                   wxDefaultValidator, Fonts::font_command, 4, true);
    commandReturnText->SetUseHorizontalScrollBar(false);
    commandReturnText->SetMarginWidth(1, 0);
    wxStyledTextCtrl* results = commandReturnText->GetStyledTextCtrl();
    results->Bind(wxEVT_CONTEXT_MENU, &CommandPage::OnCommandReturnText_RightClick, this);
    results->Bind(wxEVT_STC_UPDATEUI, &CommandPage::OnCommandReturnText_UpdateUI, this);
    // Wrapping is done when the area is drawn: the numbers follow it then.
    results->Bind(wxEVT_STC_PAINTED, &CommandPage::OnCommandReturnText_Painted, this);
    // A rewrap that no paint follows (the area's width changed by its own
    // scroll bar) is caught once the loop is idle; nothing is redrawn when
    // the numbers stand.
    results->Bind(wxEVT_IDLE, &CommandPage::OnCommandReturnText_Idle, this);
    // The number column and the spacer are windows of their own, so a right click on them does not
    // arrive at the editor bound above. Their own bindings make them open the same menu.
    commandReturnText->GetCustomStyledTextCtrlLine()->GetStyledTextCtrl()->Bind(
        wxEVT_RIGHT_DOWN, &CommandPage::OnCommandReturnText_RightClickMouse, this);
    commandReturnText->GetCustomStyledTextCtrlSpacer()->Bind(wxEVT_RIGHT_DOWN,
                                                             &CommandPage::OnCommandReturnText_RightClickMouse, this);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(1, 4);
    buttons->Add(commandSendButton, 0, wxLEFT, 22);
    buttons->Add(1, 13);
    buttons->Add(commandClearButton, 0, wxLEFT, 22);
    buttons->Add(1, 2);
    auto* inputRow = new wxBoxSizer(wxHORIZONTAL);
    inputRow->Add(38, 1);
    inputRow->Add(commandInputLabel, 0, wxTOP, 14);
    inputRow->Add(4, 1);
    inputRow->Add(commandInputText, 0, wxTOP, 10);
    inputRow->Add(5, 1);
    inputRow->Add(buttons, 1, wxEXPAND);
    inputRow->Add(10, 1);

    // The two fields start at about the same place.
    const int labelGap = commandInputLabel->GetBestSize().GetWidth() - commandReturnLabel->GetBestSize().GetWidth();
    auto* resultRow = new wxBoxSizer(wxHORIZONTAL);
    resultRow->Add(10, 1);
    // With labels 80 and 60 wide the gap is 20: the input field starts at 38 + 80 + 4 = 122 and
    // the reply field at 10 + 20 + 30 + 60 + 3 = 123. If the reply label is the wider one there is
    // no gap to add, and the reply field starts further right.
    if (labelGap > 0)
        resultRow->Add(labelGap, 1);
    resultRow->Add(30, 1);
    resultRow->Add(commandReturnLabel, 0, wxTOP, 9);
    resultRow->Add(3, 1);
    resultRow->Add(commandReturnText, 0, wxTOP | wxEXPAND, 10);
    resultRow->Add(8, 1);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(1, 20);
    sizer->Add(inputRow, 0, wxEXPAND);
    sizer->Add(1, 8);
    sizer->Add(resultRow, 1, wxEXPAND);
    sizer->Add(1, 20);
    panel->SetSizer(sizer);

    m_frame.Bind(wxEVT_THREAD, &CommandPage::OnTriggerReply, this, ID_MSG_TRIGGER_REPLY);
    // OK, Apply, Cancel and the close box switch the trigger off first:
    // bound after their own handlers, these run before them. Bound as the
    // page's methods, so that they go with the page.
    for (wxCustom2Button* button : {m_frame.GetOkButton(), m_frame.GetApplyButton(), m_frame.GetCancelButton()})
        button->Bind(wxEVT_LEFT_UP, &CommandPage::OnFrameButton_Click, this);
    m_frame.Bind(wxEVT_CLOSE_WINDOW, &CommandPage::OnFrameClose, this);

    MakeContextMenu(kCommandInputMenuId);
    MakeContextMenu(kCommandReturnMenuId);
}

// Builds one of the two menus and puts it in its slot. It can be called again for the same id: the
// menu built before is deleted first. Any id other than the input's builds the reply area's menu.
void CommandPage::MakeContextMenu(int id)
{
    const bool input = id == kCommandInputMenuId;
    auto* menu = new wxMenu;
    menu->Append(input ? kInputCopyId : kReturnCopyId, Tr("COMMAND_CONTEXT_CLIPBOARD"));
    menu->AppendSeparator();
    menu->Append(input ? kInputSelectAllId : kReturnSelectAllId, Tr("COMMAND_CONTEXT_SELECT_ALL"));
    menu->Bind(wxEVT_MENU, &CommandPage::OnContextMenu_Click, this);
    wxMenu*& slot = input ? commandInputMenu : commandReturnMenu;
    delete slot;
    slot = menu;
}

CommandPage::~CommandPage()
{
    // Popping a menu up does not hand it to the window, so the page deletes both itself. The
    // controls are children of the panel and go with it.
    delete commandInputMenu;
    commandInputMenu = nullptr;
    delete commandReturnMenu;
    commandReturnMenu = nullptr;
}

void CommandPage::OnFrameButton_Click(wxMouseEvent& event)
{
    auto* button = dynamic_cast<wxCustom2Button*>(event.GetEventObject());
    // A mouse release counts as a click only while the button shows as pressed. During a command
    // run the trigger is left alone, since the run is talking to the instrument.
    if (button != nullptr && button->IsPressedDown() && triggerCommandOn && !CommandPage::_commandFlag)
        EnableTriggerCommand(false);
    // Without Skip the button's own handler, which comes after this one, would not run and the
    // click would do nothing more.
    event.Skip();
}

void CommandPage::OnFrameClose(wxCloseEvent& event)
{
    // On a forced close the instrument is not spoken to; the window just goes on closing.
    if (triggerCommandOn && !CommandPage::_commandFlag && !m_frame.IsForceClosed())
        EnableTriggerCommand(false);
    event.Skip();
}

// ---- the input's lines ----

std::vector<wxString> CommandPage::GetCommandList(const wxString& text)
{
    if (text.empty())
        return {"\n"};
    std::vector<wxString> lines;
    wxString line;
    // Relies on the empty text having returned above: length() is unsigned, and 0 - 1 would wrap
    // to a huge index.
    const size_t last = text.length() - 1;
    for (size_t i = 0; i <= last; ++i) {
        const wxUniChar c = text[i];
        // The last character is added whatever it is, so a final break stays in its entry.
        // "AB\r\nTMS,1" gives "AB" and "TMS,1"; "TMS,1\n" gives "TMS,1\n" and then, from the test
        // after the loop, "\n".
        if (i == last) {
            line += c;
            lines.push_back(line);
        } else if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (text[last] == '\n')
        lines.push_back("\n");
    return lines;
}

// Expects a line whose breaks are already gone: a carriage return or line feed lies below 0x20 and
// would get the line refused, as a tab does. An empty line fails the length test, so the caller
// lets blank lines through before asking.
bool CommandPage::IsSendableCommand(const wxString& command)
{
    const int length = static_cast<int>(command.length());
    if (length < kMinCommandLength || length > kMaxCommandLength)
        return false;
    for (wxUniChar c : command)
        if (c.GetValue() < 0x20 || c.GetValue() > 0x7E)
            return false;
    return true;
}

bool CommandPage::CheckCommandHasTMS(const std::string& command, int lineIndex, bool checkOnly, bool* on)
{
    (void)lineIndex;
    // The match is case-sensitive, and at least one character must follow the comma.
    bool trigger = command.size() >= 5 && command.compare(0, 4, "TMS,") == 0;
    int sum = 0;
    // The digits are added up, not read as one number: "TMS,0" gives 0 and means off, "TMS,01"
    // gives 0 + 1 = 1 and means on, "TMS,2" gives 2 and is no trigger command. Any other character
    // except a blank or a line break also makes it an ordinary command.
    for (size_t i = 4; trigger && i < command.size(); ++i) {
        const char c = command[i];
        if (c >= '0' && c <= '9')
            sum += c - '0';
        else if (c != ' ' && c != '\n' && c != '\r')
            trigger = false;
    }
    trigger = trigger && sum <= 1;
    const bool switchOn = trigger && sum == 1;
    if (on != nullptr)
        *on = switchOn;
    // With checkOnly the caller just learns what the line is. CheckUpdateCommandSend relies on
    // this to look through the whole input before anything is sent.
    if (!trigger || checkOnly)
        return trigger;
    // GUI thread only: the listener never reads the flag. The SDK is called
    // with no lock of ours held, since its listener calls us with its own.
    if (switchOn && !triggerCommandOn) {
        triggerCommandOn = true;
        // Registered before the send loop passes the command on, so that a reply coming right
        // after the switch already finds its listener. If the instrument then refuses, the send
        // loop takes both the flag and the callback back.
        m_frame.Sdk()->SetTrgrMeasReplyCallback(&CommandPage::ExternalTriggerHandler, nullptr);
    } else if (!switchOn) {
        triggerCommandOn = false;
        m_frame.Sdk()->SetTrgrMeasReplyCallback(nullptr, nullptr);
    }
    return true;
}

void CommandPage::CheckUpdateCommandSend(std::vector<wxString>& lines)
{
    bool changed = false;
    bool onSeen = false;
    std::vector<wxString> kept;
    for (const wxString& line : lines) {
        if (static_cast<int>(line.length()) > kMaxCommandLength) {
            changed = true;
            kept.push_back(line);
            continue;
        }
        bool on = false;
        const bool trigger = CheckCommandHasTMS(std::string(line.utf8_str()), 0, true, &on);
        // onSeen is not cleared again by a trigger-off line, so the rule holds to the end of the
        // input. From "ABC", "TMS,1", "DEF", "TMS,0", "TMS,1" the lines "ABC", "TMS,1", "TMS,0"
        // stay. A blank line after the first "TMS,1" counts as an ordinary line and goes too.
        if (onSeen && (!trigger || on)) {
            changed = true;
            continue;
        }
        onSeen = onSeen || (trigger && on);
        kept.push_back(line);
    }
    // The caller's list is replaced, so the send loop that follows runs over the kept lines, the
    // same ones the rewritten input is made from.
    lines = kept;
    if (!changed || !onSeen)
        return;
    ShowCaution(&m_frame, Tr("SETTINGS_COMMAND_TMS_INVALID_PROBE_COMMANDS"));
    wxString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
        // Takes off the break that the last entry may still carry, so the rewritten input does not
        // end in an extra line.
        while (!text.empty() && IsLineBreak(text.Last()))
            text.RemoveLast();
    }
    commandInputText->SetValue(text);
}

// ---- sending ----

void CommandPage::SetCommandRunControls(bool enable)
{
    m_frame.EnableCloseButton(enable);
    for (wxCustom2Button* button :
         {commandSendButton, commandClearButton, m_frame.GetOkButton(), m_frame.GetCancelButton()})
        button->SetEnabled(enable);
    for (int tab : {FormSetting::kSettingTabId, FormSetting::kInfoTabId, FormSetting::kCommandTabId})
        m_frame.GetTabButton(tab)->SetEnabled(enable);
    wxCustom2Button* applyButton = m_frame.GetApplyButton();
    if (enable) {
        applyButton->SetEnabled(commandApplyWasEnabled);
    } else {
        commandApplyWasEnabled = applyButton->IsEnabled();
        applyButton->SetEnabled(false);
    }
}

void CommandPage::AppendCommandEntry(const wxString& text)
{
    // Entries are separated by one line feed, so each starts a line.
    if (!commandReplies.empty())
        commandReturnText->AppendText("\n");
    commandReturnText->AppendText(text);
    // commandReplies holds the same entries as the reply area, in the same order. The line numbers
    // are worked out from it, so text added to the area by another way would shift every number
    // after it.
    commandReplies.push_back(text);
    triggerStore.SetShown(commandReplies.size());
}

void CommandPage::OnCommandSendBtn_Click(wxMouseEvent& event)
{
    if (!commandSendButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    commandSendButton->SetPressed(false);
    triggerStore.ResetRun();
    if (triggerCommandOn)
        EnableTriggerCommand(false);
    // Comes after the switch-off above: replies the listener stored before it was unregistered are
    // dropped too and do not turn up among the new run's entries.
    triggerStore.DropPending();
    if (m_frame.Sdk() == nullptr || !m_frame.Sdk()->isDeviceConnected())
        return;

    std::vector<wxString> lines = GetCommandList(commandInputText->GetValue());
    // A line the instrument cannot take stops the whole input: nothing is
    // sent and the input stays as typed.
    bool refused = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const wxString command = WithoutLineBreaks(lines[i]);
        if (command.empty() || IsSendableCommand(command))
            continue;
        refused = true;
        CommandTextReturnSetEnable(false);
        m_frame.ShowErrorMessage(CatalogFormat::FormatInt("MSG_ERR_COMMAND_INVALID", static_cast<int>(i) + 1));
        CommandTextReturnSetEnable(true);
    }
    if (refused)
        return;

    // Set before the first call that can handle events, so no handler slips in between.
    CommandPage::_commandFlag = true;
    SetCommandRunControls(false);
    commandInputText->Enable(false);
    CommandTextSendSetEnable(false);

    // For such a device "TMS," lines are neither filtered nor tracked; they are sent like any
    // other command and no listener is registered.
    const bool displayProbe = m_frame.Sdk()->IsDPDevice();
    if (!displayProbe)
        CheckUpdateCommandSend(lines);
    commandReplies.clear();
    triggerStore.SetShown(0);
    if (!lines.empty())
        commandReturnText->ClearAll();

    MX_SDK::MXSDK* wrapper = m_frame.Sdk();
    for (size_t i = 0; i < lines.size(); ++i) {
        const wxString command = WithoutLineBreaks(lines[i]);
        // A blank line still gets an entry, so the entry numbers keep step with the lines of the
        // input.
        if (command.empty()) {
            AppendCommandEntry(wxString());
            continue;
        }
        if (RunAsyncAndYieldWhileWaiting([wrapper] { return wrapper->CheckRemoteMode(); }) == 0) {
            // The main window was told and closes this window: the
            // controls stay off.
            CommandPage::_commandFlag = false;
            return;
        }
        // Events were handled during the wait above, so the connection or the window may be gone
        // by now. Unlike the return above, leaving the loop here still runs the code that turns
        // the controls on again.
        if (!Settings::IsUIStatusConnected || !m_frame.IsShown())
            break;
        const std::string narrow(command.utf8_str());
        bool switchOn = false;
        const bool trigger = !displayProbe && CheckCommandHasTMS(narrow, static_cast<int>(i), false, &switchOn);
        wxString reply;
        // The command is copied into the lambda, but the reply is written into the local variable
        // through a reference. That works because the call gives back the result and so has to
        // wait for the lambda to finish.
        const int code =
            RunAsyncAndYieldWhileWaiting([wrapper, command, &reply] { return wrapper->IMx_Command(command, reply); });
        // The reply's lines end with a carriage return: the last one goes.
        if (!reply.empty() && reply.Last() == '\r')
            reply.RemoveLast();
        if (trigger && switchOn && (code != 0 || !reply.Contains("OK"))) {
            // The instrument did not switch: neither do we.
            triggerCommandOn = false;
            m_frame.Sdk()->SetTrgrMeasReplyCallback(nullptr, nullptr);
        }
        // The reply is shown even when it reports an error, so an "ERnn" text stands in the area
        // besides the message below.
        AppendCommandEntry(reply);
        UpdateCommandReturnLineNumbers();
        // A code from the SDK call goes first; the reply's text is looked at only when the call
        // itself returned 0.
        const int error = code != 0 ? code : InstrumentErrorCode(reply);
        if (error != 0)
            m_frame.ShowSdkError(error);
        YieldEvents(YieldForm::AllButThread);
    }

    SetCommandRunControls(true);
    // Has to be cleared before the ForceUpdateCommandResult call at the end, which returns at once
    // while the flag is set.
    CommandPage::_commandFlag = false;
    commandInputText->Enable(true);
    CommandTextSendSetEnable(true);
    // Comes after the input is enabled again, as a disabled window cannot take the focus.
    commandInputText->GetStyledTextCtrl()->SetFocus();
    UpdateCommandReturnLineNumbers();
    // Trigger replies that came during the run.
    ForceUpdateCommandResult();
}

void CommandPage::OnCommandClearBtn_Click(wxMouseEvent& event)
{
    if (!commandClearButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    // The trigger goes off before the stored replies are dropped and the fields cleared; the other
    // way round, a reply could still arrive and fill the emptied area.
    if (triggerCommandOn)
        EnableTriggerCommand(false);
    commandClearButton->SetPressed(false);
    triggerStore.DropPending();
    commandInputText->ClearAll();
    commandReturnText->ClearAll();
    commandReplies.clear();
    triggerStore.SetShown(0);
    // With no entries left the column comes out empty.
    UpdateCommandReturnLineNumbers();
}

// ---- the trigger ----

void CommandPage::EnableTriggerCommand(bool on)
{
    if (on || m_frame.Sdk() == nullptr)
        return;
    wxString reply;
    // Called directly, so the GUI thread waits for the answer: when OK, Apply, Cancel or the close
    // box got here, their own handlers start only after the instrument has been told. The callback
    // is removed whatever the answer is.
    if (m_frame.Sdk()->IMx_Command("TMS,0", reply) == 0 && reply.Contains("OK"))
        triggerCommandOn = false;
    m_frame.Sdk()->SetTrgrMeasReplyCallback(nullptr, nullptr);
}

void CommandPage::ExternalTriggerHandler(void* record, void* user)
{
    (void)user;
    const auto* reply = static_cast<const tagMXSDK2TrgrMeasReply*>(record);
    if (reply == nullptr || reply->text == nullptr)
        return;
    // Copied on this thread, because the record is the SDK's and the text is used later on the GUI
    // thread.
    std::string text(reply->text);
    // A break left at the end would count as one more line in GetNumberOfLines and put an empty
    // row under the entry.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    // Under the lock the window's destruction clears the target with;
    // queueing an event does not block.
    std::lock_guard<std::mutex> lock(FormSetting::_mutexTriggerCallback);
    FormSetting* target = FormSetting::CBFormSettingPtr;
    if (target == nullptr)
        return;
    if (target->GetCommandPage().triggerStore.Offer(std::move(text)) == TriggerReplyStore::Offered::Dropped)
        return;
    // wxQueueEvent may be called from another thread and takes ownership of the event. The event
    // carries no text: the GUI thread fetches the replies from the store.
    wxQueueEvent(target, new wxThreadEvent(wxEVT_THREAD, ID_MSG_TRIGGER_REPLY));
}

void CommandPage::OnTriggerReply(wxThreadEvent&)
{
    // One call shows whatever the store hands out, possibly several replies, so the events queued
    // for the others may find nothing left to do.
    ForceUpdateCommandResult();
    if (!triggerStore.IsFull())
        return;
    // Switched off here, not on the listener thread that delivered the
    // reply.
    if (triggerCommandOn)
        EnableTriggerCommand(false);
    if (triggerStore.TakeLimitNotice())
        ShowCaution(&m_frame, Tr("SETTINGS_COMMAND_TMS_LINE_100"));
}

void CommandPage::ForceUpdateCommandResult()
{
    // During a run the replies stay in the store. Added now, they would land between the commands'
    // entries, and entry numbers would no longer match the lines sent.
    if (CommandPage::_commandFlag || commandReturnText == nullptr)
        return;
    const std::vector<std::string> replies = triggerStore.TakeFitting();
    if (replies.empty())
        return;
    for (const std::string& reply : replies)
        AppendCommandEntry(wxString::FromUTF8(reply.c_str()));
    UpdateCommandReturnLineNumbers();
    commandReturnText->Refresh();
}

// ---- the reply area ----

void CommandPage::OnCommandReturnText_UpdateUI(wxStyledTextEvent& event)
{
    ForceUpdateCommandResult();
    // Put off until the current event is done, so the number column is not rewritten while the
    // editor is still reporting its change. The call belongs to the page and is dropped if the
    // page is destroyed first.
    CallAfter(&CommandPage::UpdateCommandReturnLineNumbers);
    event.Skip();
}

void CommandPage::OnCommandReturnText_Painted(wxStyledTextEvent& event)
{
    UpdateCommandReturnLineNumbers();
    event.Skip();
}

void CommandPage::OnCommandReturnText_Idle(wxIdleEvent& event)
{
    UpdateCommandReturnLineNumbers();
    event.Skip();
}

wxString CommandPage::GetLeadingWhitespace(int number)
{
    // Two blanks stand in for each digit missing from three: 7 gets four blanks, 42 gets two, and
    // 100 or more gets none.
    if (number < 10)
        return "    ";
    if (number < 100)
        return "  ";
    return wxString();
}

int CommandPage::GetNumberOfLines(const wxString& text)
{
    int lines = 1;
    for (size_t i = 0; i < text.length(); ++i) {
        // "\r\n" is one break, a lone "\r" or "\n" is one as well: "A\r\nB\rC" takes 3 lines. The
        // editor splits its text the same way, and the count must agree with it, or the numbers of
        // later entries slide to wrong lines.
        if (text[i] == '\r') {
            ++lines;
            if (i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            ++lines;
        }
    }
    return lines;
}

void CommandPage::UpdateCommandReturnLineNumbers()
{
    if (commandReturnText == nullptr)
        return;
    wxStyledTextCtrl* results = commandReturnText->GetStyledTextCtrl();
    // Each number on the row where its entry's first line is shown: the
    // display's own mapping, which stays right while the area still rewraps.
    wxString column;
    // documentLine is the editor's line on which the current entry starts; row is the display row
    // the column has reached. They drift apart as soon as a line wraps.
    int documentLine = 0;
    int row = 0;
    const int lineCount = results->GetLineCount();
    int lastEntryRows = 0;
    for (size_t k = 0; k < commandReplies.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        // The larger value is taken so that target - row cannot be negative, as a negative repeat
        // count would turn into a huge one. If entry 1 wraps over 3 rows, entry 2 starts on row 3
        // and the column becomes "    1\r\r\r    2".
        const int target = documentLine < lineCount ? std::max(row, results->VisibleFromDocLine(documentLine)) : row;
        column += wxString(target - row, '\r');
        row = target;
        column += GetLeadingWhitespace(number) + wxString::Format("%d", number);
        const int lines = GetNumberOfLines(commandReplies[k]);
        lastEntryRows = 0;
        for (int l = 0; l < lines; ++l) {
            // A line the editor does not have counts as one row, and no line counts as less than
            // one.
            const int rows = documentLine + l < lineCount ? results->WrapCount(documentLine + l) : 1;
            lastEntryRows += rows > 0 ? rows : 1;
        }
        documentLine += lines;
    }
    // The last entry's rows close the column, as every entry's did.
    const int end =
        documentLine < lineCount ? std::max(row, results->VisibleFromDocLine(documentLine)) : row + lastEntryRows;
    column += wxString(end - row, '\r');
    const int firstVisible = results->GetFirstVisibleLine();
    // The column starts at the first row in view. With 3 rows scrolled away, the text after the
    // third "\r" is shown, here "    2\r". If the column has fewer breaks than rows scrolled away,
    // nothing is shown.
    size_t from = firstVisible == 0 ? 0 : column.length();
    int count = 0;
    for (size_t i = 0; i < column.length() && firstVisible > 0; ++i)
        if (column[i] == '\r' && ++count == firstVisible) {
            from = i + 1;
            break;
        }
    wxCustomStyledTextCtrl* numbers = commandReturnText->GetCustomStyledTextCtrlLine();
    const wxString shown = column.Mid(from);
    // This runs on each paint and idle event, so the text is set only when it differs; setting it
    // each time would keep causing new paints.
    if (numbers->GetValue() != shown)
        numbers->SetValue(shown);
}

wxString CommandPage::GetCommandLineNumbers() const
{
    return commandReturnText->GetCustomStyledTextCtrlLine()->GetValue();
}

void CommandPage::CommandTextSendSetEnable(bool enable)
{
    const wxColour& colour = enable ? CustomColor::White : CustomColor::CustomGray2;
    commandInputText->StyleSetForeground(kStyleDefault, colour);
    commandInputText->StyleSetForeground(kStyleLineNumber, colour);
    commandInputText->Enable(enable);
}

void CommandPage::CommandTextReturnSetEnable(bool enable)
{
    const wxColour& colour = enable ? CustomColor::White : CustomColor::CustomGray2;
    commandReturnText->StyleSetForeground(kStyleLineNumber, colour);
    commandReturnText->GetCustomStyledTextCtrlLine()->StyleSetForeground(kStyleLineNumber, colour);
    commandReturnText->Enable(enable);
}

void CommandPage::ButtonStatus(bool enable)
{
    if (CommandPage::_commandFlag)
        return;
    CommandTextSendSetEnable(enable);
    CommandTextReturnSetEnable(enable);
    commandSendButton->SetEnabled(enable);
    commandClearButton->SetEnabled(enable);
}

// ---- keys and menus ----

void CommandPage::OnCommandInputKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    wxStyledTextCtrl* input = commandInputText->GetStyledTextCtrl();
    const int lines = input->GetLineCount();
    // Leaving without Skip swallows the key, so Enter adds no line once the limit is reached.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && lines >= kMaxCommandLines)
        return;
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'V' || key == 'v')) {
        wxString pasted;
        if (!wxTheClipboard->Open())
            return;
        wxTextDataObject data;
        const bool hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
        if (hasText && wxTheClipboard->GetData(data))
            pasted = data.GetText();
        // Closed before the event goes on, because the editor opens the clipboard itself to paste.
        wxTheClipboard->Close();
        const int selected = static_cast<int>(input->GetSelectedText().Freq('\n'));
        // Breaks in the selection are taken off since the paste replaces it. With 98 lines, 1
        // break selected and 3 pasted, 98 - 1 + 3 = 100 still fits; with 4 pasted it is 101 and
        // nothing is pasted.
        if (lines - selected + static_cast<int>(pasted.Freq('\n')) > kMaxCommandLines)
            return;
    }
    event.Skip();
}

void CommandPage::PopUpCommandMenu(wxCustomStyledTextCtrl* field, int menuId)
{
    if (CommandPage::_commandFlag)
        return;
    field->GetStyledTextCtrl()->SetFocus();
    // Set before the menu opens, as OnContextMenu_Click reads it to find the field the choice is
    // meant for.
    shownCommandMenu = menuId;
    wxMenu* menu = menuId == kCommandInputMenuId ? commandInputMenu : commandReturnMenu;
    Seams::PopupMenu(field->GetStyledTextCtrl(), *menu);
}

void CommandPage::OnCommandInputText_RightClick(wxContextMenuEvent&)
{
    PopUpCommandMenu(commandInputText, kCommandInputMenuId);
}

void CommandPage::OnCommandReturnText_RightClick(wxContextMenuEvent&)
{
    PopUpCommandMenu(commandReturnText, kCommandReturnMenuId);
}

void CommandPage::OnCommandReturnText_RightClickMouse(wxMouseEvent&)
{
    PopUpCommandMenu(commandReturnText, kCommandReturnMenuId);
}

void CommandPage::OnContextMenu_Click(wxCommandEvent& event)
{
    wxCustomStyledTextCtrl* field = shownCommandMenu == kCommandInputMenuId ? commandInputText : commandReturnText;
    switch (event.GetId()) {
        case kInputCopyId:
        case kReturnCopyId:
            toClip(field);
            break;
        case kInputSelectAllId:
        case kReturnSelectAllId:
            field->GetStyledTextCtrl()->SelectAll();
            break;
        default:
            event.Skip();
            break;
    }
}

void CommandPage::toClip(wxCustomStyledTextCtrl* field)
{
    if (field == nullptr || field->GetValue().empty())
        return;
    wxString text = field->GetStyledTextCtrl()->GetSelectedText();
    // Without a selection the whole text is copied. An empty field has returned above and leaves
    // the clipboard as it was.
    if (text.empty())
        text = field->GetValue();
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

}  // namespace Chroma
