#include "profiles/ProfileGrid.h"

#include "core/GridLeave.h"
#include "core/InputRules.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/Modal.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfileIds.h"
#include "profiles/SetupRules.h"

#include <QLineEdit>

namespace profiles {
namespace {

using platform::GridColumnProps;

constexpr int KeyCodeDelete = 46;

GridColumnProps column(const char* name, const QString& caption, const char* field, double width)
{
    return GridColumnProps::make(QString::fromLatin1(name), caption, QString::fromLatin1(field), width);
}

// The word a pending value of the field is named by.
QString nounOf(const QString& field)
{
    static const struct {
        const char* field;
        const char* noun;
    } nouns[] = {{"PersonName", "name"},    {"UserID", "profile ID"},      {"Goal", "goal"},
                 {"HeightFeet", "height"},  {"HeightInches", "height"},    {"BirthDate", "birth date"},
                 {"GenderID", "gender"},    {"Password", "password"}};
    for (const auto& n : nouns) {
        if (field == QLatin1String(n.field))
            return QObject::tr(n.noun);
    }
    return field;
}

// The unit in a caption such as "Ht (ft.)": "ft.".
QString unitIn(const QString& caption)
{
    const qsizetype open = caption.indexOf(u'(');
    const qsizetype close = caption.indexOf(u')', open + 1);
    return open >= 0 && close > open ? caption.mid(open + 1, close - open - 1) : QString();
}

} // namespace

ProfileGrid::ProfileGrid(platform::DataGrid* grid, platform::DropDown* genders, QLineEdit* txtTempDate, Kind kind,
                         const QString& moduleName, QObject* parent)
    : QObject(parent), m_grid(grid), m_genders(genders), m_txtTempDate(txtTempDate), m_kind(kind),
      m_moduleName(moduleName)
{
    createColumns();
    m_genders->events().initColumnProps = [this] { fillGenders(*m_genders); };
    m_genders->initColumnProps();
    m_grid->setAllowDelete(true);
    platform::GridEvents& events = m_grid->events();
    events.rowColChange = [this](platform::DataGrid::Bookmark, int lastCol) { rowColChange(lastCol); };
    events.beforeColUpdate = [this](int col, const QVariant&, bool&) {
        if (col == passwordColumn())
            m_passwordTyped = true;
    };
    events.beforeUpdate = [this](bool&) { beforeUpdate(); };
    events.btnClick = [this] { btnClick(); };
    events.keyDown = [this](int& keyCode, int) { keyDown(keyCode); };
    events.beforeDelete = [this](bool& cancel, bool& prompt) { beforeDelete(cancel, prompt); };
    events.error = [this](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*m_grid, error, description);
    };
    core::storeRowOnLeavingGrid(m_grid);
}

void ProfileGrid::createColumns()
{
    QList<GridColumnProps> columns;
    GridColumnProps id = column("PersonID", {}, "PersonID", 600);
    id.visible = false;
    columns << id;
    if (m_kind == Kind::Options) {
        columns << column("PersonName", QStringLiteral("User Name/Profile Description"), "PersonName", 3000);
    } else {
        columns << column("PersonName", QStringLiteral("Profile Name"), "PersonName", 2400)
                << column("UserID", QStringLiteral("Profile ID"), "UserID", 1200);
    }
    columns << column("Goal", QStringLiteral("Goal"), "Goal", 1100)
            << column("HeightFeet", QStringLiteral("Ht (ft.)"), "HeightFeet", 800)
            << column("HeightInches", QStringLiteral("Ht (in.)"), "HeightInches", 800);
    GridColumnProps birth = column("BirthDate", QStringLiteral("Birth Date     "), "BirthDate", 1400);
    birth.style = GridColumnProps::Style::EditButton;
    columns << birth << column("GenderID", QStringLiteral("Gender"), "GenderID", 1000);
    if (m_kind == Kind::Administrator) {
        GridColumnProps password = column("Password", QStringLiteral("Password"), "Password", 1200);
        password.masked = true;
        columns << password;
    }
    m_grid->columns().assign(columns);
    m_grid->column(genderColumn()).setDropDown(m_genders);
}

void ProfileGrid::fillGenders(platform::DropDown& ddnGenders)
{
    ddnGenders.columns().assign({GridColumnProps::make(QStringLiteral("GenderID"), {}, {}, 600),
                                 GridColumnProps::make(QStringLiteral("Description"), {}, {}, 1000)});
    ddnGenders.removeAll();
    ddnGenders.addItem(QStringLiteral("1\tMale"));
    ddnGenders.addItem(QStringLiteral("2\tFemale"));
}

void ProfileGrid::setUnitCaptions(const UnitCaptions& captions)
{
    m_grid->column(goalColumn()).setCaption(captions.goal);
    m_grid->column(feetColumn()).setCaption(captions.feet);
    m_grid->column(inchesColumn()).setCaption(captions.inches);
}

// The column just left is checked in the current row; a bad entry becomes 0 without a word.
void ProfileGrid::rowColChange(int lastCol)
{
    std::optional<QString> replaced;
    const QString text = m_grid->column(lastCol).text();
    if (lastCol == goalColumn())
        replaced = checkedGoal(text);
    else if (lastCol == feetColumn() || lastCol == inchesColumn())
        replaced = checkedHeight(text);
    if (replaced && text != *replaced)
        m_grid->column(lastCol).setText(*replaced);
}

void ProfileGrid::beforeUpdate()
{
    const InchesCheck inches = limitedInches(m_grid->column(inchesColumn()).text(), core::options().UomID);
    if (!inches.error.isEmpty())
        core::LogError(m_moduleName, QStringLiteral("grdPeople_BeforeUpdate"), inches.error);
    else if (inches.text)
        m_grid->column(inchesColumn()).setText(*inches.text);
    if (m_passwordTyped) {
        // What was typed is never stored: its hash is, or nothing for an emptied password.
        m_passwordTyped = false;
        const QString typed = m_grid->column(passwordColumn()).value().toString();
        m_grid->column(passwordColumn()).setValue(typed.isEmpty() ? QString() : hashPassword(typed));
    }
}

void ProfileGrid::btnClick()
{
    if (m_grid->col() != birthDateColumn())
        return;
    m_txtTempDate->setText(m_grid->activeCell().text());
    core::ShowCalendar(m_txtTempDate);
    m_grid->activeCell().setText(m_txtTempDate->text());
}

// Delete inside a cell edits the text; it never deletes rows.
void ProfileGrid::keyDown(int keyCode)
{
    if (keyCode == KeyCodeDelete && m_grid->col() >= 0)
        m_grid->selBookmarks().removeAll();
}

// Whether one of the selected rows is the profile in use.
bool ProfileGrid::currentProfileSelected() const
{
    const double current = personIdValue(core::mainState().CurrentPersonID);
    for (platform::DataGrid::Bookmark row : m_grid->selBookmarks().items()) {
        if (m_grid->column(0).cellValue(row).toDouble() == current)
            return true;
    }
    return false;
}

void ProfileGrid::beforeDelete(bool& cancel, bool& prompt)
{
    prompt = false;
    // The profile in use must always exist.
    if (currentProfileSelected()) {
        platform::Modal::messageBox(
            tr("The profile you are using cannot be deleted. Switch to another profile first."),
            platform::Buttons::Ok, platform::Icon::Exclamation, tr("Delete Profile"));
        cancel = true;
        return;
    }
    const QString text = m_grid->selBookmarks().count() < 2
        ? tr("When you delete this profile from the list, all data and journal entries for this profile will also "
             "be deleted.  Are you sure you want to continue?")
        : tr("When you delete these profiles from the list, all data and journal entries for these profiles will "
             "also be deleted.  Are you sure you want to continue?");
    const platform::Answer answer = platform::Modal::messageBox(text, platform::Buttons::YesNo, platform::Icon::Question,
                                                                tr("Warning: Delete Profile?"));
    if (answer != platform::Answer::Yes)
        cancel = true;
}

bool ProfileGrid::deleteProfiles()
{
    if (m_grid->selBookmarks().count() == 0 && m_grid->bookmark() != 0)
        m_grid->selBookmarks().add(m_grid->bookmark());
    return m_grid->deleteSelected();
}

// Goes the way a typed password goes: hashed in BeforeUpdate.
bool ProfileGrid::storePassword(const QString& password)
{
    if (passwordColumn() < 0 || m_grid->bookmark() == 0)
        return false;
    m_grid->column(passwordColumn()).setValue(password.isEmpty() ? QVariant() : QVariant(password));
    return m_grid->update();
}

QString ProfileGrid::pendingEntry() const
{
    QStringList parts;
    for (int c = 0; c < m_grid->columns().count(); ++c) {
        if (!m_grid->isCellPending(c))
            continue;
        const platform::GridColumn& column = m_grid->column(c);
        if (c == passwordColumn()) {
            parts << tr("the new password"); // never shown
            continue;
        }
        QString text = column.text();
        if (c == feetColumn() || c == inchesColumn())
            text += u' ' + unitIn(column.caption());
        parts << tr("the %1 %2").arg(nounOf(column.dataField()), text.trimmed());
    }
    if (parts.isEmpty())
        return {};
    const QString last = parts.takeLast();
    const QString named = parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + tr(" and ") + last;
    platform::DataSource* source = m_grid->dataSource();
    const QString name = source ? source->recordset().field(QStringLiteral("PersonName")).toString() : QString();
    return name.isEmpty() ? named : tr("%1 for %2").arg(named, name);
}

} // namespace profiles
