#include "lessons/frmTutorial.h"

#include "core/WindowHelpers.h"
#include "lessons/LessonLook.h"
#include "lessons/TutorialMain.h"
#include "lessons/TutorialPage.h"
#include "lessons/TutorialPrint.h"
#include "platform/Paths.h"
#include "units/Twips.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace lessons {
namespace {

constexpr int ClientHeight = 6075;
constexpr int ButtonTop = 5640;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 360;

} // namespace

frmTutorial::frmTutorial(const Lesson& lesson, QWidget* parent) : QDialog(parent), m_lesson(lesson)
{
    setObjectName(QStringLiteral("frmTutorial"));
    // A window of its own: minimise and close, no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(lesson.caption());
    setWindowIcon(QIcon(platform::Paths::shippedFile(QStringLiteral("lesson.png"))));
    setFixedSize(units::twipsToPx(lesson.clientWidth, ClientHeight));
    setBackColor(look::WindowColor);
    createControls();
    createPages();
}

// The window loads as it is first shown, when the size of its frame is known.
void frmTutorial::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void frmTutorial::setBackColor(units::OleColor color) { lessons::setBackColor(this, color); }

void frmTutorial::createControls()
{
    // A band of colour only: no text, and as wide as the window, not a pixel past it.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(units::twipsToPx(0, 0, m_lesson.clientWidth, 75));
    lessons::setBackColor(Label1, look::PageColor);

    lblPageTitle = new QLabel(QStringLiteral("Introduction and Feature Overview"), this);
    lblPageTitle->setObjectName(QStringLiteral("lblPageTitle"));
    lblPageTitle->setGeometry(units::twipsToPx(0, 60, m_lesson.clientWidth, 300));
    lblPageTitle->setAlignment(Qt::AlignCenter);
    lblPageTitle->setFont(look::font(12, true));
    lblPageTitle->setTextFormat(Qt::PlainText);
    lessons::setBackColor(lblPageTitle, look::PageColor);
    QPalette titlePalette = lblPageTitle->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    lblPageTitle->setPalette(titlePalette);

    linSeparator = new QFrame(this);
    linSeparator->setObjectName(QStringLiteral("linSeparator"));
    linSeparator->setGeometry(QRect(QPoint(0, units::twipsToPx(m_lesson.separatorTop)),
                                    QSize(units::twipsToPx(m_lesson.clientWidth), 1)));
    lessons::setBackColor(linSeparator, 0x000000);

    cmdPrint = createButton("cmdPrint", QStringLiteral("&Print"), 120, QStringLiteral("Click here to print this step"));
    cmdBack = createButton("cmdBack", QStringLiteral("< &Back"), 3480,
                           QStringLiteral("Click here to go to the previous step"));
    cmdNext = createButton("cmdNext", QStringLiteral("&Next >"), 4800,
                           QStringLiteral("Click here to go to the next step"));
    cmdCancel = createButton("cmdCancel", QStringLiteral("&Exit"), 8040,
                             QStringLiteral("Click here to exit the tutorial"));
    cmdNext->setDefault(true);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTutorial::cmdPrint_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmTutorial::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmTutorial::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTutorial::cmdCancel_Click);
}

QPushButton* frmTutorial::createButton(const char* name, const QString& caption, int left, const QString& tip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(units::twipsToPx(left, ButtonTop, ButtonWidth, ButtonHeight));
    button->setFont(look::font(8.25));
    button->setToolTip(tip);
    // Enter belongs to Next whichever button has the focus; Space still clicks the focused one.
    button->setAutoDefault(false);
    return button;
}

void frmTutorial::createPages()
{
    for (int k = 0; k < m_lesson.pages.size(); ++k) {
        auto* page = new TutorialPage(m_lesson.pages.at(k), k, m_lesson.clientWidth, this);
        FraTutorial << page;
        pnlCaption << page->captions();
    }
}

void frmTutorial::Form_Load()
{
    core::CenterForm(this);
    cmdNext->setFocus();
}

void frmTutorial::cmdNext_Click() { Navigate(Direction::Forward); }

void frmTutorial::cmdBack_Click() { Navigate(Direction::Back); }

void frmTutorial::cmdPrint_Click() { AskAndPrintPage(*this); }

void frmTutorial::cmdCancel_Click() { LeaveLesson(); }

// Esc is the print button's key here, not a way to close the window.
void frmTutorial::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdPrint->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace lessons
