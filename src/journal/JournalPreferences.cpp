#include "journal/JournalPreferences.h"

#include "core/Logs.h"
#include "core/NumberHelpers.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "core/UserSave.h"
#include "journal/JournalWindow.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/SettingsKeys.h"

#include <iterator>

namespace journal {
namespace {

constexpr double ListWidth = 615;
const int Choices[] = {1, 2, 3, 5, 10};

// The text of column 0 of the list's current row.
QString chosenText(platform::DataCombo& combo)
{
    platform::DataGrid& list = combo.list().list();
    return list.column(0).text();
}

} // namespace

double notesRowHeight(int lines) { return lines == 1 ? 239.811 : lines * 220.0; }

int notesLinesRow(int lines)
{
    for (int row = 0; row < int(std::size(Choices)); ++row) {
        if (Choices[row] == lines)
            return row;
    }
    return 0;
}

void FillNotesLinesCombo(JournalWindow& frm)
{
    platform::DataCombo* combo = frm.cboNotesLines;
    if (!combo)
        return;
    combo->columns().assign(
        {platform::GridColumnProps::make(QStringLiteral("Lines"), QString(), QString(), ListWidth)});
    combo->setListWidth(ListWidth);
    combo->removeAll();
    for (int lines : Choices)
        combo->addItem(QString::number(lines));
    combo->setBookmark(combo->list().list().addItemBookmark(notesLinesRow(core::options().NotesLines)));
}

void cboNotesLines_Click(JournalWindow& frm)
{
    if (!frm.cboNotesLines)
        return;
    const core::WholeNumber lines = core::textToInteger(chosenText(*frm.cboNotesLines));
    if (!lines.ok()) {
        core::LogError(QStringLiteral("frmDiaryFunctions"), QStringLiteral("cboNotesLines_Click"),
                       core::conversionErrorText(lines.error));
        return;
    }
    // A refusal of the settings file is told, and the list shows the choice the file holds.
    core::UserSave save({QStringLiteral("frmDiaryFunctions"), QStringLiteral("cboNotesLines_Click")});
    core::options().NotesLines = lines.value;
    if (!save.storeSettings([&lines] {
            core::SaveSettingString(platform::keys::ProgramKey, platform::keys::NotesLines, QString::number(lines.value));
        })) {
        platform::DataGrid& list = frm.cboNotesLines->list().list();
        frm.cboNotesLines->setBookmark(list.addItemBookmark(notesLinesRow(core::options().NotesLines)));
    }
}

void ApplyNotesLines(JournalWindow& frm)
{
    if (!frm.cboNotesLines)
        return;
    const QString chosen = chosenText(*frm.cboNotesLines);
    frm.cboNotesLines->setText(chosen);
    const core::WholeNumber lines = core::textToInteger(chosen);
    if (!frm.grdNotes)
        return;
    if (lines.ok())
        frm.grdNotes->setRowHeight(notesRowHeight(lines.value));
    frm.grdNotes->setFocus(Qt::OtherFocusReason);
    frm.grdNotes->setCol(0);
    frm.grdNotes->setCol(1);
    frm.grdNotes->refreshView();
}

} // namespace journal
