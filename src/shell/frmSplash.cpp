#include "shell/frmSplash.h"

#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "core/WindowHelpers.h"
#include "platform/Paths.h"
#include "units/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace shell {
namespace {

using core::mainState;

// The picture's plain band along its bottom carries the labels and the buttons (pixels).
constexpr int BandHeight = 52;
constexpr int BandMargin = 16;
const QColor BorderColor(0x7a, 0x8f, 0xa6);
const QColor TextColor(0x1e, 0x3a, 0x5f);

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TextColor);
    label->setPalette(palette);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& toolTip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(toolTip);
    button->hide();
    return button;
}

void logLoadFailure(const QString& description)
{
    core::LogError(QStringLiteral("frmSplash"), QStringLiteral("Form_Load"), description);
}

} // namespace

frmSplash::frmSplash(QWidget* owner)
    : QDialog(owner, (mainState().AboutMode ? Qt::Dialog : Qt::SplashScreen) | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
    , lblEdition(makeLabel(this, "lblEdition"))
    , lblVersion(makeLabel(this, "lblVersion"))
    , cmdOK(makeButton(this, "cmdOK", QStringLiteral("OK"), QStringLiteral("Click here to close the About... window")))
    , cmdSysInfo(makeButton(this, "cmdSysInfo", QStringLiteral("&System Info"),
                            QStringLiteral("Click here to see system information for your computer")))
    , SSCommand1(new QPushButton(this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(mainState().AboutMode ? QStringLiteral("About Trimlog Vexa") : QStringLiteral("Trimlog Vexa"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BorderColor);
    setPalette(palette);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(1, 1);
    Image1->installEventFilter(this);
    showPicture(QStringLiteral("splash1.gif"));

    lblEdition->setText(QStringLiteral("Crew Edition"));
    lblEdition->hide();
    QFont bold = lblEdition->font();
    bold.setBold(true);
    lblEdition->setFont(bold);

    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    // One flat pixel inside the window: it takes the focus and shows nothing.
    SSCommand1->setGeometry(0, 0, 1, 1);
    SSCommand1->setFlat(true);
    SSCommand1->setFocusPolicy(Qt::ClickFocus); // no Tab stop

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    connect(cmdOK, &QPushButton::clicked, this, &frmSplash::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmSplash::cmdSysInfo_Click);

    Form_Load();
}

void frmSplash::showPicture(const QString& fileName)
{
    const QPixmap picture(platform::Paths::shippedFile(fileName));
    if (picture.isNull()) {
        logLoadFailure(QStringLiteral("The picture %1 could not be read.").arg(fileName));
        return;
    }
    Image1->setPixmap(picture);
    Image1->resize(picture.size());
}

void frmSplash::Form_Load()
{
    const core::MainState& m = mainState();
    if (!m.AboutMode)
        Timer1->start();
    if (m.CrewSponsor)
        showPicture(QStringLiteral("splash1.gif"));
    if (m.Crew && !m.CrewSponsor)
        lblEdition->show();
    fitToPicture();
    core::CenterForm(this);
    if (m.AboutMode) {
        cmdOK->show();
        cmdSysInfo->show();
        cmdOK->setDefault(true);
    }
    if (m.Lumara) {
        showPicture(QStringLiteral("splash_lumara.jpg"));
        lblEdition->setText(QStringLiteral("LUMARA\u00AE Edition"));
        lblEdition->show();
    }
    lblVersion->setText(QStringLiteral("Version: 2.7"));
    placeBand();
    if (m.CrewSponsor) {
        cmdSysInfo->hide();
        cmdOK->hide();
        moveVersionForSponsor();
    }
}

// The window fits the picture with a border of 15 twips all round.
void frmSplash::fitToPicture()
{
    const QSize picture = Image1->size();
    setFixedSize(picture + QSize(units::twipsToPx(30), units::twipsToPx(30)));
}

void frmSplash::placeBand()
{
    const int bandTop = Image1->y() + Image1->height() - BandHeight;
    lblEdition->adjustSize();
    lblVersion->adjustSize();
    const int lines = lblEdition->isVisibleTo(this) ? 2 : 1;
    const int lineHeight = lblVersion->height();
    int y = bandTop + (BandHeight - lines * lineHeight) / 2;
    if (lines == 2) {
        lblEdition->move(Image1->x() + BandMargin, y);
        y += lineHeight;
    }
    lblVersion->move(Image1->x() + BandMargin, y);

    const int right = Image1->x() + Image1->width() - BandMargin;
    cmdOK->resize(qMax(cmdOK->sizeHint().width(), 80), cmdOK->sizeHint().height());
    cmdSysInfo->resize(cmdSysInfo->sizeHint().width(), cmdOK->height());
    const int buttonTop = bandTop + (BandHeight - cmdOK->height()) / 2;
    cmdOK->move(right - cmdOK->width(), buttonTop);
    cmdSysInfo->move(cmdOK->x() - 8 - cmdSysInfo->width(), buttonTop);
}

// With the sponsor's picture the version sits in the lower right corner, 240 twips above the
// bottom edge and as far from the right edge.
void frmSplash::moveVersionForSponsor()
{
    const int margin = units::twipsToPx(240);
    lblVersion->move(width() - lblVersion->width() - margin, height() - lblVersion->height() - margin);
}

void frmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The About box's keys start on OK, which Return presses; a window with nothing to press (the
    // splash, the sponsor's box) rests the focus where no one sees it.
    if (cmdOK->isVisibleTo(this))
        cmdOK->setFocus();
    else
        SSCommand1->setFocus();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        cmdOK_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSplash::cmdOK_Click() { accept(); }

void frmSplash::cmdSysInfo_Click() { core::StartSysInfo(); }

void frmSplash::Timer1_Timer() { close(); }

} // namespace shell
