#include "lessons/frmLessonPick.h"

#include "core/WindowHelpers.h"
#include "lessons/LessonLook.h"
#include "lessons/Lessons.h"
#include "lessons/ProgramFolder.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace lessons {
namespace {

QString programKey() { return QString::fromLatin1(platform::keys::ProgramKey); }
QString showTutorialName() { return QString::fromLatin1(platform::keys::ShowTutorial); }

} // namespace

frmLessonPick::frmLessonPick(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLessonPick"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Trimlog Vexa Tutorials"));
    setWindowIcon(QIcon(platform::Paths::shippedFile(QStringLiteral("lesson.png"))));
    setFixedSize(units::twipsToPx(6600, 4920));
    createControls();
    fillLessons();
    loadShowTutorial();
}

// Centred once its frame is known, as it is first shown.
void frmLessonPick::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    core::CenterForm(this);
}

void frmLessonPick::createControls()
{
    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setGeometry(units::twipsToPx(240, 240, 1350, 1350));
    picLogo->setPixmap(QPixmap(platform::Paths::shippedFile(QStringLiteral("lesson_logo.gif"))));

    lblHeading = new QLabel(QStringLiteral("Trimlog Vexa Quick Tutorials"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setGeometry(units::twipsToPx(1800, 300, 4560, 420));
    lblHeading->setFont(look::font(12, true));

    lblPrompt = new QLabel(QStringLiteral("Each lesson takes a few minutes. Choose a lesson, then click "
                                          "Start Lesson."),
                           this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setGeometry(units::twipsToPx(1800, 780, 4560, 660));
    lblPrompt->setWordWrap(true);
    lblPrompt->setFont(look::font(9.75));

    lstLessons = new QListWidget(this);
    lstLessons->setObjectName(QStringLiteral("lstLessons"));
    lstLessons->setAccessibleName(QStringLiteral("Lessons"));
    lstLessons->setGeometry(units::twipsToPx(240, 1740, 6120, 2040));
    lstLessons->setFont(look::font(9.75));
    connect(lstLessons, &QListWidget::itemActivated, this, &frmLessonPick::cmdStart_Click);

    chkShowTutorial = new QCheckBox(QStringLiteral("Show this window when the program starts"), this);
    chkShowTutorial->setObjectName(QStringLiteral("chkShowTutorial"));
    chkShowTutorial->setGeometry(units::twipsToPx(240, 3870, 6120, 300));
    connect(chkShowTutorial, &QCheckBox::toggled, this, &frmLessonPick::chkShowTutorial_Click);

    cmdStart = new QPushButton(QStringLiteral("&Start Lesson"), this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(units::twipsToPx(3540, 4260, 1335, 420));
    cmdStart->setDefault(true);
    connect(cmdStart, &QPushButton::clicked, this, &frmLessonPick::cmdStart_Click);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(units::twipsToPx(5025, 4260, 1335, 420));
    connect(cmdClose, &QPushButton::clicked, this, &frmLessonPick::cmdClose_Click);
}

// The program's own setting. Before the program has ever started there is no settings file, and
// the selector makes none (it would make the data folder too): the box then only shows the
// default and cannot be changed.
void frmLessonPick::loadShowTutorial()
{
    const bool canStore = QFileInfo::exists(platform::Settings::filePath());
    const QString stored = canStore ? platform::Settings::read(programKey(), showTutorialName()) : QString();
    const QSignalBlocker quiet(chkShowTutorial);
    chkShowTutorial->setChecked(stored != platform::Settings::fromBool(false));
    chkShowTutorial->setEnabled(canStore);
}

void frmLessonPick::chkShowTutorial_Click(bool checked)
{
    if (!QFileInfo::exists(platform::Settings::filePath())
        || !platform::Settings::write(programKey(), showTutorialName(), platform::Settings::fromBool(checked)))
        loadShowTutorial(); // the box shows what is stored
}

void frmLessonPick::fillLessons()
{
    const QList<Lesson> lessons = allLessons();
    for (int i = 0; i < lessons.size(); ++i)
        lstLessons->addItem(QStringLiteral("Lesson %1:  %2").arg(i + 1).arg(lessons.at(i).name));
    lstLessons->setCurrentRow(0);
}

int frmLessonPick::chosenLesson() const { return lstLessons->currentRow() + 1; }

void frmLessonPick::cmdStart_Click()
{
    const int lesson = chosenLesson();
    if (lesson < 1)
        return;
    const platform::LaunchResult result = platform::OutsidePrograms::startProgram(lessonProgram(lesson));
    if (!result.ok()) {
        platform::Modal::messageBox(result.message, platform::Buttons::Ok, platform::Icon::Exclamation,
                                    QStringLiteral("Trimlog Vexa Tutorials"));
        return;
    }
    close();
}

void frmLessonPick::cmdClose_Click() { close(); }

} // namespace lessons
