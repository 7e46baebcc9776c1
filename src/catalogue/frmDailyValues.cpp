#include "catalogue/frmDailyValues.h"

#include "catalogue/CatalogueControls.h"
#include "core/MainDb.h"
#include "core/WindowHelpers.h"
#include "platform/Modal.h"
#include "platform/Recordset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace catalogue {
namespace {

const QString ReferenceSql = QStringLiteral(
    "SELECT nutrition_targets.* FROM nutrition_targets WHERE ((nutrition_targets.TargetID) = 1);");

// Each offered place's caption, in the order of DailyValueBoxes.
const char* const Labels[] = {"Total Fat (%):",  "Saturated Fat (%):", "Cholesterol (%):", "Sodium (%):",
                              "Potassium (%):",  "Carbs (%):",         "Fiber (%):",       "Protein (%):",
                              "Vitamin A (%):",  "Vitamin C (%):",     "Calcium (%):",     "Iron (%):",
                              "Vitamin E (%):",  "Vitamin B6 (%):",    "Vitamin B12 (%):", "Zinc (%):"};

std::optional<double> referenceValue(const platform::Recordset& reference, const QString& field)
{
    if (!reference.hasCurrent())
        return std::nullopt;
    const QVariant value = reference.field(field);
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

frmDailyValues::frmDailyValues(QWidget* foodForm) : QDialog(foodForm), foodForm_(foodForm)
{
    setObjectName(QStringLiteral("frmDailyValues"));
    setWindowTitle(tr("Convert from Percent of Daily Value"));
    buildControls();
}

void frmDailyValues::buildControls()
{
    auto* intro = panel(tr("For some nutrients on your food label, you may only have the \"% Daily Value\" to work "
                           "with.  Here, you can enter the percentages listed on your food label and Trimlog Vexa "
                           "will figure out the actual nutritional values for you."),
                        QStringLiteral("lblIntro"), this);
    auto* header = caption(tr("Enter the percentages for the nutrients that you would like to convert and click "
                              "<OK>."),
                           QStringLiteral("lblHeader"), this);
    header->setWordWrap(true);
    auto* grid = new QGridLayout;
    QWidget* previous = nullptr;
    for (int i = 0; i < int(DailyValueBoxes.size()); ++i) {
        const int k = DailyValueBoxes[i];
        auto* label = caption(tr(Labels[i]), arrayName("lblAddRec0", k), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtAddRec0[k] = numberBox(arrayName("txtAddRec0", k), this);
        txtAddRec0[k]->setMaximumWidth(100);
        grid->addWidget(label, i % 8, i / 8 * 2);
        grid->addWidget(txtAddRec0[k], i % 8, i / 8 * 2 + 1);
        if (previous)
            QWidget::setTabOrder(previous, txtAddRec0[k]);
        previous = txtAddRec0[k];
    }
    auto* warning = panel(tr("Because many percentages on your food label are rounded, please remember that this "
                             "conversion can only give you a close approximation to the actual nutritional value."),
                          QStringLiteral("lblWarning"), this);
    cmdOK = button(tr("OK"), QStringLiteral("cmdOK"), QString(), this);
    cmdCancel = button(tr("&Cancel"), QStringLiteral("cmdCancel"), QString(), this);
    connect(cmdOK, &QPushButton::clicked, this, &frmDailyValues::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDailyValues::cmdCancel_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(header);
    layout->addLayout(grid);
    layout->addWidget(warning);
    layout->addLayout(buttons);
    intro->setMinimumWidth(460);
}

// The food form's own box of that place (this window's boxes carry the same names).
QLineEdit* frmDailyValues::formBox(int box) const
{
    if (!foodForm_)
        return nullptr;
    const QString name = arrayName("txtAddRec0", box);
    for (QLineEdit* candidate : foodForm_->findChildren<QLineEdit*>(name)) {
        if (candidate->window() != this)
            return candidate;
    }
    return nullptr;
}

void frmDailyValues::cmdOK_Click()
{
    const platform::Recordset reference(core::MainDB(), ReferenceSql, {}, platform::Recordset::Type::Snapshot);
    for (int k : DailyValueBoxes) {
        const QString field = targetBoxField(k);
        const std::optional<QString> amount =
            dailyValueAmount(txtAddRec0[k]->text(), referenceValue(reference, field), field);
        QLineEdit* box = formBox(k);
        if (amount && box)
            box->setText(*amount);
    }
    accept();
}

void frmDailyValues::cmdCancel_Click() { reject(); }

void frmDailyValues::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    core::CenterForm(this);
}

void ShowDailyValues(QWidget* foodForm)
{
    frmDailyValues window(foodForm);
    platform::Modal::showModal(window, foodForm);
}

} // namespace catalogue
