#include <gtest/gtest.h>

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "platform/LaunchRecorder.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/frmAddRec.h"
#include "shell/ShellState.h"
#include "shell/RowCommandState.h"
#include "shell/frmLinks.h"
#include "shell/frmSetupLinks.h"
#include "support/DatabaseDump.h"
#include "support/HostileInput.h"
#include "support/KeyTyping.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"
#include "units/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using core::MainDB;
using shell::frmLinks;
using shell::frmSetupLinks;

namespace {

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        shell::resetRowCommandState();
    }
    void TearDown() override
    {
        shell::resetRowCommandState();
        core::resetPendingHooks();
    }

    std::unique_ptr<frmLinks> openLinks()
    {
        auto window = std::make_unique<frmLinks>();
        window->resize(650, 440);
        window->show();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        return window;
    }

    // The pointer moved over a shown row of the links grid (or below the last one).
    static void hover(frmLinks& window, int shownRow)
    {
        platform::DataGrid* grid = window.grdLinks;
        const platform::GridGeometry geometry(*grid);
        const QPoint at(geometry.cellRect(0, 2).center().x(),
                        geometry.rowTop(shownRow) + geometry.rowHeight(shownRow) / 2);
        moveMouse(grid->viewport(), at);
    }
    static void moveMouse(QWidget* widget, const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    static QString address(int linkId)
    {
        return MainDB().scalar("SELECT Address FROM links WHERE LinkID = ?", {linkId}).toString();
    }
    static int linkCount() { return MainDB().scalar("SELECT count(*) FROM links").toInt(); }

    testsupport::TempFolders folders;
};

TEST_F(LinksTest, ListsTheLinksByRankAndOpensThePointedRow)
{
    ASSERT_TRUE(MainDB().execute("UPDATE links SET Rank = 0 WHERE LinkID = 7"));
    auto window = openLinks();
    platform::DataGrid* grid = window->grdLinks;
    ASSERT_EQ(grid->rows(), 10);
    EXPECT_EQ(grid->column("LinkID").cellValue(grid->rowBookmark(0)).toInt(), 7) << "rank 0 comes first";
    EXPECT_EQ(grid->column("LinkID").cellValue(grid->rowBookmark(1)).toInt(), 1);
    EXPECT_FALSE(window->pnlLink->isVisible());

    platform::LaunchRecorder launches;
    hover(*window, 2);
    EXPECT_TRUE(window->pnlLink->isVisible());
    EXPECT_TRUE(window->pnlLink1->isVisible());
    EXPECT_EQ(window->hoveredRow(), 2);
    EXPECT_EQ(grid->row(), 2) << "the pointed row becomes current";
    EXPECT_EQ(window->pnlLink->text(), grid->column("Description").cellText(grid->rowBookmark(2)));
    EXPECT_EQ(window->pnlLink->toolTip(), address(2));

    QTest::mouseClick(window->pnlLink, Qt::LeftButton);
    ASSERT_EQ(launches.launches().size(), 1);
    EXPECT_EQ(launches.launches()[0].url, QUrl(address(2)));
}

// The spacer the panels lie over holds no cell: the grid opens on the first link's description, a
// reader is told of the descriptions alone, and Tab goes from one row's link to the next.
TEST_F(LinksTest, TheKeysAndAReaderMeetOnlyTheLinks)
{
    auto window = openLinks();
    platform::DataGrid* grid = window->grdLinks;
    grid->setFocus();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->tableInterface(), nullptr);
    EXPECT_EQ(reader->tableInterface()->columnCount(), 1);
    EXPECT_EQ(reader->tableInterface()->columnDescription(0), "Click on a Web Site Below");
    const auto heard = [reader] {
        QAccessibleInterface* cell = reader->focusChild();
        return cell ? cell->text(QAccessible::Name) : QString();
    };
    const QString first = grid->column("Description").cellText(grid->rowBookmark(0));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(heard(), first) << "opened on the first link";
    EXPECT_EQ(grid->shownCol(), grid->column("Description").index());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->absolutePosition(), 1);
    EXPECT_EQ(heard(), grid->column("Description").cellText(grid->rowBookmark(1))) << "one Tab, the next link";
}

TEST_F(LinksTest, PanelsFollowTheRowAndLeaveOffTheList)
{
    auto window = openLinks();
    hover(*window, 2);
    const int topAtRow2 = window->pnlLink->y();
    hover(*window, 5);
    EXPECT_EQ(window->hoveredRow(), 5);
    EXPECT_GT(window->pnlLink->y(), topAtRow2);
    EXPECT_EQ(window->pnlLink1->y(), window->pnlLink->y());
    EXPECT_EQ(window->pnlLink->toolTip(), address(6));

    hover(*window, 12);
    EXPECT_FALSE(window->pnlLink->isVisible()) << "below the last link";
    EXPECT_EQ(window->hoveredRow(), -1);

    hover(*window, 5);
    moveMouse(window.get(), QPoint(3, 3));
    EXPECT_FALSE(window->pnlLink->isVisible()) << "the window's background hides the panels";
    hover(*window, 5);
    EXPECT_TRUE(window->pnlLink->isVisible()) << "coming back onto the same row shows them again";
}

TEST_F(LinksTest, AnAddressThatIsNoWebPageIsRefusedWithAMessage)
{
    ASSERT_TRUE(MainDB().execute("UPDATE links SET Address = 'file:///etc/passwd' WHERE LinkID = 1"));
    auto window = openLinks();
    platform::LaunchRecorder launches;
    tests::Responder responder;
    responder.expectBox("Unable to Open Link", platform::Answer::Ok);
    hover(*window, 0);
    QTest::mouseClick(window->pnlLink1, Qt::LeftButton);
    EXPECT_TRUE(launches.launches().isEmpty());
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_TRUE(responder.records()[0].text.contains("http://")) << responder.records()[0].text.toStdString();
}

TEST_F(LinksTest, ABrowserThatCannotStartGetsTheHelpBox)
{
    auto window = openLinks();
    platform::LaunchRecorder launches;
    launches.setFailing(true);
    tests::Responder responder;
    responder.expectBox("Error Opening Web Browser", platform::Answer::Ok);
    hover(*window, 1);
    QTest::mouseClick(window->pnlLink, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records()[0].icon, platform::Icon::Critical);
    EXPECT_TRUE(responder.records()[0].hasHelp);
}

TEST_F(LinksTest, ResourceCentreOpensOnTheConfiguredSiteOnly)
{
    auto window = openLinks();
    platform::LaunchRecorder launches;
    {
        tests::Responder responder;
        responder.expectBox(platform::Modal::shownTitle({}), platform::Answer::Ok);
        QTest::mouseClick(window->pnlMoreLinks, Qt::LeftButton);
        EXPECT_TRUE(responder.records()[0].text.contains("not configured"));
        EXPECT_TRUE(launches.launches().isEmpty());
    }
    core::SaveSettingString(platform::keys::ProgramKey, platform::keys::WebSite, "https://example.org/");
    QTest::mouseClick(window->pnlMoreLinks, Qt::LeftButton);
    ASSERT_EQ(launches.launches().size(), 1);
    EXPECT_EQ(launches.launches()[0].url, QUrl("https://example.org/resource_center.htm?source=tlgvexa"));
}

TEST_F(LinksTest, DisclaimerButtonShowsTheDisclaimerUnlessRemoved)
{
    {
        auto window = openLinks();
        EXPECT_TRUE(window->cmdDisclaimer->isVisible());
        tests::Responder responder;
        responder.expectBox("Links Disclaimer", platform::Answer::Ok);
        QTest::mouseClick(window->cmdDisclaimer, Qt::LeftButton);
    }
    core::options().LinkDisclaimer = true;
    auto window = openLinks();
    EXPECT_FALSE(window->cmdDisclaimer->isVisible());
    EXPECT_TRUE(window->cmdEdit->isVisible());
}

TEST_F(LinksTest, LoadHandsItselfToTheCrewRestrictions)
{
    QString restricted;
    core::pendingHooks().ApplyCrewRestrictions = [&restricted](const QString& formName, QWidget* window) {
        restricted = formName;
        for (const char* name : {"cmdEdit", "cmdDisclaimer"})
            window->findChild<QWidget*>(name)->hide();
    };
    auto window = openLinks();
    EXPECT_EQ(restricted, "frmLinks");
    EXPECT_FALSE(window->cmdEdit->isVisible());
    EXPECT_FALSE(window->cmdDisclaimer->isVisible());
}

TEST_F(LinksTest, ResizeScalesTheControlsAndKeepsThePanelWidths)
{
    core::MainState& state = core::mainState();
    state.ViewAreaWidth = state.LastViewWidth = 9600;
    state.ViewAreaHeight = state.LastViewHeight = 6600;
    auto window = openLinks();
    const QRectF grid = window->twipsGeometry(window->grdLinks);
    const QRectF edit = window->twipsGeometry(window->cmdEdit);
    window->Form_Resize();
    EXPECT_EQ(window->twipsGeometry(window->grdLinks), grid) << "the same view area moves nothing";
    EXPECT_EQ(window->grdLinks->column("Spacer").width(), 210);
    EXPECT_EQ(window->twipsGeometry(window->pnlLink1).width(), 225);

    state.ViewAreaWidth = 19200;
    state.ViewAreaHeight = 13200;
    window->Form_Resize();
    const QRectF wider = window->twipsGeometry(window->grdLinks);
    EXPECT_DOUBLE_EQ(wider.width(), grid.width() * 2);
    EXPECT_DOUBLE_EQ(wider.height(), grid.height() * 2);
    EXPECT_DOUBLE_EQ(wider.left(), grid.left()) << "the grid keeps its place";
    const QRectF movedEdit = window->twipsGeometry(window->cmdEdit);
    EXPECT_DOUBLE_EQ(movedEdit.top(), edit.top() * 2);
    EXPECT_DOUBLE_EQ(movedEdit.width(), edit.width()) << "buttons keep their size";
    EXPECT_DOUBLE_EQ(window->twipsGeometry(window->pnlLink).width(), wider.width() - 225 - 300);
    EXPECT_DOUBLE_EQ(window->grdLinks->column("Description").width(), wider.width() - 210 - 240);
    EXPECT_EQ(state.LastViewWidth, 19200);
}

TEST_F(LinksTest, TheDesignFitsTheDefaultViewArea)
{
    // The view area of a main window at its default size, smaller than any fixed design.
    core::MainState& state = core::mainState();
    state.DesignViewWidth = state.ViewAreaWidth = state.LastViewWidth = 7950;
    state.ViewAreaHeight = state.LastViewHeight = state.DesignViewHeight = 5310;
    auto window = std::make_unique<frmLinks>();
    window->resize(units::twipsToPx(7950), units::twipsToPx(5310));
    window->show();
    QCoreApplication::processEvents();
    for (QWidget* control : {static_cast<QWidget*>(window->grdLinks), static_cast<QWidget*>(window->pnlMoreLinks),
                             static_cast<QWidget*>(window->cmdEdit), static_cast<QWidget*>(window->cmdDisclaimer)})
        EXPECT_TRUE(window->rect().contains(control->geometry())) << control->objectName().toStdString();
    EXPECT_LT(window->cmdEdit->geometry().bottom(), window->height() - units::twipsToPx(60));
    // Its heading names the list once: no caption bar repeats it, and readers still hear it.
    EXPECT_EQ(window->grdLinks->caption(), "");
    EXPECT_EQ(window->grdLinks->column("Description").caption(), "Click on a Web Site Below");
    EXPECT_EQ(window->grdLinks->accessibleName(), "Click on a Web Site Below");
}

// ---- the links setup window ----

class SetupLinksTest : public LinksTest {
protected:
    std::unique_ptr<frmSetupLinks> openSetup()
    {
        auto window = std::make_unique<frmSetupLinks>();
        window->show();
        QApplication::setActiveWindow(window.get());
        window->grdLinksEdit->setFocus();
        QCoreApplication::processEvents();
        return window;
    }
    static QPoint cell(platform::DataGrid* grid, int row, int column)
    {
        return platform::GridGeometry(*grid).cellRect(row, column).center();
    }
    static QPoint selector(platform::DataGrid* grid, int row)
    {
        const platform::GridGeometry geometry(*grid);
        return QPoint(geometry.selectorWidth() / 2, geometry.rowTop(row) + geometry.rowHeight(row) / 2);
    }
};

TEST_F(SetupLinksTest, LoadMarksTheSetupOpenAndUnloadClearsIt)
{
    core::options().LinkDisclaimer = true;
    auto window = openSetup();
    EXPECT_TRUE(core::mainState().SetupFormOpen);
    EXPECT_TRUE(window->chkLinkDisclaimer->isChecked());
    EXPECT_EQ(window->windowTitle(), "Links Setup");
    EXPECT_EQ(window->grdLinksEdit->rows(), 10);
    window->close();
    EXPECT_FALSE(core::mainState().SetupFormOpen);
}

TEST_F(SetupLinksTest, TypedChangesReachTheLinksTable)
{
    auto window = openSetup();
    platform::DataGrid* grid = window->grdLinksEdit;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, 0, 2));
    ASSERT_NE(grid->cellEditor(), nullptr);
    EXPECT_EQ(grid->activeCell().selLength(), grid->activeCell().text().size()) << "the whole text is selected";
    QTest::keyClicks(grid->cellEditor(), "Food guide");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Down);
    EXPECT_EQ(MainDB().scalar("SELECT Description FROM links WHERE LinkID = 1").toString(), "Food guide");
}

TEST_F(SetupLinksTest, DescriptionsAndAddressesKeepEveryTextExactlyAsTyped)
{
    auto window = openSetup();
    platform::DataGrid* grid = window->grdLinksEdit;
    const QString otherTables = testsupport::dumpDatabase(MainDB().path(), {"links"});
    const auto otherLinks = [] {
        return MainDB().scalar("SELECT group_concat(LinkID || Rank || Description || Address, '|') FROM links "
                               "WHERE LinkID <> 1").toString();
    };
    const QString others = otherLinks();
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        for (const char* field : {"Description", "Address"}) {
            const int column = QLatin1String(field) == QLatin1String("Description") ? 2 : 3;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, 0, column));
            ASSERT_NE(grid->cellEditor(), nullptr);
            QTest::keyClick(grid->cellEditor(), Qt::Key_A, Qt::ControlModifier);
            testsupport::typeText(grid->cellEditor(), input.text);
            QTest::keyClick(grid->cellEditor(), Qt::Key_Down);
            EXPECT_EQ(MainDB().scalar(QStringLiteral("SELECT %1 FROM links WHERE LinkID = 1").arg(QLatin1String(field)))
                          .toString(),
                      input.text)
                << field;
            QTest::keyClick(grid, Qt::Key_Up);
        }
    }
    EXPECT_EQ(otherLinks(), others);
    EXPECT_EQ(testsupport::dumpDatabase(MainDB().path(), {"links"}), otherTables);
}

TEST_F(SetupLinksTest, DeleteTakesTheCurrentRowOrTheSelectedRows)
{
    core::options().ConfirmDeletes = false;
    auto window = openSetup();
    platform::DataGrid* grid = window->grdLinksEdit;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, 1, 2));
    QTest::mouseClick(window->cmdDeleteLink, Qt::LeftButton);
    EXPECT_EQ(linkCount(), 9);
    EXPECT_EQ(MainDB().scalar("SELECT count(*) FROM links WHERE LinkID = 2").toInt(), 0);

    core::options().ConfirmDeletes = true;
    for (int row : {0, 2, 4})
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, selector(grid, row));
    ASSERT_EQ(grid->selBookmarks().count(), 3);
    tests::Responder responder;
    responder.expectBox("Delete Rows", platform::Answer::Yes);
    QTest::mouseClick(window->cmdDeleteLink, Qt::LeftButton);
    EXPECT_EQ(linkCount(), 6);
    EXPECT_EQ(MainDB().scalar("SELECT count(*) FROM links WHERE LinkID IN (1, 4, 6)").toInt(), 0);
}

TEST_F(SetupLinksTest, DeleteKeyInACellClearsTheRowSelection)
{
    auto window = openSetup();
    platform::DataGrid* grid = window->grdLinksEdit;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, 3, 2));
    grid->selBookmarks().add(grid->rowBookmark(0));
    ASSERT_GE(grid->col(), 0);
    QWidget* target = grid->cellEditor() ? grid->cellEditor() : static_cast<QWidget*>(grid);
    QTest::keyClick(target, Qt::Key_Delete);
    EXPECT_EQ(grid->selBookmarks().count(), 0);
    EXPECT_EQ(linkCount(), 10);
}

TEST_F(SetupLinksTest, NewAddsALinkThroughTheAddDialog)
{
    core::pendingHooks().AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
    ASSERT_TRUE(MainDB().execute("UPDATE links SET Rank = 99 WHERE LinkID = 10"));
    auto window = openSetup();
    tests::Responder responder;
    responder.expectWindow<entry::frmAddRec>([](entry::frmAddRec& w) {
        EXPECT_EQ(w.txtAddRec2[2]->text(), "10") << "after the highest rank but 99";
        QTest::keyClicks(w.txtAddRec2[0], "Recipes");
        w.txtAddRec2[1]->clear();
        QTest::keyClicks(w.txtAddRec2[1], "https://recipes.example.org");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(window->cmdNewLink, Qt::LeftButton);
    EXPECT_EQ(MainDB().scalar("SELECT Description || '|' || Address || '|' || Rank FROM links WHERE LinkID = 11").toString(),
              "Recipes|https://recipes.example.org|10");
    platform::DataGrid* grid = window->grdLinksEdit;
    EXPECT_EQ(grid->column("LinkID").value().toInt(), 11) << "the new row is current";
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(SetupLinksTest, OkSavesTheDisclaimerChoiceTheCloseBoxDoesNot)
{
    {
        auto window = openSetup();
        window->chkLinkDisclaimer->setChecked(true);
        window->close();
    }
    EXPECT_EQ(core::GetSettingString(platform::keys::ProgramKey, platform::keys::LinkDisclaimer), "");
    EXPECT_FALSE(core::options().LinkDisclaimer);
    auto window = openSetup();
    QTest::mouseClick(window->chkLinkDisclaimer, Qt::LeftButton);
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);
    EXPECT_EQ(core::GetSettingString(platform::keys::ProgramKey, platform::keys::LinkDisclaimer), "-1");
    EXPECT_TRUE(core::options().LinkDisclaimer);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SetupLinksTest, EditLinksShowsTheChangedListInTheLinksWindowAtOnce)
{
    core::mainState().CurrentFormName = "frmLinks";
    auto links = openLinks();
    shell::shellState().CurrentForm = links.get();
    tests::Responder responder;
    responder.expectWindow<frmSetupLinks>([](frmSetupLinks& setup) {
        platform::DataGrid* grid = setup.grdLinksEdit;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, 0, 2));
        QTest::keyClicks(grid->cellEditor(), "Changed");
        QTest::mouseClick(setup.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(links->cmdEdit, Qt::LeftButton);
    EXPECT_EQ(links->grdLinks->column("Description").cellText(links->grdLinks->rowBookmark(0)), "Changed");
}

} // namespace
