#include "entry/frmConfirmMealUpdates.h"

#include "core/NamedControl.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "entry/EntryControls.h"
#include "entry/EntryState.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"
#include "units/Twips.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace entry {
namespace {

constexpr int NeverAdjust = 0;
constexpr int AlwaysAdjust = 1;
constexpr int AlwaysAsk = 2;

using core::named;

} // namespace

frmConfirmMealUpdates::frmConfirmMealUpdates(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfirmMealUpdates"));
    setWindowTitle(tr("Adjust Nutrients?"));
    buildControls();
    setFixedSize(units::twipsToPx(5160, 2790));
    core::CenterForm(this);
    switch (core::options().ConfirmMealsUpdates) {
    case NeverAdjust: optConfirmMealUpdates0->setChecked(true); break;
    case AlwaysAdjust: optConfirmMealUpdates1->setChecked(true); break;
    case AlwaysAsk: optConfirmMealUpdates2->setChecked(true); break;
    default: break;
    }
}

void frmConfirmMealUpdates::buildControls()
{
    pnlHeaderPic = named(new QLabel(this), "pnlHeaderPic");
    pnlHeaderPic->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    pnlHeaderPic->setAlignment(Qt::AlignCenter);
    place(pnlHeaderPic, 120, 120, 600, 600);
    lblHeader = named(new QLabel(tr("Adjust the Nutrients for this meal to reflect the new serving size?"), this),
                      "lblHeader");
    lblHeader->setWordWrap(true);
    lblHeader->setTextFormat(Qt::PlainText);
    place(lblHeader, 840, 120, 4200, 600);

    cmdOK = named(new QPushButton(tr("&Yes"), this), "cmdOK");
    cmdNo = named(new QPushButton(tr("&No"), this), "cmdNo");
    place(cmdOK, 1320, 840, 1095, 375);
    place(cmdNo, 2640, 840, 1095, 375);

    auto* rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    place(rule, 120, 1350, 4920, 60);
    optConfirmMealUpdates1 = named(new QRadioButton(tr("Always Adjust"), this), "optConfirmMealUpdates1");
    optConfirmMealUpdates0 = named(new QRadioButton(tr("Never Adjust"), this), "optConfirmMealUpdates0");
    optConfirmMealUpdates2 = named(new QRadioButton(tr("Always Ask Me What to do"), this), "optConfirmMealUpdates2");
    place(optConfirmMealUpdates1, 600, 1500, 4200, 300);
    place(optConfirmMealUpdates0, 600, 1860, 4200, 300);
    place(optConfirmMealUpdates2, 600, 2220, 4200, 300);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {optConfirmMealUpdates1, optConfirmMealUpdates0, optConfirmMealUpdates2})
        group->addButton(option);

    // Neither answer is pressed by an Enter on arrival (the one that ended the typed servings).
    cmdOK->setAutoDefault(false);
    cmdNo->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, &frmConfirmMealUpdates::cmdOK_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmConfirmMealUpdates::cmdNo_Click);
}

// The keys start on the standing choice, which a reader says; Enter there answers nothing.
void frmConfirmMealUpdates::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (QRadioButton* option : {optConfirmMealUpdates1, optConfirmMealUpdates0, optConfirmMealUpdates2})
        if (option->isChecked())
            option->setFocus(Qt::ActiveWindowFocusReason);
}

void frmConfirmMealUpdates::cmdOK_Click()
{
    entryState().MealUpdatesAnswer = true;
    accept();
}

void frmConfirmMealUpdates::cmdNo_Click()
{
    entryState().MealUpdatesAnswer = false;
    reject();
}

int frmConfirmMealUpdates::chosenOption() const
{
    if (optConfirmMealUpdates0->isChecked())
        return NeverAdjust;
    if (optConfirmMealUpdates1->isChecked())
        return AlwaysAdjust;
    return AlwaysAsk;
}

// Whichever way the window closes, a changed option is kept and saved; a refusal of the settings
// file is told, and the option stays as the file holds it.
void frmConfirmMealUpdates::done(int result)
{
    const int chosen = chosenOption();
    if (chosen != core::options().ConfirmMealsUpdates) {
        core::UserSave save({QStringLiteral("frmConfirmMealUpdates"), QStringLiteral("Form_Unload")});
        core::options().ConfirmMealsUpdates = chosen;
        save.storeSettings([chosen] {
            core::SaveSettingString(QLatin1String(platform::keys::ProgramKey),
                                    QLatin1String(platform::keys::ConfirmMealsUpdates), QString::number(chosen));
        });
    }
    QDialog::done(result);
}

bool MealUpdatesWanted()
{
    switch (core::options().ConfirmMealsUpdates) {
    case NeverAdjust: return false;
    case AlwaysAdjust: return true;
    default: break;
    }
    entryState().MealUpdatesAnswer = true;
    frmConfirmMealUpdates prompt;
    platform::Modal::showModal(prompt);
    return entryState().MealUpdatesAnswer;
}

} // namespace entry
