#include "shell/frmSetupLinks.h"

#include "core/DesktopHelpers.h"
#include "core/GridLeave.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NamedControl.h"
#include "core/OptionSet.h"
#include "core/PendingHooks.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "shell/GridCommandState.h"
#include "shell/ShellState.h"
#include "shell/frmLinks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace shell {
namespace {

constexpr char SetupLinksSource[] = "select links.* from links order by links.rank; ";
constexpr int HelpTopic = 59;
constexpr int DeleteKey = 46;

using core::named;

} // namespace

frmSetupLinks::frmSetupLinks(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetupLinks"));
    setWindowTitle(tr("Links Setup"));
    buildControls();
    Form_Load();
}

frmSetupLinks::~frmSetupLinks() { Form_Unload(); }

void frmSetupLinks::buildControls()
{
    datLinks = named(new platform::DataSource(core::MainDB(), this), "datLinks");
    pnlExplain = named(new QLabel(tr("Here, you can modify the list of web links found when you click the <Links> "
                                     "button."),
                                  this),
                       "pnlExplain");
    pnlExplain->setTextFormat(Qt::PlainText);
    pnlExplain->setWordWrap(true);
    pnlExplain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    buildGrid();
    chkLinkDisclaimer = named(new QCheckBox(tr(" Remove the <&Disclaimer> Button"), this), "chkLinkDisclaimer");
    cmdNewLink = named(new QPushButton(tr("New"), this), "cmdNewLink");
    cmdNewLink->setToolTip(tr("Click here to add another web site to this list"));
    cmdDeleteLink = named(new QPushButton(tr("Delete"), this), "cmdDeleteLink");
    cmdDeleteLink->setToolTip(tr("Click here to delete the currently selected web site(s)"));
    cmdHelp = named(new QPushButton(tr("&Help"), this), "cmdHelp");
    cmdHelp->setToolTip(tr("Click here to get help with adding and editing links"));
    cmdOK = named(new QPushButton(tr("&OK"), this), "cmdOK");
    cmdOK->setToolTip(tr("Click here to close the Links Setup window"));
    // Enter belongs to the grid (next cell), never to a default button.
    for (QPushButton* button : {cmdNewLink, cmdDeleteLink, cmdHelp, cmdOK})
        button->setAutoDefault(false);
    connect(cmdNewLink, &QPushButton::clicked, this, &frmSetupLinks::cmdNewLink_Click);
    connect(cmdDeleteLink, &QPushButton::clicked, this, &frmSetupLinks::cmdDeleteLink_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSetupLinks::cmdHelp_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetupLinks::cmdOK_Click);

    auto* layout = new QGridLayout(this);
    layout->addWidget(pnlExplain, 0, 0, 1, 2);
    layout->addWidget(grdLinksEdit, 1, 0, 1, 2);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(cmdNewLink);
    rowButtons->addWidget(cmdDeleteLink);
    rowButtons->addStretch();
    rowButtons->addWidget(chkLinkDisclaimer);
    layout->addLayout(rowButtons, 2, 0, 1, 2);
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(cmdHelp);
    closeButtons->addWidget(cmdOK);
    layout->addLayout(closeButtons, 3, 0, 1, 2);
    resize(640, 420);
}

void frmSetupLinks::buildGrid()
{
    grdLinksEdit = named(new platform::DataGrid(this), "grdLinksEdit");
    grdLinksEdit->setDataSource(datLinks);
    grdLinksEdit->setAllowDelete(true);
    auto& id = grdLinksEdit->columns().add(
        platform::GridColumnProps::make(QStringLiteral("LinkID"), QStringLiteral("LinkID"), QStringLiteral("LinkID"), 600));
    id.setVisible(false);
    grdLinksEdit->columns().add(
        platform::GridColumnProps::make(QStringLiteral("Rank"), tr("Order"), QStringLiteral("Rank"), 700));
    grdLinksEdit->columns().add(platform::GridColumnProps::make(QStringLiteral("Description"), tr("Web Site Description"),
                                                                QStringLiteral("Description"), 3800));
    grdLinksEdit->columns().add(platform::GridColumnProps::make(QStringLiteral("Address"), tr("Web Site Address"),
                                                                QStringLiteral("Address"), 4200));
    // Long names and addresses end in "..."; the cell's editor shows them whole.
    for (const char* column : {"Description", "Address"})
        grdLinksEdit->column(QLatin1String(column)).setElided(true);
    connectGrid();
}

void frmSetupLinks::connectGrid()
{
    platform::GridEvents& events = grdLinksEdit->events();
    events.beforeDelete = [](bool&, bool& prompt) { prompt = core::options().ConfirmDeletes; };
    events.keyDown = [this](int& keyCode, int) { grdLinksEdit_KeyDown(keyCode); };
    events.mouseDown = [this](int button, int, double x, double) { grdLinksEdit_MouseDown(button, x); };
    events.mouseMove = [this](int button, int, double x, double y) { grdLinksEdit_MouseMove(button, x, y); };
    events.rowColChange = [this](platform::Recordset::Bookmark, int) { selectCellText(); };
    events.scroll = [this](int&) { grdLinksEdit->setCol(0); };
    events.error = [this](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grdLinksEdit, error, description);
    };
    core::storeRowOnLeavingGrid(grdLinksEdit);
}

void frmSetupLinks::Form_Load()
{
    core::MainState& state = core::mainState();
    grdLinksEdit->setBackColor(units::OleColor(state.BackColor));
    core::CenterForm(this);
    datLinks->setDatabaseName(QStringLiteral("tlg.dat"));
    datLinks->setRecordSource(QString::fromLatin1(SetupLinksSource));
    if (!datLinks->refresh())
        reportLoadFailure(datLinks->lastError().text());
    state.SetupFormOpen = true;
    chkLinkDisclaimer->setChecked(core::options().LinkDisclaimer);
}

void frmSetupLinks::reportLoadFailure(const QString& description)
{
    platform::Modal::messageBox(tr("An error occurred while loading your setup information."), platform::Buttons::Ok,
                                platform::Icon::Critical, tr("Error Loading Setup Info"));
    core::LogError(QStringLiteral("frmSetup"), QStringLiteral("Form_Load"), description);
}

// A link that cannot be written is asked about before any close: nothing is dropped without the
// user's choice.
void frmSetupLinks::done(int result)
{
    if (!m_unloaded && !core::storeBeforeClose(core::heldIn(this, {datLinks}), windowTitle()))
        return;
    Form_Unload();
    QDialog::done(result);
}

void frmSetupLinks::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    datLinks->updateRecord();
    core::mainState().SetupFormOpen = false;
    if (core::mainState().CurrentFormName != QLatin1String("frmLinks"))
        return;
    if (auto* links = qobject_cast<frmLinks*>(shellState().CurrentForm.data()))
        links->refreshLinks();
}

// The add dialog stores the link through datLinks and shows it in grdLinksEdit. What is typed in
// the links is stored first: refused, New is held back and says why.
void frmSetupLinks::cmdNewLink_Click()
{
    if (core::storeBeforeRowsChange(core::heldIn(this, {datLinks})))
        core::pendingHooks().AddRec(this, QStringLiteral("datLinks"));
}

void frmSetupLinks::cmdDeleteLink_Click()
{
    if (grdLinksEdit->selBookmarks().count() == 0)
        grdLinksEdit->selBookmarks().add(grdLinksEdit->bookmark());
    grdLinksEdit->deleteSelected();
}

void frmSetupLinks::cmdHelp_Click() { core::ShowHelp(this, false, HelpTopic); }

// A refusal of the settings file is told and keeps the window, the option as the file holds it.
void frmSetupLinks::cmdOK_Click()
{
    core::UserSave save({QStringLiteral("frmSetupLinks"), QStringLiteral("cmdOK_Click")});
    core::options().LinkDisclaimer = chkLinkDisclaimer->isChecked();
    if (save.storeSettings([] { core::SaveControlValues(); }))
        accept();
}

void frmSetupLinks::grdLinksEdit_KeyDown(int keyCode)
{
    // Delete in a cell acts on the cell's text, never on rows chosen before.
    if (keyCode == DeleteKey && grdLinksEdit->col() >= 0)
        grdLinksEdit->selBookmarks().removeAll();
}

void frmSetupLinks::grdLinksEdit_MouseDown(int button, double x)
{
    if (button == 2)
        OpenGridPopup(grdLinksEdit, x);
}

void frmSetupLinks::grdLinksEdit_MouseMove(int button, double x, double y)
{
    if (button != 1 || grdLinksEdit->whereIs(x, y) != platform::GridArea::RowSelector)
        return;
    const int row = grdLinksEdit->rowContaining(y);
    if (row >= 0)
        grdLinksEdit->selBookmarks().add(grdLinksEdit->rowBookmark(row));
}

void frmSetupLinks::selectCellText()
{
    platform::GridActiveCell cell = grdLinksEdit->activeCell();
    cell.setSelStart(0);
    cell.setSelLength(int(cell.text().size()));
}

} // namespace shell
