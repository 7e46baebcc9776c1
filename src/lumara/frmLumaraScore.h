#pragma once

#include <QDate>
#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class Recordset;
}

namespace lumara {

// "Dolora Inventory": ten statements about the day, each scored from 1 ("Not True") to 5 ("Very
// True"), stored in Inventory1 to Inventory10 of the current profile's row of the day. Making the
// window reads the stored answers (a chosen answer shows in bold); OK writes the chosen ones back,
// Cancel and the close box write nothing. It never makes a row: a day without one stays so.
class frmLumaraScore : public QDialog {
    Q_OBJECT
public:
    // day: the day in the journal's date box, nothing when the box holds no date.
    explicit frmLumaraScore(const std::optional<QDate>& day, QWidget* parent = nullptr);
    ~frmLumaraScore() override;

    // The statements, as shown (trailing blanks included).
    static QString statement(int n);

    std::array<QLabel*, 11> pnlQuestion{};                      // [1] .. [10]
    std::array<std::array<QRadioButton*, 5>, 11> optQuestion{}; // [1] .. [10], options 0 .. 4
    QLabel* lblHeader = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool event(QEvent* event) override;

private:
    void createControls();
    void createScaleHeader();
    void createStatementRow(int n);
    void Form_Load(const std::optional<QDate>& day);
    void Form_Activate();
    void optQuestion_Click(int n, int index);
    void closeDayRow();

    std::array<QButtonGroup*, 11> m_groups{};
    platform::Recordset* m_dayRow = nullptr;
};

} // namespace lumara
