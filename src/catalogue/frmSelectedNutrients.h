#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataCombo;
class DataSource;
} // namespace platform

namespace catalogue {

// "Trimlog Vexa Nutrient Selections": which nutrient fills each of the journal's ten nutrient
// columns, the column's short title and whether its daily totals are kept. The ten rows are
// bound to the live row of selected_nutrients (PersonID 1), which serves every profile; the
// edits are written when the window closes, however it closes, and the journal's ten slots are
// then read again from the stored row.
class frmSelectedNutrients : public QDialog {
    Q_OBJECT
public:
    static constexpr int Rows = 10;

    explicit frmSelectedNutrients(QWidget* parent = nullptr);

    platform::DataSource* datSelectedNutrients = nullptr;
    platform::DataSource* datNutrients = nullptr;
    // Row k of the window (Nutrient #k) is index k - 1.
    std::array<platform::DataCombo*, Rows> cboNutrient{};
    std::array<QLineEdit*, Rows> txtNutrient{};
    std::array<QCheckBox*, Rows> chkNutrient{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;

    void cboNutrient_Click(int index);
    void cmdOK_Click();
    void cmdHelp_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int HelpTopic = 36;

    void buildControls();
    void buildRow(int index, QGridLayout* grid, int gridRow);
    void bindSources();
    void readShortNames();

    QHash<int, QString> shortNames_; // NutShortDescription by NutrientID
    bool closed_ = false;
};

} // namespace catalogue
