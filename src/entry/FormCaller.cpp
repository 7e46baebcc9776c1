#include "entry/FormCaller.h"

#include "core/PendingHooks.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/DateText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace entry {

FormCaller::FormCaller(QWidget* window) : m_window(window) {}

QString FormCaller::formName() const { return m_window ? m_window->objectName() : QString(); }

template <typename T>
T* FormCaller::control(const QString& name)
{
    T* found = m_window ? m_window->findChild<T*>(name) : nullptr;
    if (!found)
        m_error = QStringLiteral("Control not found: %1 on %2").arg(name, formName());
    return found;
}

std::optional<int> FormCaller::recordCount(const QString& binding)
{
    auto* source = control<platform::DataSource>(binding);
    if (!source)
        return std::nullopt;
    return source->recordset().recordCount();
}

std::optional<QDate> FormCaller::txtDate()
{
    auto* box = control<QLineEdit>(QStringLiteral("txtDate"));
    if (!box)
        return std::nullopt;
    // A box that keeps its date says so; a typed one is read.
    const QVariant kept = box->property("date");
    return kept.typeId() == QMetaType::QDate ? kept.toDate() : units::parseDate(box->text());
}

bool FormCaller::setTxtDate(const QDate& date)
{
    auto* box = control<QLineEdit>(QStringLiteral("txtDate"));
    if (!box)
        return false;
    box->setProperty("date", date);
    box->setText(units::shortDate(date));
    core::pendingHooks().SetDiaryRecordSources(m_window);
    return true;
}

std::optional<QVariant> FormCaller::gridValue(const QString& grid, int column)
{
    auto* found = control<platform::DataGrid>(grid);
    if (!found)
        return std::nullopt;
    if (column < 0 || column >= found->columns().count()) {
        m_error = QStringLiteral("Invalid column index: %1 of %2").arg(column).arg(grid);
        return std::nullopt;
    }
    return found->column(column).value();
}

std::optional<QVariant> FormCaller::controlValue(const QString& name)
{
    if (auto* combo = m_window ? m_window->findChild<platform::DataCombo*>(name) : nullptr)
        return combo->value();
    auto* box = control<QComboBox>(name);
    if (!box)
        return std::nullopt;
    return box->currentData();
}

bool FormCaller::setRedraw(const QString& grid, bool redraw)
{
    auto* found = control<platform::DataGrid>(grid);
    if (found)
        found->setRedraw(redraw);
    return found != nullptr;
}

FindOutcome FormCaller::requeryAndFind(const QString& binding, const QString& field, const QVariant& value)
{
    auto* source = control<platform::DataSource>(binding);
    if (!source)
        return FindOutcome::Failed;
    if (!source->refresh()) {
        m_error = source->lastError().text();
        return FindOutcome::Failed;
    }
    platform::Recordset& rs = source->recordset();
    if (rs.fieldIndex(field) < 0) {
        m_error = QStringLiteral("Item not found in this collection: %1").arg(field);
        return FindOutcome::Failed;
    }
    rs.findFirst(field + QStringLiteral(" = ?"), {value});
    return rs.noMatch() ? FindOutcome::NoMatch : FindOutcome::Found;
}

bool FormCaller::focusGrid(const NewRowFocus& focus)
{
    auto* grid = control<platform::DataGrid>(focus.control);
    if (!grid)
        return false;
    grid->setFocus(Qt::OtherFocusReason);
    if (focus.column >= 0)
        grid->setCol(focus.column);
    if (focus.addToSelection)
        grid->selBookmarks().add(grid->bookmark());
    if (focus.selectText) {
        platform::GridActiveCell cell = grid->activeCell();
        cell.setSelStart(0);
        cell.setSelLength(int(cell.text().size()));
    }
    return true;
}

bool FormCaller::showNewRow(const NewRowFocus& focus)
{
    for (const QString& name : focus.enable) {
        auto* widget = control<QWidget>(name);
        if (!widget)
            return false;
        widget->setEnabled(true);
    }
    if (focus.control.isEmpty())
        return true;
    if (m_window && m_window->findChild<platform::DataGrid*>(focus.control))
        return focusGrid(focus);
    auto* widget = control<QWidget>(focus.control);
    if (!widget)
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    if (!focus.selectText)
        return true;
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        box->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->selectAll();
    return true;
}

} // namespace entry
