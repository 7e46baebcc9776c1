/*
 * Builds the import dialog and carries one import from the click to the closing message. Each
 * option stands for an import mode and suggests a folder, but the folder in the text box is the
 * one used. OK goes through a chain that can stop early: the confirmation, the ban on the install
 * folder, the check of the source file, then ConvertData, which does the import. Its outcome,
 * together with the count of unplaced rows and a failure the log could not take, picks the
 * message. m_installFolder is set at construction and serves both the suggestions and the
 * comparisons.
 */
#include "exchange/frmImport.h"

#include "core/DataFileCheck.h"
#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/TextHelpers.h"
#include "core/WindowHelpers.h"
#include "exchange/BrowseDirectorysOnly.h"
#include "exchange/ImportFolders.h"
#include "exchange/NamedWidget.h"
#include "platform/Modal.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace exchange {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

constexpr int HelpContext = 7;

// Plain text matters because the wording holds <Browse>, which automatic detection could take for
// a tag and swallow.
QLabel* textPanel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmImport::frmImport(QWidget* parent) : QDialog(parent), m_installFolder(installFolder())
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Data"));
    buildControls();
    connectControls();
    optImportTrialVexa->setChecked(true);
    // setChecked emits toggled but not clicked, and the folder suggestions hang on clicked, so the
    // first folder is written here to match the option checked above.
    txtImportFolder->setText(trialFolder(m_installFolder));
    core::CenterForm(this);
}

void frmImport::buildControls()
{
    // Radio buttons with the same parent exclude one another, so sharing SSFrame5 is what keeps a
    // single option checked for chosenMode.
    SSFrame5 = named(new QGroupBox(QStringLiteral("Please Make a Selection Below:"), this), "SSFrame5");
    optImportTrialVexa = named(
        new QRadioButton(QStringLiteral("I have used the Trial version and want to import this data."), SSFrame5),
        "optImportTrialVexa");
    optImportSarvo = named(
        new QRadioButton(QStringLiteral("I previously owned Trimlog Sarvo and want to import this data."), SSFrame5),
        "optImportSarvo");
    optImportPreviousVexa =
        named(new QRadioButton(QStringLiteral("I own a previous version of Trimlog Vexa and want to import this data."),
                               SSFrame5),
              "optImportPreviousVexa");
    optImportTrialSarvo = named(
        new QRadioButton(QStringLiteral("I have used the Trial version of Trimlog Sarvo and want this data."), SSFrame5),
        "optImportTrialSarvo");
    auto* options = new QVBoxLayout(SSFrame5);
    for (QRadioButton* option : {optImportTrialVexa, optImportSarvo, optImportPreviousVexa, optImportTrialSarvo})
        options->addWidget(option);

    SSFrame1 = named(new QGroupBox(QStringLiteral("Select Data Directory: "), this), "SSFrame1");
    SSPanel42 = textPanel(QStringLiteral("Please click the <Browse> button to locate the directory where your previous "
                                         "data exists.  If you're not sure, you can use the default directory that is "
                                         "selected for you."),
                          "SSPanel42", SSFrame1);
    SSPanel4 = named(new QLabel(SSFrame1), "SSPanel4");
    SSPanel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtImportFolder = named(new QLineEdit(SSPanel4), "txtImportFolder");
    txtImportFolder->setAccessibleName(QStringLiteral("Folder of the Previous Data"));
    // Lets eventFilter see the box lose focus, which is when its trailing backslash is cut.
    txtImportFolder->installEventFilter(this);
    // Typing replaces the folder shown, however the box is entered; Enter stays the window's.
    core::installInputRules(txtImportFolder, core::InputRule::SelectAll);
    auto* bevel = new QHBoxLayout(SSPanel4);
    bevel->setContentsMargins(2, 2, 2, 2);
    bevel->addWidget(txtImportFolder);
    cmdBrowse = named(new QPushButton(QStringLiteral("&Browse"), SSFrame1), "cmdBrowse");
    cmdBrowse->setAutoDefault(false); // a Return in the window opens no chooser
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(SSPanel4, 1);
    folderRow->addWidget(cmdBrowse);
    auto* frame = new QVBoxLayout(SSFrame1);
    frame->addWidget(SSPanel42);
    frame->addLayout(folderRow);

    SSPanel2 = textPanel(QStringLiteral("Important: To ensure that all of your data is imported, please make sure you "
                                        "have the most recent version of Trimlog Vexa.  If you've just made your "
                                        "purchase then you're probably okay.  Otherwise you can learn how to do this by "
                                        "choosing \"Program Updates...\" from the File menu."),
                         "SSPanel2", this);
    SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdHelp = named(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdOK, cmdCancel, cmdHelp}) {
        // With no auto default button, Return in the folder box presses neither OK nor Cancel, so
        // an import that replaces the existing data needs a deliberate choice of the button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSFrame5);
    layout->addWidget(SSFrame1);
    layout->addWidget(SSPanel2);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

void frmImport::connectControls()
{
    // Ties an option to the function that works out its folder. The signal is clicked, so a user's
    // click, even on the option already checked, overwrites whatever was typed.
    const auto offer = [this](QRadioButton* option, QString (*folder)(const QString&)) {
        connect(option, &QRadioButton::clicked, this, [this, folder] { txtImportFolder->setText(folder(m_installFolder)); });
    };
    offer(optImportTrialVexa, trialFolder);
    offer(optImportSarvo, otherEditionFolder);
    // The install folder itself is the suggestion here; a lambda without captures converts to the
    // plain function pointer that offer takes.
    offer(optImportPreviousVexa, [](const QString& install) { return install; });
    offer(optImportTrialSarvo, otherEditionTrialFolder);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmImport::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmImport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmImport::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmImport::cmdHelp_Click);
}

bool frmImport::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, not consumed: passing it on lets the text box finish its own
    // focus handling.
    if (watched == txtImportFolder && event->type() == QEvent::FocusOut)
        txtImportFolder_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void frmImport::txtImportFolder_LostFocus()
{
    // The comparison with otherEditionTrialOnDrive in cmdOK_Click is by exact text, so a trailing
    // backslash left in could make equal folders differ.
    txtImportFolder->setText(core::StripTrailingBackslash(txtImportFolder->text()));
}

void frmImport::cmdBrowse_Click()
{
    const QString chosen = BrowseForFolder(
        this, QStringLiteral("Please select the folder where the previous data exists and click <OK>."),
        txtImportFolder->text());
    // An empty answer leaves the folder as it was. Setting the text from code sends no focus
    // event, so the backslash is cut here as well.
    if (!chosen.isEmpty())
        txtImportFolder->setText(core::StripTrailingBackslash(chosen));
}

void frmImport::cmdOK_Click()
{
    // The confirmation comes first, then the checks that can refuse; each return leaves the window
    // open with its choices for another try.
    if (!confirmImport())
        return;
    int mode = chosenMode();
    if (refuseInstallFolder(mode))
        return;
    const QString folder = txtImportFolder->text();
    // This one folder decides the mode whatever option is checked: with PreviousVexa chosen and
    // that folder in the box, the import still runs as TrialSarvo. The install folder test above
    // has already used the mode of the option.
    if (folder == otherEditionTrialOnDrive(m_installFolder))
        mode = TrialSarvo;
    runImport(mode, folder);
}

bool frmImport::confirmImport()
{
    return Modal::messageBox(QStringLiteral("All of your existing data (if any) will be replaced with the imported data.  "
                                            "Do you wish to continue?"),
                             Buttons::YesNo, Icon::Question, QStringLiteral("Continue with Import?"))
        == Answer::Yes;
}

int frmImport::chosenMode() const
{
    if (optImportTrialVexa->isChecked())
        return TrialVexa;
    if (optImportSarvo->isChecked())
        return Sarvo;
    if (optImportPreviousVexa->isChecked())
        return PreviousVexa;
    if (optImportTrialSarvo->isChecked())
        return TrialSarvo;
    // Reached only with no option checked, which the constructor's setChecked and the exclusive
    // group rule out in normal use.
    return NoImportMode;
}

// Only an earlier version of this edition may name the install folder: its own data file is
// then converted in place.
bool frmImport::refuseInstallFolder(int mode)
{
    // For PreviousVexa the comparison is skipped altogether, so the install folder passes; for the
    // other modes a match is refused with a message.
    if (mode == PreviousVexa || !sameFolder(txtImportFolder->text(), m_installFolder))
        return false;
    Modal::messageBox(QStringLiteral("The import directory cannot be the same as the current program directory.  Please "
                                     "click the <Browse> button and select another folder."),
                      Buttons::Ok, Icon::Information, QStringLiteral("Invalid Import Directory"));
    return true;
}

// The buttons stay disabled while the import runs, so that the events the progress window lets
// through cannot start a second one.
void frmImport::runImport(int mode, const QString& folder)
{
    // Runs before the window is disabled, so a refused source leaves it open and usable and the
    // user can pick another folder.
    if (refuseSource(folder))
        return;
    setEnabled(false);
    // Zero and empty mean nothing to tell: ConvertData gets pointers to both, and reportOutcome
    // reads them as rows left unplaced and a failure the log did not take.
    int unplaced = 0;
    QString untold;
    const ImportOutcome outcome = ConvertData(mode, folder, false, &unplaced, &untold);
    setEnabled(true);
    reportOutcome(outcome, folder, unplaced, untold);
    // Closes the window after any outcome, failures included; a new try means opening it again.
    accept();
}

// A source made by a newer program, damaged, in another program's hands, or holding structure of its
// own (which a trial of this version would bring in whole) is refused before anything is let go of.
bool frmImport::refuseSource(const QString& folder)
{
    const QString source = QDir(folder).filePath(QString::fromLatin1(core::MainDbName));
    // No file to judge is no ground for refusal here; the import goes on, and NoDataFile has its
    // own message in reportOutcome.
    if (!QFileInfo(source).isFile())
        return false;
    const core::DataFileVerdict verdict = core::judgeDataFile(source, core::DataFileCheck::AtStart);
    if (verdict.fault == core::DataFileFault::TooNew) {
        core::reportDataFileTooNew(verdict.version);
        return true;
    }
    using core::DataFileFault;
    // These three faults stop the import; any other verdict that gets this far, a sound file among
    // them, passes on to ConvertData.
    if (verdict.fault != DataFileFault::Damaged && verdict.fault != DataFileFault::InUse
        && verdict.fault != DataFileFault::ForeignObjects)
        return false;
    Modal::messageBox(core::dataFileFaultText(verdict, QStringLiteral("The data file \"%1\"").arg(QDir::toNativeSeparators(source)))
                          + QStringLiteral("  Nothing was imported, and your data were not changed."),
                      Buttons::Ok, Icon::Exclamation, QStringLiteral("Import Not Completed"));
    return true;
}

// A failure the import log could not take is told in the box itself, never by a pointer to the log.
QString frmImport::logPointer(const QString& untold, const QString& pointer)
{
    // An empty untold means there is no unlogged failure, and the caller's pointer comes back
    // unchanged. Otherwise the failure itself comes first and the path of the log that could not
    // be written follows.
    if (untold.isEmpty())
        return pointer;
    return untold + QStringLiteral("  (The import log (%1) could not be written.)").arg(importLogPath());
}

void frmImport::reportOutcome(ImportOutcome outcome, const QString& folder, int unplaced, const QString& untold)
{
    switch (outcome) {
    case ImportOutcome::Imported:
        // Rows without a place do not undo the import: with unplaced at 3 the box still says
        // imported, but with a warning icon and the text for 3 rows; with 0 it reports plain
        // success.
        if (unplaced > 0)
            Modal::messageBox(QStringLiteral("Your previous data was imported.  ") + unplacedRowsText(unplaced),
                              Buttons::Ok, Icon::Exclamation, QStringLiteral("Import Complete."));
        else
            Modal::messageBox(QStringLiteral("Your previous data was successfully imported."), Buttons::Ok, Icon::None,
                              QStringLiteral("Import Complete."));
        break;
    // No box for this outcome; runImport still closes the window.
    case ImportOutcome::NothingChosen:
        break;
    case ImportOutcome::NoConversionNeeded:
        Modal::messageBox(QStringLiteral("The data in \"%1\" are of a version that needs no conversion, so nothing was "
                                         "imported.  Your data were not changed.")
                              .arg(folder),
                          Buttons::Ok, Icon::Information, QStringLiteral("Nothing Imported"));
        break;
    case ImportOutcome::NoDataFile:
        Modal::messageBox(QStringLiteral("No data file that could be read was found in \"%1\", so nothing was imported.  "
                                         "Your data were not changed.")
                              .arg(folder),
                          Buttons::Ok, Icon::Exclamation, QStringLiteral("Nothing Imported"));
        break;
    case ImportOutcome::NotReplaced:
        Modal::messageBox(QStringLiteral("The imported data could not be saved, so your data were not changed.  ")
                              + logPointer(untold, QStringLiteral("The import log (%1) tells what happened.").arg(importLogPath())),
                          Buttons::Ok, Icon::Exclamation, QStringLiteral("Import Not Completed"));
        break;
    case ImportOutcome::NotConverted:
        // Each %1 is filled before the parts are joined, so a %1 inside the folder's name cannot
        // take up the log path.
        Modal::messageBox(QStringLiteral("Some of the data in \"%1\" could not be converted, so nothing was imported.  "
                                         "Your data were not changed.  ")
                                  .arg(folder)
                              + logPointer(untold, QStringLiteral("The import log (%1) tells what could not be converted.")
                                                       .arg(importLogPath())),
                          Buttons::Ok, Icon::Exclamation, QStringLiteral("Import Not Completed"));
        break;
    }
}

void frmImport::cmdCancel_Click() { reject(); }

// The program's help window is a window of its own beside this one, so nothing waits for it.
void frmImport::cmdHelp_Click() { core::ShowHelp(this, false, HelpContext); }

} // namespace exchange
