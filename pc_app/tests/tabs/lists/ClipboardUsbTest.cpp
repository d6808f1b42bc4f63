// The copy of the data grids to the clipboard: the cell and row forms of a
// selection, the stored values behind the cells, the title lines of every
// grid, the silent and the reported empty grid, a picture on the
// clipboard, a copy of a full colour list, and rows measured against the
// simulated instrument; the clipboard is read back in the same process.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "BoxOverWindow.h"
#include "MainLoopKit.h"
#include "MainWindowKit.h"
#include "SingleKit.h"
#include "ZeroCalKit.h"
#include "core/Formatter.h"
#include "core/MeasureData.h"
#include "core/Settings.h"
#include "export/ColourColumns.h"
#include "export/DataManager.h"
#include "export/FmaColumns.h"
#include "export/JeitaColumns.h"
#include "export/VrrColumns.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "support/BoxKit.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WindowKit.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"

namespace {

// Initialised at namespace scope, so the environment is installed before a test body runs.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_list_clipboard_usb_test");

using Chroma::DataManager;
using Chroma::FormMain;

wxString Tr(const char* key) { return wxGetTranslation(key); }

// A failure comes back as a text in parentheses instead of an assertion, so the caller's
// comparison fails and prints why nothing was read.
wxString ClipboardText()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "(clipboard not open)";
    // The result is kept so that the clipboard is closed on both outcomes; left open, it would
    // block the next Open.
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return got ? data.GetText() : wxString("(no text)");
}

// The assertion leaves only this helper, not the test that called it, and needs the helper to
// return void.
void PutOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

// X and Y are derived from x and y: Colour(0.3, 0.31) stores about 30 and 31. Z and Lv carry more
// digits than a rounded display text would keep, so a copy of shown texts would differ from a copy
// of stored values. The date is fixed to keep runs repeatable.
MX_SDK::ColorMeasureData Colour(double x, double y, double tcp = 6500)
{
    MX_SDK::ColorMeasureData record;
    record.setX(x * 100);
    record.setY(y * 100);
    record.setZ(30.123456789012);
    record.setsX(x);
    record.setsY(y);
    record.setLvCdm(123.456789012345);
    record.setT(tcp);
    record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
    return record;
}

// Each test starts with an empty window and the text "before" on the clipboard, so a copy that
// must not happen can be recognised by that text still being there. The English catalog is a
// member and therefore in place before SetUp builds the window.
class Clipboard : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Settings::DateFormat = "%Y/%m/%d";
        Build();
        ShowAt(wxSize(1280, 730));
        PutOnClipboard("before");
    }
    // Both values are static and outlive the window; a test that changes them would otherwise
    // alter the numbers and titles of the tests after it.
    void TearDown() override
    {
        Settings::LocalizedDecimalMark = ".";
        MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
        WindowFixture::TearDown();
    }
    Chroma::MeasurementSession& Session() { return m_window->session(); }
    wxCustomGrid* ColourGrid() { return m_window->colourTab().colorDataGrid; }
    // The record goes into the session's list and into the grid, so that a grid row and the list
    // entry of the same index belong together. Raw relies on this.
    void HoldColour(const MX_SDK::ColorMeasureData& record)
    {
        Session().MeasList.Append(record);
        m_window->colourTab().Add_DataGrid_Color(record, true);
    }
    // Gives the expected text from the session's list, not from the grid's cells, through the same
    // function the list's raw values are defined by.
    wxString Raw(int row, int col)
    {
        std::vector<MX_SDK::ColorMeasureData> list = Session().MeasList.Copy();
        return DataManager::GetRawDataValue(list, row, col);
    }
    // A block of one cell, added to what is already selected. Calls accumulate, so a test that
    // wants a single cell must clear the selection first.
    void Select(wxCustomGrid* grid, int row, int col) { grid->SelectBlock(row, col, row, col, true); }
    // A click on the row's label, as the grid handlers record it.
    void SelectByLabel(wxCustomGrid* grid, int row)
    {
        // Selecting from code does not set the two flags a click would leave, so they are set by
        // hand: the grid's flag puts row numbers into the copy, the window's flag chooses the row
        // form. The copy clears the window's flag, so it has to be set again before another copy
        // in the row form.
        grid->SelectRow(row, true);
        grid->setCornerUpperLeftPressed(true);
        m_window->rowSelectedByLabel = true;
    }
    wxString Copy()
    {
        // With true as first argument an empty grid is passed over silently; with false it is
        // reported in a box.
        m_window->DataGridView_Clipboard(true, false);
        return ClipboardText();
    }
    wxString Titles()
    {
        m_window->DataGridView_Clipboard(false, true);
        return ClipboardText();
    }

private:
    // The window is built in the texts a user reads (screenshots).
    TestSupport::EnglishCatalog m_english;
};

// Puts tabs between the fields and none at the end; empty fields keep their place, so "a", "" and
// "b" give a, two tabs, b.
wxString Join(const std::vector<wxString>& fields)
{
    wxString line;
    for (size_t i = 0; i < fields.size(); ++i)
        line << (i == 0 ? "" : "\t") << fields[i];
    return line;
}

// ---- Selections -------------------------------------------------------------------

TEST_F(Clipboard, TheCellFormGivesOneLinePerRowWithSelectedCells)
{
    // The three records differ in x and y (0.30, 0.31 and 0.32 for x), so a value taken from the
    // wrong row is noticed.
    for (int i = 0; i < 3; ++i)
        HoldColour(Colour(0.3 + 0.01 * i, 0.31 + 0.01 * i));
    Select(ColourGrid(), 0, 0);
    Select(ColourGrid(), 0, 1);
    Select(ColourGrid(), 2, 5);
    // Row 1 has no selected cell and gives no line at all, and row 2 gives just its one value
    // without tabs for the columns before it.
    EXPECT_EQ(Copy(), Raw(0, 0) + "\t" + Raw(0, 1) + "\n" + Raw(2, 5));

    // After a click on a label every line begins with its row number.
    ColourGrid()->setCornerUpperLeftPressed(true);
    // The second number is 3, the row's place in the grid, not 2 as a running count of copied
    // lines would give. The selection is still the one made above, since copying leaves it alone.
    EXPECT_EQ(Copy(), "1\t" + Raw(0, 0) + "\t" + Raw(0, 1) + "\n3\t" + Raw(2, 5));
}

TEST_F(Clipboard, TheRowFormGivesEveryColumnAndEmptyFieldsForUnselectedCells)
{
    for (int i = 0; i < 2; ++i)
        HoldColour(Colour(0.3 + 0.01 * i, 0.31));
    const int columns = ColourGrid()->GetNumberCols();
    ASSERT_EQ(columns, 21);
    SelectByLabel(ColourGrid(), 0);
    Select(ColourGrid(), 1, 1);
    // The second row starts as 21 empty fields of which one is filled below; joined, that is one
    // tab, the value, and 19 more tabs.
    std::vector<wxString> first, second(static_cast<size_t>(columns));
    for (int col = 0; col < columns; ++col)
        first.push_back(Raw(0, col));
    second[1] = Raw(1, 1);
    // Numbered: the row number only before a selected column 0.
    EXPECT_EQ(Copy(), "1\t" + Join(first) + "\n" + Join(second));
    // The copy uses the flag up: the next one would take the cell form unless the flag is set
    // again, as is done below.
    EXPECT_FALSE(m_window->rowSelectedByLabel);

    // With this flag off and the row form still chosen, the same two lines are expected without
    // the leading number, which shows that the two flags act independently.
    ColourGrid()->setCornerUpperLeftPressed(false);
    m_window->rowSelectedByLabel = true;
    EXPECT_EQ(Copy(), Join(first) + "\n" + Join(second));
}

TEST_F(Clipboard, TheStoredValuesNotTheShownTexts)
{
    MX_SDK::ColorMeasureData low = Colour(0.3, 0.31, 1500);
    low.setComment("say \"hi\"\there");
    HoldColour(low);
    Settings::LocalizedDecimalMark = ",";
    struct Case {
        int col;
        wxString copied;
    };
    // The expected texts are written out rather than taken from Raw, so this test also checks the
    // raw values themselves. Columns 2 and 5 hold the Z and Lv that Colour stores.
    const Case cases[] = {
        {8, "----"},              // a Tcp of 1500 K
        {20, "say \"hi\" here"},  // quotes as typed, the tab a space
        {5, "123.456789012345"},  // "." whatever the decimal mark
        {2, "30.123456789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Select adds to the selection; without clearing, the second case would copy columns 8 and
        // 20 together.
        ColourGrid()->ClearSelection();
        Select(ColourGrid(), 0, c.col);
        EXPECT_EQ(Copy(), c.copied);
    }

    // A JEITA cell shown "----" copies "----" though the list holds a value.
    MX_SDK::JEITA_MeasureData jeita;
    jeita.setJEITA(-30.25);
    Session().JEITAList.Append(jeita);
    m_window->jeitaTab().Add_DataGrid_JEITA(jeita, true);
    // The copy works on the grid of the selected tab, so the tab has to be changed before the
    // JEITA cell can be copied.
    MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
    wxCustomGrid* grid = m_window->jeitaTab().jeitaDataGrid;
    Select(grid, 0, 0);
    std::vector<MX_SDK::JEITA_MeasureData> jeitaList = Session().JEITAList.Copy();
    EXPECT_EQ(Copy(), DataManager::GetRawDataValue(jeitaList, 0, 0));
    // Only the cell's text is changed; the list still holds -30.25. The same selection therefore
    // gives the stored value before this line and the dashes after it.
    grid->SetCellValue(0, 0, "----");
    EXPECT_EQ(Copy(), "----");
}

// ---- Titles -----------------------------------------------------------------------------

TEST_F(Clipboard, TheTitleLinesOfEveryGridAlsoWithoutRows)
{
    // Builds the expected title line from the grid's own labels: the corner label if there is one,
    // then every column, with the unit after a space in unitColumn. A unitColumn of -1 matches no
    // column, so no unit is added.
    auto titles = [](wxCustomGrid* grid, int unitColumn, const wxString& unit) {
        std::vector<wxString> fields;
        if (!grid->GetCornerLabel().empty())
            fields.push_back(grid->GetCornerLabel());
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            fields.push_back(grid->GetColLabelValue(col) + (col == unitColumn ? " " + unit : wxString()));
        return Join(fields);
    };
    // Makes sure the colour grid takes the branch with a corner field; with an empty label the
    // helper would leave that field out.
    EXPECT_FALSE(ColourGrid()->GetCornerLabel().empty());
    MX_SDK::ColorMeasureData::mBrightnessUnit = 0;
    EXPECT_EQ(Titles(), titles(ColourGrid(), 5, Tr("COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL")));
    MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
    EXPECT_EQ(Titles(), titles(ColourGrid(), 5, Tr("COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD")));

    MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
    EXPECT_EQ(Titles(), titles(m_window->jeitaTab().jeitaDataGrid, -1, ""));
    MeasurementTest::SelectTab(m_window, Chroma::MainTabFMA);
    EXPECT_EQ(Titles(), titles(m_window->fmaTab().fmaDataGrid, -1, ""));

    // VRR: split at the first line feed; the second line under an empty
    // field.
    MeasurementTest::SelectTab(m_window, Chroma::MainTabVRR);
    wxCustomGrid* header = m_window->vrrTab().vrrHeaderGrid;
    ASSERT_GE(header->GetNumberRows(), 2);
    const int columns = header->GetNumberCols();
    ASSERT_GE(columns, 3);
    // Every upper cell gets its own text and every lower cell is emptied, so that the three kinds
    // of column can be told apart: a one-line title, a title with line feeds (column 1), and one
    // with a text of its own in the lower row (column 2).
    for (int col = 0; col < columns; ++col) {
        header->SetCellValue(0, col, wxString::Format("A%d", col));
        header->SetCellValue(1, col, wxString());
    }
    header->SetCellValue(0, 1, "Top\nBottom\nMore");
    header->SetCellValue(1, 2, "Own");
    wxString first = m_window->vrrTab().vrrCornerGrid->GetCellValue(0, 0) + "\t";
    wxString second = "\t";
    // With three columns the first line is the corner text, A0, Top and A2, each followed by a
    // tab; the second is two tabs, "Bottom", a line feed, "More", a tab and "Own". The later line
    // feed stays in the text, as only the first one splits.
    for (int col = 0; col < columns; ++col) {
        first << (col == 1 ? wxString("Top") : wxString::Format("A%d", col)) << "\t";
        second << (col == 1 ? wxString("Bottom\nMore") : col == 2 ? wxString("Own") : wxString()) << "\t";
    }
    // The second line ends without a tab, while the first keeps the one after its last field.
    second.RemoveLast();
    EXPECT_EQ(Titles(), first + "\n" + second);
}

// ---- One title per column --------------------------------------------------------------

// The first line of a list file, its cells unquoted.
std::vector<wxString> FileTitles(const std::function<bool(wxFile*)>& save)
{
    const wxString path = wxFileName::CreateTempFileName("column-titles");
    {
        // The inner scope closes the file before it is opened again for reading. The check is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        wxFile file(path, wxFile::write);
        EXPECT_TRUE(save(&file));
    }
    wxFile file(path);
    wxString text;
    EXPECT_TRUE(file.ReadAll(&text, wxConvUTF8));
    file.Close();
    // Removed only after closing, since Windows refuses to delete a file that is open.
    wxRemoveFile(path);
    // The byte-order mark.
    if (!text.empty() && text[0] == wxUniChar(0xFEFF))
        text.erase(0, 1);
    const wxString line = text.BeforeFirst('\n');
    const wxString separator = Chroma::Formatter::getLocalizedCsvSeparator();
    std::vector<wxString> cells;
    wxString cell;
    bool quoted = false;
    for (size_t i = 0; i < line.length(); ++i) {
        const wxUniChar c = line[i];
        if (c == '"') {
            // Inside quotes a doubled quote stands for one quote character and the second is
            // skipped; any other quote opens or closes the quoted part. So "a ""b""" is read as a
            // "b".
            if (quoted && i + 1 < line.length() && line[i + 1] == '"') {
                cell << '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && line.Mid(i).StartsWith(separator)) {
            // A separator counts only outside quotes. The index moves on by its length less one
            // because the loop adds the last step itself.
            cells.push_back(cell);
            cell.clear();
            i += separator.length() - 1;
        } else {
            cell << c;
        }
    }
    // No separator follows the last cell, so it is added here, even if empty.
    cells.push_back(cell);
    return cells;
}

std::vector<wxString> Split(const wxString& line)
{
    std::vector<wxString> fields;
    // The null escape character turns off wxSplit's handling of backslashes, so that a backslash
    // in a title is kept as it is.
    for (const wxString& field : wxSplit(line, '\t', '\0'))
        fields.push_back(field);
    return fields;
}

// The grid's labels, the clipboard's title line and the list file's header
// of the colour and FMA lists in each catalog: each column's title is its
// table entry's, the unit of luminance added where the entry asks for it.
class ColumnTitles : public MainWindowTest::WindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // The catalog must be loaded before the window is built, because the labels take their
        // texts then. TearDown goes the other way round and drops it after the window.
        m_catalog = std::make_unique<TestSupport::ProgramCatalog>(GetParam());
        WindowFixture::SetUp();
        Build();
        ShowAt(wxSize(1280, 730));
    }
    void TearDown() override
    {
        MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
        WindowFixture::TearDown();
        m_catalog.reset();
    }
    wxString Titles()
    {
        m_window->DataGridView_Clipboard(false, true);
        return ClipboardText();
    }
    template <class Table>
    void ExpectOneTitlePerColumn(wxCustomGrid* grid, const Table& table, const std::vector<wxString>& file)
    {
        // The size checks are ASSERTs because the loop below indexes all three by column. The
        // copied line and the file have one field more than the table, the row number's title,
        // hence col + 1.
        ASSERT_EQ(grid->GetNumberCols(), static_cast<int>(table.size()));
        const std::vector<wxString> copied = Split(Titles());
        ASSERT_EQ(copied.size(), table.size() + 1);
        ASSERT_EQ(file.size(), table.size() + 1);
        EXPECT_EQ(copied.front(), Tr("TABLE_NUM_COL"));
        EXPECT_EQ(file.front(), copied.front());
        for (size_t col = 0; col < table.size(); ++col) {
            const wxString label = grid->GetColLabelValue(static_cast<int>(col));
            EXPECT_EQ(label, Tr(table[col].titleKey)) << "column " << col;
            // The grid's label is the bare title; the clipboard adds the unit, and the file must
            // then match the clipboard, unit included.
            EXPECT_EQ(copied[col + 1], label + Chroma::ListColumnUnit(table[col].unitInTitle)) << "column " << col;
            EXPECT_EQ(file[col + 1], copied[col + 1]) << "column " << col;
        }
    }

private:
    std::unique_ptr<TestSupport::ProgramCatalog> m_catalog;
};

TEST_P(ColumnTitles, TheColourListsTitlesComeFromItsColumnTable)
{
    ASSERT_TRUE(TestSupport::ProgramCatalogLoaded());
    for (const int unit : {0, 1}) {
        MX_SDK::ColorMeasureData::mBrightnessUnit = unit;
        // Saving an empty list leaves a file with just the titles. It is written inside the loop,
        // after the unit is set, so that file and clipboard are compared in the same unit.
        const std::vector<wxString> file =
            FileTitles([](wxFile* out) { return DataManager::CsvSave(std::vector<MX_SDK::ColorMeasureData>(), out); });
        ExpectOneTitlePerColumn(m_window->colourTab().colorDataGrid, Chroma::ColourColumns::All(), file);
    }
}

TEST_P(ColumnTitles, TheFmaListsTitlesComeFromItsColumnTable)
{
    ASSERT_TRUE(TestSupport::ProgramCatalogLoaded());
    MeasurementTest::SelectTab(m_window, Chroma::MainTabFMA);
    const std::vector<wxString> file =
        FileTitles([](wxFile* out) { return DataManager::CsvSave(std::vector<MX_SDK::FMA_MeasureData>(), out); });
    ExpectOneTitlePerColumn(m_window->fmaTab().fmaDataGrid, Chroma::FmaColumns::All(), file);
}

// The VRR list has no file of its columns: its header's two rows and the
// clipboard's two title lines.
TEST_P(ColumnTitles, TheVrrListsTitlesComeFromItsColumnTable)
{
    ASSERT_TRUE(TestSupport::ProgramCatalogLoaded());
    MeasurementTest::SelectTab(m_window, Chroma::MainTabVRR);
    wxCustomGrid* header = m_window->vrrTab().vrrHeaderGrid;
    const auto& columns = Chroma::VrrColumns::All();
    ASSERT_EQ(header->GetNumberCols(), static_cast<int>(columns.size()));
    ASSERT_EQ(header->GetNumberRows(), 2);
    // The second line begins with an empty field, the place under the corner's text.
    std::vector<wxString> first{m_window->vrrTab().vrrCornerGrid->GetCellValue(0, 0)}, second{wxString()};
    for (int col = 0; col < header->GetNumberCols(); ++col) {
        const wxString title = Tr(columns[static_cast<size_t>(col)].titleKey);
        const Chroma::VrrColumns::Group* group = Chroma::VrrColumns::GroupOf(col);
        // A column outside a group has its title in the header's upper row. A title without a line
        // feed goes wholly to the first line and leaves its field in the second empty.
        if (group == nullptr) {
            EXPECT_EQ(header->GetCellValue(0, col), title) << "column " << col;
            // A title of two lines is copied on the two lines.
            first.push_back(title.BeforeFirst('\n'));
            second.push_back(title.AfterFirst('\n'));
            continue;
        }
        EXPECT_EQ(header->GetCellValue(1, col), title) << "column " << col;
        // A group's title appears over its first column only; the group's other columns get an
        // empty field, which keeps the two lines aligned. Some group titles are looked up in the
        // catalog, others are used as they stand.
        first.push_back(col == group->first ? (group->translated ? Tr(group->title) : wxString(group->title))
                                            : wxString());
        second.push_back(title);
    }
    // The first line ends with its separator.
    EXPECT_EQ(Titles(), Join(first) + "\t\n" + Join(second));
}

// The JEITA/VESA grid in the frequency-resolution layout of the window's
// frequencies: its labels, the clipboard's title line and the list file's
// header.
void ExpectJeitaTitlesAgree(FormMain* window)
{
    MeasurementTest::SelectTab(window, Chroma::MainTabJEITA);
    // The layout is refreshed first and the frequencies are read afterwards, so the expected
    // titles describe the columns the grid has now.
    window->jeitaTab().UpdateJEITADataList(0);
    const std::vector<double> freqs = window->jeitaSpectrumFrequencies;
    wxCustomGrid* grid = window->jeitaTab().jeitaDataGrid;
    const auto& tail = Chroma::JeitaColumns::Tail();
    // One value column, one column per frequency, then the fixed tail; with no frequencies that is
    // the tail's size plus one. The row number is the grid's corner label and is not counted here.
    ASSERT_EQ(grid->GetNumberCols(), static_cast<int>(1 + freqs.size() + tail.size()));
    std::vector<wxString> expected{Tr("TABLE_NUM_COL"), Tr(Chroma::JeitaColumns::kValueKey)};
    for (const double f : freqs)
        expected.push_back(Chroma::JeitaColumns::FrequencyTitle(f));
    for (const auto& column : tail)
        expected.push_back(Tr(column.titleKey));
    std::vector<wxString> labels{grid->GetCornerLabel()};
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        labels.push_back(grid->GetColLabelValue(col));
    EXPECT_EQ(labels, expected);
    window->DataGridView_Clipboard(false, true);
    EXPECT_EQ(Split(ClipboardText()), expected);
    EXPECT_EQ(FileTitles([&freqs](wxFile* out) {
                  return DataManager::CsvSave(std::vector<MX_SDK::JEITA_MeasureData>(), freqs, 0, 1, out);
              }),
              expected);
}

// Without an instrument the layout has no frequency columns.
TEST_P(ColumnTitles, TheJeitaListsTitlesComeFromItsColumnTable)
{
    ASSERT_TRUE(TestSupport::ProgramCatalogLoaded());
    ExpectJeitaTitlesAgree(m_window);
}

// Each TEST_P above runs once per language.
INSTANTIATE_TEST_SUITE_P(Catalogs, ColumnTitles, ::testing::Values("en", "ja"));

// ---- Nothing to copy ----------------------------------------------------------------------

TEST_F(Clipboard, AnEmptyGridOrNoSelectionLeavesTheClipboard)
{
    {
        // Collects the boxes that would be shown, so that the silent case can be checked by an
        // empty record. The block ends its life before the next collector is made.
        TestSupport::AnsweredBoxes none;
        EXPECT_EQ(Copy(), "before");
        EXPECT_TRUE(none.shown.empty());
    }
    {
        TestSupport::AnsweredBoxes boxes({4});
        m_window->DataGridView_Clipboard(false, false);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_NO_DATA"));
        EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_APP"));
        EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{Tr("MSG_CONF_OK")});
        EXPECT_EQ(ClipboardText(), "before");
    }
    // Now there is a row but no selection: even the reporting form shows no box, so the message
    // depends on the grid being empty and not on the selection.
    HoldColour(Colour(0.3, 0.31));
    ColourGrid()->ClearSelection();
    TestSupport::AnsweredBoxes none;
    m_window->DataGridView_Clipboard(false, false);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_TRUE(none.shown.empty());
}

TEST_F(Clipboard, TheNoDataBoxOverAnEmptyColourGrid)
{
    // Here the real box runs modally and is ended with 4, the same answer as the collected box
    // above gets.
    EXPECT_TRUE(ListsKit::PhotographBoxOver(m_window, "clipboard_no_data", 4,
                                            [&] { m_window->DataGridView_Clipboard(false, false); }));
    EXPECT_EQ(ClipboardText(), "before");
}

// ---- Pictures and size ----------------------------------------------------------------------

TEST_F(Clipboard, ABitmapIsReadBackPixelForPixel)
{
    // Width and height differ, and each channel follows its own rule, so swapped axes or channels
    // are noticed. The largest values are 160, 180 and 120, which fit into a byte.
    wxImage image(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(40 * x), static_cast<unsigned char>(60 * y),
                         static_cast<unsigned char>(x * y * 10));
    wxBitmap bitmap(image);
    m_window->SetClipboardBitmapData(bitmap);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    const wxImage back = data.GetBitmap().ConvertToImage();
    // Must hold before the loop, which reads the returned image at the coordinates of the
    // original.
    ASSERT_EQ(back.GetSize(), image.GetSize());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(back.GetRed(x, y), image.GetRed(x, y)) << x << "," << y;
            EXPECT_EQ(back.GetGreen(x, y), image.GetGreen(x, y)) << x << "," << y;
            EXPECT_EQ(back.GetBlue(x, y), image.GetBlue(x, y)) << x << "," << y;
        }
}

TEST_F(Clipboard, AFullColourListOf40000RowsIsCopiedWhole)
{
    constexpr int kRows = 40000;
    // The list is filled in one update and the grid gets blank rows: the copy takes its values
    // from the list, so the cells need no text.
    Session().MeasList.Update([&](auto& colours) { colours.assign(kRows, Colour(0.3, 0.31)); });
    ColourGrid()->AppendRows(kRows);
    ColourGrid()->SelectAll();
    const auto start = std::chrono::steady_clock::now();
    m_window->DataGridView_Clipboard(true, false);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The time is recorded and printed but not checked, so a slow machine does not fail the test.
    RecordProperty("copy_ms", std::to_string(took));
    std::printf("copy of %d rows x 21 columns: %lld ms\n", kRows, static_cast<long long>(took));
    const wxString text = ClipboardText();
    // Line feeds stand between rows and not after the last, so 40000 rows have 39999 of them.
    EXPECT_EQ(text.Freq('\n'), kRows - 1);
    EXPECT_FALSE(text.EndsWith("\n"));
    EXPECT_TRUE(text.StartsWith(Raw(0, 0) + "\t" + Raw(0, 1)));
}

// ---- Against the simulated instrument ------------------------------------------------------

class ClipboardUsb : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        SimWindowTest::SetUp();
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(MEASUREMENT_LOCALE_DIR));
    }
    void TearDown() override
    {
        SimWindowTest::TearDown();
        // Removes the global translations object that the English texts were installed in, once
        // the window that used them has been torn down.
        wxTranslations::Set(nullptr);
    }
};

TEST_F(ClipboardUsb, TheJeitaListsFrequencyTitlesComeFromItsColumnTable)
{
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        // An ASSERT that fails inside Open returns from Open only; this check stops the lambda
        // before it uses a window that was not opened properly.
        ASSERT_FALSE(HasFatalFailure());
        ExpectJeitaTitlesAgree(m_window);
        // Without this the test would also pass with no frequency columns, the layout already
        // covered without an instrument.
        EXPECT_FALSE(m_window->jeitaSpectrumFrequencies.empty()) << m_sim->Log().Dump();
    });
}

TEST_F(ClipboardUsb, MeasuredRowsSelectedByTheirLabelsAreCopiedWhole)
{
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        ASSERT_FALSE(HasFatalFailure());
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
        wxCustomGrid* grid = m_window->colourTab().colorDataGrid;
        ASSERT_EQ(grid->GetNumberRows(), 3);
        // The first call replaces whatever is selected and the second adds to it, which leaves the
        // middle row out of the copy.
        grid->SelectRow(0, false);
        grid->SelectRow(2, true);
        // Only the window's flag is set, so the lines have every column but no row number in
        // front.
        m_window->rowSelectedByLabel = true;
        m_window->Raise();
        // Focused, the grid shows its selection in the selection colour.
        grid->SetFocus();
        // Lets the focus and selection changes be painted before the picture is taken.
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "clipboard_rows_selected"));
        m_window->DataGridView_Clipboard(true, false);
        std::vector<wxString> lines;
        std::vector<MX_SDK::ColorMeasureData> list = m_window->session().MeasList.Copy();
        // The expected lines come from the session's list in grid order, and the skipped row must
        // leave no blank line between them.
        for (int row : {0, 2}) {
            std::vector<wxString> fields;
            for (int col = 0; col < grid->GetNumberCols(); ++col)
                fields.push_back(DataManager::GetRawDataValue(list, row, col));
            lines.push_back(Join(fields));
        }
        EXPECT_EQ(ClipboardText(), lines[0] + "\n" + lines[1]);
    });
}

}  // namespace
