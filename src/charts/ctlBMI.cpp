#include "charts/ctlBMI.h"

#include "calendar/frmMain1.h"
#include "charts/BmiChart.h"
#include "charts/ChartError.h"
#include "charts/ChartFonts.h"
#include "charts/PainterSurface.h"
#include "core/DataAccess.h"
#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Database.h"
#include "platform/Modal.h"

#include <QLabel>
#include <QPainter>

namespace charts {
namespace {


// What one drawing reads of the program.
struct BmiInputs {
    int UomID = 0;
    QString PersonID;
    QDate FirstWeightDate;
    QDate LastWeightDate;
    QString GoalText;
};

BmiInputs currentInputs()
{
    const core::MainState& state = core::mainState();
    BmiInputs inputs{core::options().UomID, state.CurrentPersonID, state.FirstWeightDate, state.LastWeightDate, {}};
    // The goal as the summary panel shows it; without a panel there is no goal to read.
    if (calendar::frmMain1* panel = calendar::frmMain1::current())
        inputs.GoalText = panel->txtGoal->text();
    return inputs;
}

double requiredNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw ChartError(ChartErrors::InvalidUseOfNull);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw ChartError(ChartErrors::TypeMismatch);
    return number;
}

std::optional<platform::QueryResult> runQuery(const QString& sql, const platform::SqlParams& params)
{
    platform::Database& db = core::MainDB();
    std::optional<platform::QueryResult> result = db.query(sql, params);
    if (!result)
        throw ChartError(db.lastError().text());
    return result;
}

QVariant field(const platform::QueryResult& result, int row, const QString& name)
{
    for (int column = 0; column < result.columns.size(); ++column) {
        if (result.columns.at(column).name.compare(name, Qt::CaseInsensitive) == 0)
            return result.rows.at(row).at(column);
    }
    throw ChartError(QStringLiteral("Item not found in this collection."));
}

BmiHeightTexts readPersonHeight(const BmiInputs& inputs)
{
    const auto people = runQuery(QStringLiteral("SELECT people.* FROM people WHERE people.PersonID = ?"),
                                 {inputs.PersonID});
    if (people->rows.isEmpty())
        throw ChartError(ChartErrors::NoCurrentRecord);
    return personHeightTexts(requiredNumber(field(*people, 0, QStringLiteral("HeightFeet"))),
                             requiredNumber(field(*people, 0, QStringLiteral("HeightInches"))), inputs.UomID);
}

QString weightOn(const BmiInputs& inputs, const QDate& day)
{
    const QString weight = core::LookupValueBound(
        QStringLiteral("ThisWeight"), QStringLiteral("weight_loss"),
        QStringLiteral("weight_loss.PersonID = ? AND weight_loss.ThisDate = ?"), {inputs.PersonID, day});
    return weight.isEmpty() ? QStringLiteral("0") : weight;
}

BmiMarkers snappedMarkers(const BmiInputs& inputs)
{
    const QString current = weightOn(inputs, inputs.LastWeightDate);
    const QString starting = weightOn(inputs, inputs.FirstWeightDate);
    // A profile without a goal has no goal marker.
    const QString goal = inputs.GoalText.trimmed().isEmpty() ? QString() : snappedWeightText(inputs.GoalText, inputs.UomID);
    return {snappedWeightText(current, inputs.UomID), snappedWeightText(starting, inputs.UomID), goal};
}

// The rows of the unit system in their stored order: grouped by height, weights left to right.
QList<BmiRow> readBmiRows(int uomId)
{
    const auto grid = runQuery(QStringLiteral("SELECT bmi.* FROM bmi WHERE bmi.UomID = ? ORDER BY bmi.rowid"), {uomId});
    QList<BmiRow> rows;
    for (int row = 0; row < grid->rows.size(); ++row) {
        rows << BmiRow{requiredNumber(field(*grid, row, QStringLiteral("Height"))),
                       requiredNumber(field(*grid, row, QStringLiteral("Weight"))),
                       requiredNumber(field(*grid, row, QStringLiteral("bmi")))};
    }
    return rows;
}

void drawCell(PainterSurface& surface, const BmiCell& cell)
{
    const QRectF& r = cell.Rect;
    surface.filledBox(r.left(), r.top(), r.right(), r.bottom(), cell.Fill);
    surface.box(r.left(), r.top(), r.right(), r.bottom(), BmiOutlineColor);
    if (cell.Text.isEmpty())
        return;
    QFont font = surface.font();
    font.setPointSizeF(cell.FontSize);
    font.setBold(cell.Bold);
    surface.setFont(font);
    surface.setCurrentX(r.left() + r.width() / 2 - surface.textWidth(cell.Text) / 2);
    surface.setCurrentY(r.top() + cell.TextTop);
    surface.print(cell.Text);
}

// What tells one failed drawing from another: its inputs, its size and its error.
QString failureOf(const BmiInputs& inputs, bool magnified, const QString& description)
{
    return QStringList{inputs.PersonID, QString::number(inputs.UomID), inputs.FirstWeightDate.toString(Qt::ISODate),
                       inputs.LastWeightDate.toString(Qt::ISODate), inputs.GoalText,
                       magnified ? QStringLiteral("magnified") : QString(), description}
        .join(QLatin1Char('\n'));
}

} // namespace

ctlBMI::ctlBMI(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.BackColor = BmiLabelColor;
    m_surface.Font = designFont(QStringLiteral("Small Fonts"), 6);
    m_image = blankImage(size());
}

void ctlBMI::DrawBMI(bool Magnified)
{
    const BmiInputs inputs = currentInputs();
    try {
        const BmiColors colors = bmiColors(core::GetNumColors());
        const BmiLayout layout = bmiLayout(Magnified);
        m_surface.Font = designFont(layout.FontName, layout.CellFontSize);
        const BmiHeightTexts person = readPersonHeight(inputs);
        const BmiMarkers markers = snappedMarkers(inputs);
        const QList<BmiRow> rows = readBmiRows(inputs.UomID);

        // The surface clears the whole image: one of the right size is drawn over where it lies.
        if (m_image.size() != size().expandedTo(QSize(1, 1)))
            m_image = blankImage(size());
        QPainter painter(&m_image);
        PainterSurface surface(painter, m_surface);
        surface.clear();
        const BmiGrid grid = bmiGrid(rows, inputs.UomID, person, markers, colors, layout);
        for (const BmiCell& cell : grid.Cells)
            drawCell(surface, cell);
        QFont regular = surface.font();
        regular.setBold(false);
        surface.setFont(regular);
        if (!grid.Error.isEmpty())
            throw ChartError(grid.Error);
        m_failure.clear();
    } catch (const ChartError& error) {
        tellFailure(failureOf(inputs, Magnified, error.description()), error.description());
    }
    update();
}

void ctlBMI::tellFailure(const QString& failure, const QString& description)
{
    // The hosts draw on every activation and resize, and answering the box activates the host
    // again: the same failure on the same inputs has been told already.
    if (failure == m_failure)
        return;
    m_failure = failure; // before the box, whose answer draws again
    platform::Modal::messageBox(QStringLiteral("An error occurred while calculating your BMI chart."),
                                platform::Buttons::Ok, platform::Icon::Critical,
                                QStringLiteral("Error Calculating BMI Data"));
    core::LogError(QStringLiteral("ctlBMI"), QStringLiteral("DrawBMI"), description);
}

bool ctlBMI::profileHasBmi()
{
    const BmiInputs inputs = currentInputs();
    if (!inputs.FirstWeightDate.isValid())
        return false;
    try {
        readPersonHeight(inputs);
    } catch (const ChartError&) {
        return false;
    }
    return true;
}

QImage ctlBMI::blankImage(const QSize& size) const
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    image.fill(units::toQColor(m_surface.BackColor));
    return image;
}

void ctlBMI::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

void ctlBMI::resizeEvent(QResizeEvent*)
{
    QImage grown = blankImage(size());
    QPainter painter(&grown);
    painter.drawImage(QPoint(0, 0), m_image);
    painter.end();
    m_image = grown;
}

} // namespace charts
