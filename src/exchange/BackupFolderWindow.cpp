#include "exchange/BackupFolderWindow.h"

#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/Registry.h"
#include "core/TextHelpers.h"
#include "core/WindowHelpers.h"
#include "exchange/BackupArchive.h"
#include "exchange/BrowseDirectorysOnly.h"
#include "exchange/NamedWidget.h"
#include "platform/input/InputHolds.h"
#include "platform/SettingsKeys.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace exchange {
namespace {

QLabel* panel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

BackupFolderWindow::BackupFolderWindow(const Texts& texts, QWidget* parent) : QDialog(parent), m_texts(texts)
{
    setWindowTitle(texts.caption);
    buildControls();
    loadFolder();
    core::CenterForm(this);
    core::MakeTopMost(this);
}

void BackupFolderWindow::buildControls()
{
    SSPanel1 = panel(m_texts.intro, "SSPanel1", this);
    SSFrame1 = named(new QGroupBox(QStringLiteral("Select a Drive or Directory: "), this), "SSFrame1");
    SSFrame2 = named(new QGroupBox(QStringLiteral("Choose Your Backup Media:"), SSFrame1), "SSFrame2");
    SSPanel3 = named(new QLabel(m_texts.folderLabel, SSFrame2), "SSPanel3");
    txtDirectory = named(new QLineEdit(SSFrame2), "txtDirectory");
    txtDirectory->installEventFilter(this);
    // Typing replaces the folder shown, however the box is entered; Enter stays the window's.
    core::installInputRules(txtDirectory, core::InputRule::SelectAll);
    cmdBrowse = named(new QPushButton(QStringLiteral("&Browse"), SSFrame2), "cmdBrowse");
    cmdBrowse->setAutoDefault(false); // a Return in the folder box opens no chooser
    pnlStatus = panel(m_texts.status, "pnlStatus", this);
    cmdOK = named(new QPushButton(m_texts.okText, this), "cmdOK");
    cmdOK->setToolTip(m_texts.okTip);
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdCancel->setToolTip(m_texts.cancelTip);
    cmdHelp = named(new QPushButton(QStringLiteral("&Help"), this), "cmdHelp");
    cmdHelp->setToolTip(QStringLiteral("Click here to get help with the backup and restore process"));

    auto* folderRow = new QHBoxLayout(SSFrame2);
    folderRow->addWidget(SSPanel3);
    folderRow->addWidget(txtDirectory, 1);
    folderRow->addWidget(cmdBrowse);
    auto* frame = new QVBoxLayout(SSFrame1);
    frame->addWidget(SSFrame2);
    m_extra = new QVBoxLayout;
    frame->addLayout(m_extra);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdOK, cmdCancel, cmdHelp}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(SSFrame1);
    layout->addWidget(pnlStatus);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    connect(cmdBrowse, &QPushButton::clicked, this, &BackupFolderWindow::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &BackupFolderWindow::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BackupFolderWindow::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &BackupFolderWindow::cmdHelp_Click);
}

void BackupFolderWindow::loadFolder()
{
    const QString last = core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                                QString::fromLatin1(platform::keys::LastBackupDir));
    txtDirectory->setText(last.isEmpty() ? defaultBackupFolder() : last);
    // A long path is read from its start.
    txtDirectory->setCursorPosition(0);
}

QString BackupFolderWindow::chosenFolder() const { return core::StripTrailingBackslash(txtDirectory->text()); }

void BackupFolderWindow::setStatus(const QString& text)
{
    pnlStatus->setText(text);
    platform::letWorkEventsRun();
}

bool BackupFolderWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDirectory && event->type() == QEvent::FocusOut)
        txtDirectory_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void BackupFolderWindow::txtDirectory_LostFocus() { txtDirectory->setText(chosenFolder()); }

void BackupFolderWindow::cmdBrowse_Click()
{
    const QString chosen = BrowseForFolder(this, m_texts.browseTitle, txtDirectory->text());
    if (!chosen.isEmpty())
        txtDirectory->setText(core::StripTrailingBackslash(chosen));
}

void BackupFolderWindow::cmdCancel_Click() { reject(); }

// The program's help window is a window of its own beside this one, so nothing waits for it.
void BackupFolderWindow::cmdHelp_Click()
{
    core::MakeNormal(this);
    core::ShowHelp(this, false, m_texts.helpContext);
}

} // namespace exchange
