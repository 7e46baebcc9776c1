#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace shell {

// One window for two uses: the picture shown while the program starts, which closes itself after
// three seconds (or on a click on the picture), and the About box (AboutMode), shown modally
// with OK (the keys' first place, pressed by Return) and System Info until the user closes it. The picture and the edition label follow the
// edition switches.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    // Runs when the window is made: picture, edition, version, buttons.
    void Form_Load();

    QLabel* Image1;
    QLabel* lblEdition;
    QLabel* lblVersion;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
    QPushButton* SSCommand1; // takes the focus where there is nothing to press, shows nothing
    QTimer* Timer1;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture(const QString& fileName);
    void fitToPicture();
    void placeBand();
    void moveVersionForSponsor();
};

} // namespace shell
