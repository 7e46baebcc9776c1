#include "LayoutCheck.h"

#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/GridColumns.h"
#include "platform/GridGeometry.h"
#include "support/KeyboardCheck.h"
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace layouttest {
namespace {

// Flags as the controls draw their captions: "&" marks the access key and is not shown.
constexpr int CaptionFlags = Qt::TextShowMnemonic;

// The nearest form around the control (a working window inside the main window, a frame).
QString formOf(const QWidget* control)
{
    for (const QWidget* parent = control->parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget())
        if (parent->objectName().startsWith(QLatin1String("frm")))
            return parent->objectName() + QLatin1Char('/');
    return {};
}

QString controlName(const QWidget* control, const QString& text)
{
    QString name = control->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(control->metaObject()->className());
    name.prepend(formOf(control));
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return name;
}

QString tooSmall(const QWidget* control, const QString& text, QSize needed, QSize has)
{
    return QStringLiteral("%1: needs %2x%3 px, has %4x%5")
        .arg(controlName(control, text))
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.width())
        .arg(has.height());
}

bool exceeds(QSize needed, QSize has) { return needed.width() > has.width() || needed.height() > has.height(); }

// A label's text as drawn in its contents rectangle: one line per line, or wrapped to its width.
std::optional<QString> labelMisfit(const QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return std::nullopt;
    const QRect room = tests::labelTextRoom(*label);
    const QSize needed = tests::labelTextNeeded(*label, room);
    if (!exceeds(needed, room.size()))
        return std::nullopt;
    return tooSmall(label, label->text(), needed, room.size());
}

QSize captionSize(const QAbstractButton* button)
{
    QSize needed = QFontMetrics(button->font()).size(CaptionFlags, button->text());
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    return needed;
}

QStyleOptionButton buttonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

std::optional<QString> pushButtonMisfit(const QPushButton* button)
{
    if (button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option = buttonOption(button);
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize needed = captionSize(button);
    if (!exceeds(needed, room.size()))
        return std::nullopt;
    return tooSmall(button, button->text(), needed, room.size());
}

// A check box or option button: its caption beside the indicator.
std::optional<QString> indicatorButtonMisfit(const QAbstractButton* button, QStyle::SubElement contents)
{
    if (button->text().isEmpty())
        return std::nullopt;
    const QStyleOptionButton option = buttonOption(button);
    const QRect room = button->style()->subElementRect(contents, &option, button).intersected(button->rect());
    const QSize needed = captionSize(button);
    if (!exceeds(needed, room.size()))
        return std::nullopt;
    return tooSmall(button, button->text(), needed, room.size());
}

std::optional<QString> comboMisfit(const QComboBox* combo)
{
    const QString text = combo->currentText();
    if (text.isEmpty())
        return std::nullopt;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = text;
    const QRect room =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    QSize needed = QFontMetrics(combo->font()).size(0, text);
    if (!combo->itemIcon(combo->currentIndex()).isNull())
        needed.rwidth() += combo->iconSize().width() + 4;
    if (!exceeds(needed, room.size()))
        return std::nullopt;
    return tooSmall(combo, text, needed, room.size());
}

// Words in a box (a folder path, a message, a chosen name) scroll under the caret or a selection
// and are read whole there; a number or a date cut at its first digits reads as another, so it
// must fit.
bool scrollsWhenLong(const QLineEdit* box, const QString& text)
{
    const bool words = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    return words && box->echoMode() == QLineEdit::Normal;
}

std::optional<QString> lineEditMisfit(const QLineEdit* box)
{
    const QString text = box->displayText();
    if (text.isEmpty())
        return std::nullopt;
    const QRect room = tests::lineEditTextRoom(*box);
    const QSize needed = QFontMetrics(box->font()).size(Qt::TextSingleLine, text);
    const bool fits = needed.width() <= room.width();
    // A long text the user has not reached yet is read from its start.
    if (!fits && scrollsWhenLong(box, text) && !box->hasFocus() && box->cursorPosition() > 0
        && !tests::lineEditShowsWhole(*box, text.left(box->cursorPosition())))
        return QStringLiteral("%1: opens scrolled to its end").arg(controlName(box, text));
    const bool wideEnough = fits || scrollsWhenLong(box, text);
    if (wideEnough && QFontMetrics(box->font()).height() <= room.height())
        return std::nullopt;
    return tooSmall(box, text, needed, room.size());
}

std::optional<QString> groupBoxMisfit(const QGroupBox* group)
{
    if (group->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const QRect room = label.intersected(group->rect());
    if (room == label)
        return std::nullopt;
    return tooSmall(group, group->title(), label.size(), room.size());
}

// Each column caption within its header cell, and at least one row in sight.
QStringList gridMisfits(const platform::DataGrid* grid)
{
    QStringList found;
    const platform::GridGeometry geometry(*grid);
    const QFontMetrics metrics(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const int viewportWidth = grid->viewport()->width();
    for (const auto& span : geometry.spans()) {
        if (geometry.headerHeight() <= 0)
            break;
        // A column scrolled partly out of sight is the scroll bar's business, not the layout's.
        if (span.x + span.width > viewportWidth)
            continue;
        QString caption = grid->columns()[span.column].caption();
        caption.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (caption.trimmed().isEmpty())
            continue;
        const QSize needed = metrics.size(0, caption) + QSize(2 * margin, 0);
        const QSize has(span.width, geometry.headerHeight());
        if (exceeds(needed, has))
            found << tooSmall(grid, QStringLiteral("column ") + caption, needed, has);
    }
    const QSize viewport = grid->viewport()->size();
    const int rowBottom = geometry.dataTop() + geometry.rowHeight(0);
    if (viewport.height() < rowBottom || viewport.width() <= geometry.dataLeft())
        found << QStringLiteral("%1: shows no row (%2x%3 px for its rows)")
                     .arg(controlName(grid, grid->caption()))
                     .arg(viewport.width())
                     .arg(viewport.height());
    return found;
}

// The room a grid leaves each side of a cell's text.
constexpr int CellTextMargin = 3;

// Each shown cell's text within its column. A column that wraps (a note) shows its first lines and
// one that elides (a long name) ends its text in "..." on purpose, and a tick box has no text; a column scrolled partly out of sight is judged whole when
// scrolled to.
QStringList cellMisfits(const platform::DataGrid* grid)
{
    QStringList found;
    const platform::GridGeometry geometry(*grid);
    const QFontMetrics metrics(grid->font());
    const int viewportWidth = grid->viewport()->width();
    const int rows = qMin(geometry.visibleRows(), grid->rows() - grid->topRow());
    for (int shown = 0; shown < rows; ++shown) {
        const platform::DataGrid::Bookmark mark = grid->rowBookmark(shown);
        for (const auto& span : geometry.spans()) {
            const platform::GridColumn& column = grid->columns()[span.column];
            if (span.x + span.width > viewportWidth || column.isMultiLine() || column.isElided()
                || column.style() == platform::GridColumn::Style::CheckBox)
                continue;
            const QString text = column.cellText(mark);
            const int needed = metrics.horizontalAdvance(text) + 2 * CellTextMargin;
            if (!text.trimmed().isEmpty() && needed > span.width)
                found << tooSmall(grid, QStringLiteral("row %1, column %2: %3").arg(grid->topRow() + shown + 1)
                                            .arg(column.caption(), text),
                                  QSize(needed, metrics.height()), QSize(span.width, geometry.rowHeight(shown)));
        }
    }
    return found;
}

// A two-column list (a name and an address) is read across: a column of it scrolled partly out of
// sight cuts what every row says. Wide grids of figures scroll by design.
std::optional<QString> cutLastColumn(const platform::DataGrid* grid)
{
    const platform::GridGeometry geometry(*grid);
    int shown = 0; // columns with something to read (not a spacer)
    for (int i = 0; i < grid->columns().count(); ++i)
        shown += grid->columns()[i].isVisible() && !grid->columns()[i].dataField().isEmpty() ? 1 : 0;
    // Totals rows under a grid scroll with it.
    if (shown > 2 || !grid->columnHeaders())
        return std::nullopt;
    const int viewportWidth = grid->viewport()->width();
    for (const auto& span : geometry.spans())
        if (span.x + span.width > viewportWidth)
            return tooSmall(grid, QStringLiteral("column ") + grid->columns()[span.column].caption(),
                            QSize(span.x + span.width, 0), QSize(viewportWidth, 0));
    return std::nullopt;
}

QStringList textMisfits(const QWidget* control)
{
    std::optional<QString> found;
    if (auto* grid = qobject_cast<const platform::DataGrid*>(control)) {
        QStringList grids = gridMisfits(grid) + cellMisfits(grid);
        if (auto cut = cutLastColumn(grid))
            grids << *cut;
        return grids;
    }
    if (auto* label = qobject_cast<const QLabel*>(control))
        found = labelMisfit(label);
    else if (auto* button = qobject_cast<const QPushButton*>(control))
        found = pushButtonMisfit(button);
    else if (auto* check = qobject_cast<const QCheckBox*>(control))
        found = indicatorButtonMisfit(check, QStyle::SE_CheckBoxContents);
    else if (auto* option = qobject_cast<const QRadioButton*>(control))
        found = indicatorButtonMisfit(option, QStyle::SE_RadioButtonContents);
    else if (auto* combo = qobject_cast<const QComboBox*>(control))
        found = comboMisfit(combo);
    else if (auto* box = qobject_cast<const QLineEdit*>(control))
        found = lineEditMisfit(box);
    else if (auto* group = qobject_cast<const QGroupBox*>(control))
        found = groupBoxMisfit(group);
    return found ? QStringList{*found} : QStringList{};
}

// The part of the widget a user can see, in the window's coordinates: clipped by every parent.
QRect visibleRect(const QWidget* widget, const QWidget* window)
{
    QRect visible(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window->parentWidget();
         parent = parent->parentWidget()) {
        visible &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
        if (parent == window)
            break;
    }
    return visible;
}

// Inside a scrolled viewport (a scroll area's page) controls may lie out of sight by design.
bool insideScrolledPage(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && parent == area->viewport())
            return true;
    return false;
}

std::optional<QString> placeMisfit(const QWidget* control, const QWidget* window)
{
    const QWidget* parent = control->parentWidget();
    if (!parent || control == window || insideScrolledPage(control, window))
        return std::nullopt;
    const QRect own(control->mapTo(window, QPoint(0, 0)), control->size());
    const QRect room = visibleRect(parent, window);
    if (room.contains(own))
        return std::nullopt;
    const QRect shown = own & room;
    return QStringLiteral("%1: lies outside its parent %2 (%3x%4 of %5x%6 px in sight)")
        .arg(controlName(control, {}), controlName(parent, {}))
        .arg(shown.width())
        .arg(shown.height())
        .arg(own.width())
        .arg(own.height());
}

// Where a control draws its text, in its parent's coordinates; empty for a control without one.
// Boxes and lists count whole: their text may stand anywhere in them.
QRect textArea(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect();
        if (label->wordWrap())
            return room.translated(label->pos());
        const QSize text = QFontMetrics(label->font()).size(0, label->text()).boundedTo(room.size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room).translated(label->pos());
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        if (button->text().trimmed().isEmpty())
            return {};
        const QSize text = captionSize(button).boundedTo(button->size());
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, text, button->rect()).translated(button->pos());
    }
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return widget->geometry();
    return {};
}

bool covers(const QRect& text, const QWidget* other)
{
    const QRect shared = text & other->geometry();
    return shared.width() > 2 && shared.height() > 2;
}

// Two controls of one parent where one lies over the other's text or box.
QStringList overlapMisfits(const QList<QWidget*>& siblings)
{
    QStringList found;
    for (int i = 0; i < siblings.size(); ++i) {
        const QWidget* lower = siblings[i];
        const QRect lowerText = textArea(lower);
        if (!lower->isVisible() || lower->isWindow() || lowerText.isEmpty())
            continue;
        for (int j = i + 1; j < siblings.size(); ++j) {
            const QWidget* upper = siblings[j];
            const QRect upperText = textArea(upper);
            if (!upper->isVisible() || upper->isWindow() || upperText.isEmpty())
                continue;
            if (covers(lowerText, upper) || covers(upperText, lower))
                found << QStringLiteral("%1: runs into %2").arg(controlName(lower, {}), controlName(upper, {}));
        }
    }
    return found;
}

// Widgets that are parts of another control (a combo's list, a spin box's editor, a scroll
// area's bars, a tab bar's arrows) are judged with that control.
bool looksInside(const QWidget* widget)
{
    return !qobject_cast<const QComboBox*>(widget) && !qobject_cast<const QAbstractSpinBox*>(widget)
           && !qobject_cast<const QTabBar*>(widget) && !qobject_cast<const platform::DataGrid*>(widget)
           && (!qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QScrollArea*>(widget));
}

void collect(QWidget* widget, QWidget* window, QStringList& found)
{
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (looksInside(widget))
        found << overlapMisfits(children);
    for (QWidget* child : children) {
        if (!child->isVisible() || child->isWindow())
            continue;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget);
            area && !qobject_cast<QScrollArea*>(widget) && child != area->viewport())
            continue;
        if (auto place = placeMisfit(child, window))
            found << *place;
        found << textMisfits(child);
        if (looksInside(child))
            collect(child, window, found);
    }
}

std::optional<QString> screenMisfit(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return std::nullopt;
    const QRect frame = window->frameGeometry();
    if (screen->availableGeometry().contains(frame))
        return std::nullopt;
    return QStringLiteral("the window (%1,%2 %3x%4) reaches past the screen")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

} // namespace

QString windowName(const QWidget* window)
{
    if (!window->windowTitle().isEmpty())
        return window->windowTitle();
    if (!window->objectName().isEmpty())
        return window->objectName();
    return QString::fromLatin1(window->metaObject()->className());
}

QStringList misfitsOf(QWidget* window)
{
    QStringList found;
    if (window->isWindow())
        if (auto screen = screenMisfit(window))
            found << *screen;
    found << textMisfits(window);
    collect(window, window, found);
    const QString prefix = windowName(window) + QStringLiteral(" > ");
    for (QString& line : found)
        line.prepend(prefix);
    return found;
}

QStringList dropDownMisfitsOf(QWidget* window)
{
    QStringList found;
    for (platform::DataCombo* combo : window->findChildren<platform::DataCombo*>()) {
        if (!combo->isVisible() || !combo->isEnabled())
            continue;
        combo->setDroppedDown(true);
        QApplication::processEvents();
        const platform::DataGrid& list = combo->list().list();
        const QString name = QStringLiteral("%1 > %2's list").arg(windowName(window), controlName(combo, {}));
        const platform::GridGeometry geometry(list);
        // A list is not scrolled sideways: every column must be in sight.
        for (const auto& span : geometry.spans())
            if (span.x + span.width > list.viewport()->width())
                found << QStringLiteral("%1: column %2 ends at %3 px, the list is %4 px wide")
                             .arg(name, list.columns()[span.column].name())
                             .arg(span.x + span.width)
                             .arg(list.viewport()->width());
        for (const QString& line : gridMisfits(&list) + cellMisfits(&list))
            found << name + QStringLiteral(": ") + line;
        combo->setDroppedDown(false);
        QApplication::processEvents();
    }
    return found;
}

QStringList misfitsOnEveryPage(QWidget* window)
{
    QStringList found;
    tests::onEveryPage(window, [&] {
        for (const QString& line : misfitsOf(window))
            if (!found.contains(line))
                found << line;
    });
    return found;
}

} // namespace layouttest
