#pragma once

#include "entry/RecordKind.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace entry {

// The add dialog: one window for a new own food, own exercise, web site, note, set of
// measurements, profile, recipe or nutrition target set. Its eight frames lie on top of each
// other, each built when first shown; the preparation shows one of them (showFrame) and sizes the
// window around it. OK runs the visible frame's validation, fills the record buffer and clears
// AddRecCancelled; any other way of closing leaves AddRecCancelled True. Sizes and places are kept
// in twips.
class frmAddRec : public QDialog {
    Q_OBJECT
public:
    explicit frmAddRec(QWidget* parent = nullptr);

    // Makes one frame visible with the caption, puts the frame number into txtFrame, and sizes
    // the window and places OK and Cancel around it (the two wide frames widen the window).
    void showFrame(int frame, const QString& caption);
    // Builds a frame's controls the first time it is asked for; the members of a frame never
    // built stay null.
    void ensureFrame(int frame);
    // The frame shown: the number in txtFrame, -1 when there is none.
    int frame() const;
    // The window's outer size as the program reckons it (the client area plus the borders and
    // the title bar), in twips.
    double formWidth() const { return m_formWidth; }
    double formHeight() const { return m_formHeight; }

    // Shared by all frames
    std::array<QFrame*, AddRecFrameCount> fraAddRec{};
    std::array<QLabel*, AddRecFrameCount> pnlHeaderPic{};
    std::array<QLabel*, AddRecFrameCount> lblHeader{};
    QLineEdit* txtFrame = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // 0: food. Box 0 is the description, box n the n-th nutrient of the food label.
    std::array<QLineEdit*, 36> txtAddRec0{};
    std::array<QLabel*, 36> lblAddRec0{};
    std::array<QFrame*, 36> pnlAddRec0{};
    QComboBox* cboMealGroups = nullptr;
    QPushButton* cmdCalcDV = nullptr;
    QPushButton* cmdCalcCal = nullptr;
    QLabel* lblNetCarbsNote = nullptr;

    // 1: exercise (description, minutes, pace, calories, distance or weight, sets, reps).
    std::array<QLineEdit*, 7> txtAddRec1{};
    QLabel* lblExerciseNote = nullptr;

    // 2: web site (description, address, sort order).
    std::array<QLineEdit*, 3> txtAddRec2{};
    QPushButton* cmdTestLink = nullptr;

    // 3: note.
    QLineEdit* txtAddRecDate3 = nullptr;
    QPushButton* cmdAddRecDate3 = nullptr;
    std::array<QPlainTextEdit*, 1> txtAddRec3{};

    // 4: measurements (chest, waist, hips, bicep, forearm, thigh, calf, body fat).
    QLineEdit* txtAddRecDate4 = nullptr;
    QPushButton* cmdAddRecDate4 = nullptr;
    std::array<QLineEdit*, 8> txtAddRec4{};
    std::array<QLabel*, 8> lblUom{};
    QCheckBox* chkBodyFat = nullptr;

    // 5: profile (name, goal, the two height boxes, login id, password).
    std::array<QLineEdit*, 6> txtAddRec5{};
    std::array<QLabel*, 10> lblAddRec5{}; // 1 goal unit, 2 and 3 height units, 5, 7, 8, 9
    QLineEdit* txtBirthDate = nullptr;
    QPushButton* cmdBirthDate = nullptr;
    QRadioButton* optGenderMale = nullptr;
    QRadioButton* optGenderFemale = nullptr;

    // 6: recipe (name, servings in the recipe).
    std::array<QLineEdit*, 2> txtAddRec6{};

    // 7: nutrition target set, numbered as frame 0.
    std::array<QLineEdit*, 36> txtAddRec7{};
    std::array<QLabel*, 36> lblAddRec7{};
    std::array<QFrame*, 36> pnlAddRec7{};

    // The first activation's work is done.
    bool Activated = false;
    // The text the food box that last received the focus had then.
    QString FocusText;

    // True when the visible frame may be stored; otherwise a box says why and keeps the focus.
    bool AddRecValidate();

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdTestLink_Click();
    void cmdCalcCal_Click();
    void cmdCalcDV_Click();
    void cmdAddRecDate3_Click();
    void cmdAddRecDate4_Click();
    void cmdBirthDate_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadMealGroups();
    void wireFrame(int frame);
    void installKeyRules(int frame);
    void keepButtonsLastInTabOrder();
    void firstActivation();
    void activateFood(std::array<QLineEdit*, 36>& boxes, std::array<QLabel*, 36>& labels,
                      std::array<QFrame*, 36>& panels, const QString& firstValue);
    void activateWebSite();
    void activateMeasurements();
    void activateProfile();
    void fillBuffer();
    void foodBoxLeft(int box);
    void waistLeft();
    void recipeServingsLeft();
    int foodBoxIndex(const QObject* watched) const;

    std::array<bool, AddRecFrameCount> m_frameBuilt{};
    double m_formWidth = 0;
    double m_formHeight = 0;
};

} // namespace entry
