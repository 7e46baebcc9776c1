#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class DataGrid;
class DataSource;
}

namespace shell {

// "Links Setup": the links table edited in place, with New and Delete, the choice that removes
// the links window's Disclaimer button, Help and OK. Modal. Edits, new links and deletions reach
// the data file at once; OK adds only the disclaimer choice (the whole option set is saved).
class frmSetupLinks : public QDialog {
    Q_OBJECT
public:
    explicit frmSetupLinks(QWidget* parent = nullptr);
    ~frmSetupLinks() override;

    platform::DataSource* datLinks;
    platform::DataGrid* grdLinksEdit;
    QLabel* pnlExplain;
    QCheckBox* chkLinkDisclaimer;
    QPushButton* cmdNewLink;
    QPushButton* cmdDeleteLink;
    QPushButton* cmdHelp;
    QPushButton* cmdOK;

public Q_SLOTS:
    void cmdNewLink_Click();
    void cmdDeleteLink_Click();
    void cmdHelp_Click();
    void cmdOK_Click();
    void done(int result) override;

private:
    void buildControls();
    void buildGrid();
    void connectGrid();
    void Form_Load();
    void Form_Unload();
    void reportLoadFailure(const QString& description);
    void grdLinksEdit_KeyDown(int keyCode);
    void grdLinksEdit_MouseDown(int button, double x);
    void grdLinksEdit_MouseMove(int button, double x, double y);
    void selectCellText();

    bool m_unloaded = false;
};

} // namespace shell
