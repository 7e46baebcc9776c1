#include "catalogue/frmNutTargets.h"

#include "catalogue/CatalogueControls.h"
#include "core/DataAccess.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/ValueRefusal.h"
#include "core/WindowHelpers.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"
#include "platform/FieldText.h"
#include "platform/GridColumns.h"
#include "platform/Modal.h"
#include "platform/Transaction.h"
#include "units/NumberText.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace catalogue {
namespace {

const QString TargetsSql =
    QStringLiteral("SELECT nutrition_targets.* FROM nutrition_targets ORDER BY nutrition_targets.TargetID ;");
const QString TargetsListSql = QStringLiteral(
    "SELECT nutrition_targets.* FROM nutrition_targets WHERE ((nutrition_targets.TargetID) <> 1) "
    "ORDER BY nutrition_targets.TargetID ;");

constexpr int FirstCustomBox = 28;
constexpr int LastCustomBox = 32;
constexpr int BoxesPerColumn = 17;

bool isCustomBox(int box) { return box >= FirstCustomBox && box <= LastCustomBox; }

// The current profile's name, as the main window's summary panel shows it.
QString profileName()
{
    return core::LookupValueBound(QStringLiteral("PersonName"), QStringLiteral("people"), QStringLiteral("PersonID = ?"),
                                  {core::mainState().CurrentPersonID});
}

} // namespace

frmNutTargets::frmNutTargets(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNutTargets"));
    setWindowTitle(tr("Daily Nutritional Targets"));
    buildControls();
    bindSources();
    pnlNutTargetID->setText(tr("Selected Target for ") + profileName() + QStringLiteral(":"));
    captionCustomRows();
}

void frmNutTargets::buildControls()
{
    pnlNutTargetID = caption(QString(), QStringLiteral("pnlNutTargetID"), this);
    cboNutTargetID = named(new platform::DataCombo(this), QStringLiteral("cboNutTargetID"));
    cboNutTargetID->columns().assign(
        {platform::GridColumnProps::make(QStringLiteral("TargetID"), {}, QStringLiteral("TargetID"), 0),
         platform::GridColumnProps::make(QStringLiteral("TargetDesc"), tr("Target Set"), QStringLiteral("TargetDesc"),
                                         3600)});
    cboNutTargetID->columns()[0].setVisible(false);
    cboNutTargetID->setBoundColumn(QStringLiteral("TargetID"));
    cboNutTargetID->setListField(QStringLiteral("TargetDesc"));
    cboNutTargetID->events().click = [this] { cboNutTargetID_Click(); };
    cmdNewTarget = button(tr("New"), QStringLiteral("cmdNewTarget"), QString(), this);
    cmdDeleteTarget = button(tr("Delete"), QStringLiteral("cmdDeleteTarget"), QString(), this);
    connect(cmdNewTarget, &QPushButton::clicked, this, &frmNutTargets::cmdNewTarget_Click);
    connect(cmdDeleteTarget, &QPushButton::clicked, this, &frmNutTargets::cmdDeleteTarget_Click);

    auto* chooser = new QHBoxLayout;
    chooser->addWidget(pnlNutTargetID);
    chooser->addWidget(cboNutTargetID, 1);
    chooser->addWidget(cmdNewTarget);
    chooser->addWidget(cmdDeleteTarget);

    auto* note = caption(tr("Note: Enter \"N\" or leave blank if no target exists for a particular nutrient."),
                         QStringLiteral("lblNote"), this);
    cmdOK = button(tr("&Close"), QStringLiteral("cmdOK"), QString(), this);
    cmdHelp = button(tr("&Help"), QStringLiteral("cmdHelp"), QString(), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmNutTargets::cmdOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNutTargets::cmdHelp_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chooser);
    layout->addWidget(buildBoxes());
    layout->addLayout(buttons);
    // the set and its buttons, the boxes, then the buttons under them
    core::chainTabOrder({cboNutTargetID, cmdNewTarget, cmdDeleteTarget, txtTarget[1]});
    core::chainTabOrder({txtTarget[TargetBoxes], cmdOK, cmdHelp});
}

// Two columns of labelled boxes in food-label order; a custom row's box sits in its panel.
QWidget* frmNutTargets::buildBoxes()
{
    auto* frame = named(new QFrame(this), QStringLiteral("fraTargets"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(12);
    for (int i = 1; i <= TargetBoxes; ++i) {
        const int row = (i - 1) % BoxesPerColumn;
        const int column = (i - 1) / BoxesPerColumn * 2;
        lblTarget[i] = caption(targetBoxLabel(i), arrayName("lblTarget", i), frame);
        lblTarget[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtTarget[i] = numberBox(arrayName("txtTarget", i), frame);
        txtTarget[i]->setMaximumWidth(110);
        core::refuseWhenLeft(txtTarget[i], [i](const QString& text) { return targetBoxRefusal(i, text); });
        grid->addWidget(lblTarget[i], row, column);
        if (isCustomBox(i)) {
            pnlAddRec7[i] = named(new QFrame(frame), arrayName("pnlAddRec7", i));
            auto* inside = new QHBoxLayout(pnlAddRec7[i]);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(txtTarget[i]);
            grid->addWidget(pnlAddRec7[i], row, column + 1);
            lblTarget[i]->hide();
            pnlAddRec7[i]->hide();
            txtTarget[i]->hide();
        } else {
            grid->addWidget(txtTarget[i], row, column + 1);
        }
    }
    for (int i = 1; i < TargetBoxes; ++i)
        QWidget::setTabOrder(txtTarget[i], txtTarget[i + 1]);
    return frame;
}

void frmNutTargets::bindSources()
{
    datNutritionTargets = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datNutritionTargets"));
    datNutritionTargets->setRecordSource(TargetsSql);
    datNutritionTargets->refresh();
    datNutritionTargetsList =
        named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datNutritionTargetsList"));
    datNutritionTargetsList->setReadOnly(true);
    datNutritionTargetsList->setRecordSource(TargetsListSql);
    datNutritionTargetsList->refresh();
    cboNutTargetID->setDataSource(datNutritionTargetsList);
}

// A custom value among the journal's ten columns gets its row, under the user's short title.
void frmNutTargets::captionCustomRows()
{
    const auto& selected = journal::nutrientModel().SelectedNutrients;
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const int n = selected[slot].NutrientID;
        if (!isCustomBox(n))
            continue;
        lblTarget[n]->setText(selected[slot].NutDescription + QStringLiteral(":"));
        lblTarget[n]->show();
        pnlAddRec7[n]->show();
        txtTarget[n]->show();
    }
}

void frmNutTargets::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Activated) {
        core::CenterForm(this);
        Form_Activate();
    }
}

void frmNutTargets::chooseSet(int targetId)
{
    cboNutTargetID->setValue(targetId == 0 ? QVariant() : QVariant(targetId));
}

void frmNutTargets::Form_Activate()
{
    chooseSet(core::mainState().NutTargetID);
    cboNutTargetID_Click();
    Activated = true;
}

void frmNutTargets::cboNutTargetID_Click()
{
    const QVariant chosen = cboNutTargetID->value();
    const int wanted = chosen.isNull() ? 0 : chosen.toInt();
    // Values not stored stay on screen with their set; a refusal waits until the list has closed
    // and given back the focus.
    if (const int refused = Activated && shown_ != 0 ? firstRefusedBox() : 0; refused != 0) {
        core::mainState().NutTargetID = shown_;
        chooseSet(shown_);
        QMetaObject::invokeMethod(this, [this, refused] { refuseBox(refused); }, Qt::QueuedConnection);
        return;
    }
    if (!SaveTargetValues()) {
        core::mainState().NutTargetID = shown_;
        chooseSet(shown_);
        return;
    }
    core::mainState().NutTargetID = wanted;
    // The reference set is never shown, even when a profile names it.
    shown_ = wanted != 0 && wanted != ReferenceTargetID && findSet(wanted) ? wanted : 0;
    if (shown_ != 0)
        LoadTargetValues();
    showSetControls();
}

// Delete only for a shown set of the user's own; the boxes only while a set is shown, so that
// nothing typed can go into another set.
void frmNutTargets::showSetControls()
{
    cmdDeleteTarget->setEnabled(shown_ != 0 && !isProtectedTargetSet(shown_));
    for (int i = 1; i <= TargetBoxes; ++i)
        txtTarget[i]->setEnabled(shown_ != 0);
}

bool frmNutTargets::findSet(int targetId)
{
    platform::Recordset& sets = datNutritionTargets->recordset();
    return sets.findFirst(QStringLiteral("TargetID = ?"), {targetId}) && !sets.noMatch();
}

// The boxes go into the set they were shown for; a set deleted meanwhile receives nothing.
// A write the data file refuses is told; the boxes keep what was typed.
bool frmNutTargets::SaveTargetValues()
{
    if (const int refused = shownSetRefusal(); refused != 0) {
        refuseBox(refused);
        return false;
    }
    core::UserSave save({ModuleName, QStringLiteral("SaveTargetValues")});
    platform::DbError error;
    if (writeShownValues(&error))
        return true;
    save.refuse(error);
    return false;
}

int frmNutTargets::shownSetRefusal()
{
    return Activated && shown_ != 0 && findSet(shown_) ? firstRefusedBox() : 0;
}

// The boxes' values into the shown set, telling nothing; true when there is no set to write to.
bool frmNutTargets::writeShownValues(platform::DbError* error)
{
    if (!Activated || shown_ == 0 || !findSet(shown_))
        return true;
    platform::Recordset& sets = datNutritionTargets->recordset();
    bool stored = sets.edit();
    if (stored) {
        for (int i = 1; i <= TargetBoxes; ++i) {
            const std::optional<double> number = units::parseNumber(txtTarget[i]->text().trimmed());
            sets.setField(targetBoxField(i), number ? QVariant(*number) : QVariant());
        }
        stored = sets.update();
    }
    if (!stored) {
        *error = sets.lastError();
        sets.cancelUpdate();
    }
    return stored;
}

int frmNutTargets::firstRefusedBox() const
{
    for (int i = 1; i <= TargetBoxes; ++i)
        if (!targetBoxRefusal(i, txtTarget[i]->text()).isEmpty())
            return i;
    return 0;
}

bool frmNutTargets::refuseBox(int box)
{
    return core::refuseByRule(txtTarget[box], [box](const QString& text) { return targetBoxRefusal(box, text); });
}

void frmNutTargets::LoadTargetValues()
{
    const platform::Recordset& sets = datNutritionTargets->recordset();
    for (int i = 1; i <= TargetBoxes; ++i)
        txtTarget[i]->setText(platform::FieldText::toText(sets.field(targetBoxField(i))));
}

void frmNutTargets::refreshList()
{
    datNutritionTargetsList->refresh();
    cboNutTargetID->refresh();
}

void frmNutTargets::cmdNewTarget_Click()
{
    core::pendingHooks().AddRec(this, QStringLiteral("datNutritionTargets"));
    refreshList();
    chooseSet(core::mainState().NutTargetID);
    cboNutTargetID_Click();
}

void frmNutTargets::cmdDeleteTarget_Click()
{
    if (shown_ == 0 || isProtectedTargetSet(shown_))
        return;
    const platform::Answer answer =
        platform::Modal::messageBox(tr("Are you sure that you want to delete the current set of Target values?"),
                                    platform::Buttons::YesNo, platform::Icon::Question, tr("Delete Targets?"));
    if (answer != platform::Answer::Yes)
        return;
    // Every profile that followed the set, not only this one, is left with no set.
    core::UserSave save({ModuleName, QStringLiteral("cmdDeleteTarget_Click")});
    platform::DbError error;
    if (!deleteTargetSet(core::MainDB(), shown_, &error)) {
        save.refuse(error, core::deleteFailureReason(error));
        return;
    }
    shown_ = 0;
    datNutritionTargets->refresh();
    refreshList();
    core::mainState().NutTargetID = 0;
    chooseSet(0);
    cboNutTargetID_Click();
}

void frmNutTargets::cmdOK_Click() { accept(); }

void frmNutTargets::cmdHelp_Click() { core::ShowHelp(this, false, HelpTopic); }

// The values shown and the profile's choice of the set are one unit; a refusal or a failure is told
// (a failure while the window closes is asked about instead).
bool frmNutTargets::storeAsOneUnit()
{
    if (const int refused = shownSetRefusal(); refused != 0) {
        refuseBox(refused);
        return false;
    }
    platform::Database& db = core::MainDB();
    core::UserSave save({ModuleName, QStringLiteral("SaveTargetValues")});
    return save.store(db, [this, &db] {
        platform::DbError error;
        return writeShownValues(&error)
               && db.execute(QStringLiteral("UPDATE people SET NutTargetID = ? WHERE PersonID = ?"),
                             {core::mainState().NutTargetID, core::mainState().CurrentPersonID});
    });
}

// The profile's set as stored, shown again with its values: nothing typed or chosen is left.
void frmNutTargets::dropUnsaved()
{
    const QString stored = core::LookupValueBound(QStringLiteral("NutTargetID"), QStringLiteral("people"),
                                                  QStringLiteral("PersonID = ?"), {core::mainState().CurrentPersonID});
    core::mainState().NutTargetID = stored.toInt();
    if (shown_ != 0 && findSet(shown_))
        LoadTargetValues();
}

// However the window closes, the values shown and the profile's choice of the set are stored as
// one unit. Values refused keep the window open (told); a store that fails is asked about, and
// nothing is dropped without the user's choice.
void frmNutTargets::done(int result)
{
    if (Activated) {
        core::HeldEntry held;
        held.store = [this] { return storeAsOneUnit(); };
        held.what = [this] {
            return tr("the targets and the set chosen for %1").arg(profileName());
        };
        held.drop = [this] { dropUnsaved(); };
        if (!core::storeBeforeClose(held, windowTitle()))
            return;
        journal::LoadNutritionTargets();
        Activated = false;
        core::announceDataChange(core::DataChange::Targets);
    }
    QDialog::done(result);
}

} // namespace catalogue
