#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace platform {
class DataGrid;
class DataSource;
class DropDown;
} // namespace platform

namespace profiles {

struct UnitCaptions;

// The handlers of a profile grid (grdPeople) over the people rows of its window's datPeople: the
// gender list, the cell checks, the inches limit, the birth-date button, the Delete key and the
// delete question. The administrator's grid has the log-on id and a password column; the
// password column is write-only: it shows a mask, opens empty, and what is typed is stored as a
// salted hash.
class ProfileGrid : public QObject {
    Q_OBJECT
public:
    enum class Kind { Options, Administrator };

    // moduleName names the window in error-log lines ("frmSetup", "frmCrewProfileAdmin").
    ProfileGrid(platform::DataGrid* grid, platform::DropDown* genders, QLineEdit* txtTempDate, Kind kind,
                const QString& moduleName, QObject* parent = nullptr);

    // Column indexes as the handlers address them.
    int goalColumn() const { return m_kind == Kind::Options ? 2 : 3; }
    int feetColumn() const { return goalColumn() + 1; }
    int inchesColumn() const { return goalColumn() + 2; }
    int birthDateColumn() const { return goalColumn() + 3; }
    int genderColumn() const { return goalColumn() + 4; }
    int passwordColumn() const { return m_kind == Kind::Administrator ? 8 : -1; }

    // The unit system's captions on the goal and height columns.
    void setUnitCaptions(const UnitCaptions& captions);
    // The Delete button: the current row when none is selected, then the grid's deletion (which
    // asks first). True when rows were deleted.
    bool deleteProfiles();
    // The administrator's grid: the current row's password replaced (stored as its hash; an empty
    // one removes it) and the row written at once. False when it could not be written.
    bool storePassword(const QString& password);

    // What the current row holds that is not stored, named as the main window names a weight:
    // "the goal 125 for Ann", "the name Ann Lee and the goal 125 for Ann"; "" when nothing is.
    QString pendingEntry() const;

    // The two gender rows.
    static void fillGenders(platform::DropDown& ddnGenders);

private:
    void createColumns();
    void rowColChange(int lastCol);
    void beforeUpdate();
    void btnClick();
    void keyDown(int keyCode);
    bool currentProfileSelected() const;
    void beforeDelete(bool& cancel, bool& prompt);

    platform::DataGrid* m_grid;
    platform::DropDown* m_genders;
    QLineEdit* m_txtTempDate;
    Kind m_kind;
    QString m_moduleName;
    bool m_passwordTyped = false;
};

} // namespace profiles
