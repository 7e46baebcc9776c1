#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace platform {
class DataGrid;
class DataSource;
} // namespace platform

namespace profiles {

// "Select a Profile": the multi-profile edition's profile list in Admin Mode, not modal. Lists the
// real profiles but the administrator by name (with "Sample Profiles" shown, the two samples
// too); OK or a double click loads the chosen one, Add/Edit opens the profile administrator.
class frmCrewSelectProfile : public QWidget {
    Q_OBJECT
public:
    explicit frmCrewSelectProfile(QWidget* parent = nullptr);

    // Shows the one window, a fresh load when none is open; an open one comes to the front.
    static frmCrewSelectProfile* showWindow(QWidget* owner);

    platform::DataSource* datPeople;
    platform::DataGrid* grdPeople;
    QCheckBox* chkShowSamples;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdEdit;

public Q_SLOTS:
    void chkShowSamples_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEdit_Click();

protected:
    void showEvent(QShowEvent* event) override;
    // A closed window is gone: the next showing is a fresh load, even before it is deleted.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void createColumns();
    void Form_Activate();
    void highlightCurrentRow();

    // Set by the first activation; the list follows the user's moves only after it.
    bool m_activated = false;
    // Whether the list has a chosen row: not when the loaded profile was not found at opening.
    bool m_rowChosen = false;
};

} // namespace profiles
