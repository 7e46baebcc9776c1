/*
 * Shows the single page that comes before a program update: a heading, a picture fitted to the
 * display's colours and a request to connect. Next closes the page and hands over to
 * mnuFileAppUpdate_Click, Cancel just closes it, and Back stays disabled. Position is settled at
 * the first show rather than in the constructor.
 */
#include "exchange/frmProgramUpdate.h"

#include "core/DesktopHelpers.h"
#include "core/WindowHelpers.h"
#include "exchange/NamedWidget.h"
#include "exchange/ProgramUpdate.h"
#include "platform/Paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {

frmProgramUpdate::frmProgramUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProgramUpdate"));
    setWindowTitle(QStringLiteral("Check for Program Updates"));
    buildControls();
    // A palette display shows the simpler picture.
    const bool palette = core::GetNumColors() <= 256;
    // One picture is visible at a time: 256 colours or fewer show Image2, 257 or more Image1. The
    // layout gives a hidden label no room, so both can sit in the same place.
    Image1->setVisible(!palette);
    Image2->setVisible(palette);
}

// Centred over the main window once its own size is known.
void frmProgramUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; the flag keeps later shows from moving it back after
    // the user has dragged it.
    if (m_placed)
        return;
    m_placed = true;
    if (parentWidget())
        core::CenterOver(this, parentWidget()->window());
    else
        core::CenterForm(this);
}

void frmProgramUpdate::buildControls()
{
    Label2 = named(new QLabel(QStringLiteral("Accessing the Free Program Updates"), this), "Label2");
    QFont heading(QStringLiteral("Arial"));
    heading.setBold(true);
    heading.setPointSize(12);
    Label2->setFont(heading);
    Label4 = named(new QLabel(QStringLiteral("Please connect to the internet now, if you haven't already.  Then click "
                                             "the <Next> button to continue."),
                              this),
                   "Label4");
    Label4->setTextFormat(Qt::PlainText);
    Label4->setWordWrap(true);
    Image1 = named(new QLabel(this), "Image1");
    Image1->setPixmap(QPixmap(platform::Paths::shippedFile(QStringLiteral("auwiz.jpg"))));
    Image2 = named(new QLabel(this), "Image2");
    Image2->setPixmap(QPixmap(platform::Paths::shippedFile(QStringLiteral("auwiz.gif"))));
    cmdBack = named(new QPushButton(QStringLiteral("< Back"), this), "cmdBack");
    cmdBack->setEnabled(false); // there is no page before this one
    cmdNext = named(new QPushButton(QStringLiteral("Next >"), this), "cmdNext");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdBack, cmdNext, cmdCancel}) {
        // Keeps Return from pressing a button unasked, so the update starts on a chosen Next.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Image1);
    layout->addWidget(Image2);
    layout->addWidget(Label4);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(cmdNext, &QPushButton::clicked, this, &frmProgramUpdate::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProgramUpdate::cmdCancel_Click);
}

void frmProgramUpdate::cmdNext_Click()
{
    // Closes the page before the update begins; accept hides the window and returns, so the call
    // below still runs.
    accept();
    mnuFileAppUpdate_Click();
}

void frmProgramUpdate::cmdCancel_Click() { reject(); }

} // namespace exchange
