#include "support/KeyboardCheck.h"

#include "colorbox/OpalColorBox.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSet>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace tests {
namespace {

QString withoutAmpersands(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

// The letter Qt takes as the access key of a caption, as QKeySequence::mnemonic reads it.
QChar accessLetter(const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty())
        return {};
    return QChar(key[0].key()).toUpper();
}

void addKey(QList<AccessKey>& keys, const QString& caption, const QString& kind)
{
    if (const QChar letter = accessLetter(caption); !letter.isNull())
        keys.append({letter, kind + QLatin1Char(' ') + withoutAmpersands(caption)});
}

QString buttonKind(const QAbstractButton* button)
{
    if (qobject_cast<const QCheckBox*>(button))
        return QStringLiteral("check box");
    if (qobject_cast<const QRadioButton*>(button))
        return QStringLiteral("option");
    return QStringLiteral("button");
}

// One line per letter held by more than one holder.
QStringList clashesAmong(const QList<AccessKey>& keys, const QString& where)
{
    QMap<QChar, QStringList> holders;
    for (const AccessKey& key : keys)
        holders[key.letter] << key.holder;
    QStringList found;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        if (it.value().size() > 1)
            found << QStringLiteral("%1: Alt+%2 is held by %3").arg(where, it.key(), it.value().join(QStringLiteral(", ")));
    return found;
}

void menuClashes(const QMenu* menu, const QString& where, QStringList& found)
{
    QList<AccessKey> keys;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        addKey(keys, action->text(), QStringLiteral("item"));
        if (action->menu())
            menuClashes(action->menu(), where + QStringLiteral(" > ") + withoutAmpersands(action->text()), found);
    }
    found << clashesAmong(keys, where);
}

// Controls made of other widgets: the focus inside one of them is the control's.
bool isCompound(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const platform::DataGrid*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const OpalColorBox*>(w) || qobject_cast<const platform::DataCombo*>(w) ||
           qobject_cast<const QCalendarWidget*>(w);
}

bool takesInput(const QWidget* w)
{
    if (auto* box = qobject_cast<const QLineEdit*>(w))
        return !box->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* bar = qobject_cast<const QTabBar*>(w))
        return bar->count() > 1;
    // a scroll area's own bars are part of it, unless the keys move one of its own
    if (auto* bar = qobject_cast<const QScrollBar*>(w))
        return !bar->parentWidget() || !bar->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea")) ||
               (bar->focusPolicy() & Qt::TabFocus);
    if (auto* label = qobject_cast<const QLabel*>(w))
        return (label->textInteractionFlags() & Qt::LinksAccessibleByMouse) && label->text().contains(QLatin1String("<a "));
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const platform::DataGrid*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const OpalColorBox*>(w) || qobject_cast<const platform::DataCombo*>(w) ||
           qobject_cast<const QCalendarWidget*>(w);
}

QList<QWidget*> radioGroupOf(QRadioButton* radio);

// The outermost compound control around a widget below the window, else the widget; a group of
// radio buttons is one Tab stop (Qt moves between its buttons by the arrow keys), named by its
// first button.
QWidget* controlHolding(QWidget* focus, const QWidget* window)
{
    QWidget* found = focus;
    for (QWidget* w = focus; w && w != window; w = w->parentWidget())
        if (isCompound(w))
            found = w;
    if (auto* radio = qobject_cast<QRadioButton*>(found))
        return radioGroupOf(radio).first();
    return found;
}

bool partOfAnother(const QWidget* control, const QWidget* window)
{
    QWidget* holder = controlHolding(const_cast<QWidget*>(control), window);
    return holder != control && !qobject_cast<QRadioButton*>(holder);
}

// The viewport of a scroll area, which brings a child taking the focus into view.
bool scrollsIntoView(const QWidget* parent)
{
    auto* area = qobject_cast<const QScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// Shown to the window, big enough to be seen, and inside every parent's area (a scroll area's
// content anywhere: it is scrolled to).
bool inSight(const QWidget* control, const QWidget* window)
{
    if (!control->isVisibleTo(window) || control->width() < 4 || control->height() < 4)
        return false;
    // a flat button without caption or picture shows nothing
    if (auto* button = qobject_cast<const QPushButton*>(control); button && button->isFlat() && button->text().isEmpty() && button->icon().isNull())
        return false;
    QRect area = control->rect();
    for (const QWidget* w = control; w != window && w->parentWidget(); w = w->parentWidget()) {
        area.translate(w->pos());
        if (scrollsIntoView(w->parentWidget()))
            area = w->parentWidget()->rect();
        area = area.intersected(w->parentWidget()->rect());
        if (area.width() < 4 || area.height() < 4)
            return false;
    }
    return true;
}

// The radio buttons that share a group with this one; a Tab stop reaches the group.
QList<QWidget*> radioGroupOf(QRadioButton* radio)
{
    QList<QWidget*> group;
    if (QButtonGroup* buttons = radio->group(); buttons && buttons->exclusive()) {
        for (QAbstractButton* b : buttons->buttons())
            group << b;
    } else if (radio->autoExclusive() && radio->parentWidget()) {
        for (QRadioButton* b : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive())
                group << b;
    }
    if (group.isEmpty())
        group << radio;
    return group;
}

QString windowLabel(const QWidget* window)
{
    if (!window->windowTitle().isEmpty())
        return window->windowTitle();
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

QWidget* focusedControl(const QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return nullptr;
    return controlHolding(focus, window);
}

// The focus events of one key press. Qt tells a screen reader of the control a move gives the
// focus to once the move is over; a control that was losing the focus and sent it on meanwhile
// (a handler of its leave) leaves the reader on a control that never had the keys.
class FocusMoves : public QObject {
public:
    FocusMoves() : entered_(QApplication::focusWidget()) { qApp->installEventFilter(this); }
    ~FocusMoves() override { qApp->removeEventFilter(this); }

    // The first control given the focus that lost it before it took it: the one a reader hears.
    QWidget* passedOver() const { return passedOver_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched); // a style hears of the focus too
        if (widget && event->type() == QEvent::FocusIn)
            entered_ = widget;
        else if (widget && event->type() == QEvent::FocusOut && widget != entered_ && !passedOver_)
            passedOver_ = widget;
        return false;
    }

private:
    QPointer<QWidget> entered_;
    QPointer<QWidget> passedOver_;
};

// One press of Tab or Shift+Tab; a grid keeps Tab for its cells and gives the focus up by Ctrl.
// Gives the control a reader is told of in place of the one holding the focus, if any.
QWidget* pressTab(QWidget* focus, const QWidget* holder, bool forward)
{
    Qt::KeyboardModifiers modifiers = forward ? Qt::NoModifier : Qt::ShiftModifier;
    if (qobject_cast<const platform::DataGrid*>(holder))
        modifiers |= Qt::ControlModifier;
    const FocusMoves moves;
    QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
    QWidget* told = moves.passedOver();
    QWidget* window = focus->window();
    return told && told->window() == window && controlHolding(told, window) != focusedControl(window)
        ? controlHolding(told, window)
        : nullptr;
}

QStringList names(const QList<QWidget*>& controls)
{
    QStringList found;
    for (const QWidget* control : controls)
        found << controlName(control);
    return found;
}

struct Walk {
    QList<QWidget*> stops;
    QList<QPointer<QWidget>> entries; // the part of each stop the focus stood on (a group's option)
    QStringList faults;
};

Walk walk(QWidget* window, bool forward, int limit)
{
    Walk result;
    const QString key = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
    QWidget* start = focusedControl(window);
    result.stops << start;
    result.entries << QApplication::focusWidget();
    for (int step = 0; step < limit; ++step) {
        QWidget* holder = focusedControl(window);
        // A control may hold stops of its own (a tab bar's scroll arrows): Tab goes on through them.
        QWidget* next = holder;
        for (int inner = 0; inner < 3 && next == holder; ++inner) {
            QWidget* told = pressTab(QApplication::focusWidget(), holder, forward);
            next = focusedControl(window);
            if (told) {
                result.faults << QStringLiteral("%1 from %2: a reader is told %3 while the keys go to %4")
                                     .arg(key, controlName(holder), controlName(told), controlName(next));
            }
        }
        if (!next) {
            result.faults << QStringLiteral("%1 from %2 takes the focus out of the window").arg(key, controlName(holder));
            return result;
        }
        if (next == holder) {
            result.faults << QStringLiteral("%1 does not leave %2").arg(key, controlName(holder));
            return result;
        }
        if (next == start)
            return result;
        if (const qsizetype seen = result.stops.indexOf(next); seen >= 0) {
            result.faults << QStringLiteral("%1 goes round %2 without coming back to %3")
                                 .arg(key, names(result.stops.mid(seen)).join(QStringLiteral(", ")), controlName(start));
            return result;
        }
        result.stops << next;
        result.entries << QApplication::focusWidget();
    }
    result.faults << QStringLiteral("%1 does not come round to %2").arg(key, controlName(start));
    return result;
}

void visitPages(QWidget* window, const QList<QTabWidget*>& tabs, int index, const std::function<void()>& visit)
{
    if (index == tabs.size()) {
        visit();
        return;
    }
    QTabWidget* tab = tabs[index];
    if (!tab->isVisible()) {
        visitPages(window, tabs, index + 1, visit);
        return;
    }
    const int shown = tab->currentIndex();
    for (int page = 0; page < tab->count(); ++page) {
        if (!tab->isTabVisible(page) || !tab->isTabEnabled(page))
            continue;
        tab->setCurrentIndex(page);
        QApplication::processEvents();
        visitPages(window, tabs, index + 1, visit);
    }
    tab->setCurrentIndex(shown);
    QApplication::processEvents();
}

// The caption whose access key gives the box the focus.
QLabel* captionOf(const QWidget* box, const QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == box && label->isVisibleTo(window) && !accessLetter(label->text()).isNull())
            return label;
    return nullptr;
}

// A way into a box, from the control before it or (Shift+Tab) after it.
struct Door {
    QString name;
    bool fromAfter;
    std::function<void(QLineEdit* box)> enter;
};

QList<Door> doorsInto(QLineEdit* box, QWidget* window)
{
    QList<Door> doors{
        {QStringLiteral("a click"), false, [](QLineEdit* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {QStringLiteral("Tab"), false, [window](QLineEdit*) { pressTab(QApplication::focusWidget(), focusedControl(window), true); }},
        {QStringLiteral("Shift+Tab"), true,
         [window](QLineEdit*) { pressTab(QApplication::focusWidget(), focusedControl(window), false); }},
        {QStringLiteral("a reader's focus"), false,
         [](QLineEdit* b) {
             QAccessible::queryAccessibleInterface(b)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
         }},
    };
    if (const QLabel* caption = captionOf(box, window)) {
        const QChar letter = accessLetter(caption->text());
        doors << Door{QStringLiteral("Alt+") + letter, false, [letter](QLineEdit*) {
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key(letter.unicode()), Qt::AltModifier);
                      }};
    }
    return doors;
}

QLineEdit* anotherBoxOf(QWidget* window, const QLineEdit* box)
{
    for (QWidget* control : inputControlsOf(window))
        if (auto* other = qobject_cast<QLineEdit*>(control); other && other != box)
            return other;
    return nullptr;
}

// The focus put on the control before the box (or after it), as the box's Tab chain has it, and
// another box entered since the box was left: a box entered again right after it was left may
// keep its caret (the calendar's day box last entered does).
QWidget* neighbourOf(QLineEdit* box, QWidget* window, bool after)
{
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    pressTab(box, box, after);
    QApplication::processEvents();
    QWidget* neighbour = QApplication::focusWidget();
    if (!neighbour || neighbour->window() != window || controlHolding(neighbour, window) == box)
        return nullptr;
    if (QLineEdit* other = anotherBoxOf(window, box); other && !qobject_cast<QLineEdit*>(neighbour)) {
        other->setFocus(Qt::OtherFocusReason);
        neighbour->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    return focusedControl(window);
}

// A text for an empty box while the doors are tried, unseen by the window: it is taken away
// again before the focus leaves, so nothing is stored or checked.
QString sampleText(const QLineEdit* box)
{
    return box->objectName().contains(QLatin1String("Date")) ? QStringLiteral("12/16/2024") : QStringLiteral("12");
}

void showUnseen(QLineEdit* box, const QString& text)
{
    const QSignalBlocker quiet(box);
    box->setText(text);
}

bool wholeTextSelected(const QLineEdit* box) { return box->selectedText() == box->text(); }

// A name that is only a unit ("lbs.", "in.", "kg", "%"): a box read by the caption of the box
// before it, which says nothing of what the box holds.
bool isUnitOnly(const QString& name)
{
    static const QStringList units{QStringLiteral("lbs"), QStringLiteral("lb"), QStringLiteral("pounds"),
                                   QStringLiteral("kg"), QStringLiteral("kgs"), QStringLiteral("kilograms"),
                                   QStringLiteral("in"), QStringLiteral("inches"), QStringLiteral("ft"),
                                   QStringLiteral("feet"), QStringLiteral("cm"), QStringLiteral("centimeters"),
                                   QStringLiteral("meters"), QStringLiteral("%"), QStringLiteral("kcal"),
                                   QStringLiteral("cal"), QStringLiteral("mg"), QStringLiteral("oz"),
                                   QStringLiteral("glasses/cups")};
    QString word = name.simplified().toLower();
    if (word.endsWith(QLatin1Char('.')))
        word.chop(1);
    return units.contains(word);
}

QStringList doorFaults(QLineEdit* box, QWidget* window)
{
    QStringList faults;
    const QString held = box->text();
    for (const Door& door : doorsInto(box, window)) {
        const QWidget* neighbour = neighbourOf(box, window, door.fromAfter);
        if (!neighbour)
            continue; // the Tab chain's own faults are told by tabChainFaults
        if (held.isEmpty())
            showUnseen(box, sampleText(box));
        const auto restore = qScopeGuard([&] {
            if (held.isEmpty())
                showUnseen(box, held);
        });
        door.enter(box);
        const QString where = QStringLiteral("%1 into %2 from %3").arg(door.name, controlName(box), controlName(neighbour));
        if (QApplication::focusWidget() != box) {
            faults << where + QStringLiteral(" does not give it the focus");
            continue;
        }
        if (!wholeTextSelected(box))
            faults << where + QStringLiteral(" leaves \"%1\" of \"%2\" selected for the keys typed with it")
                                  .arg(box->selectedText(), box->text());
        QApplication::processEvents();
        if (!wholeTextSelected(box))
            faults << where + QStringLiteral(" leaves \"%1\" of \"%2\" selected once the program is idle")
                                  .arg(box->selectedText(), box->text());
    }
    return faults;
}

} // namespace

QString controlName(const QWidget* control)
{
    if (!control)
        return QStringLiteral("(nothing)");
    QString name = control->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(control->metaObject()->className());
    QString caption;
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        caption = button->text();
    if (caption.isEmpty())
        caption = control->accessibleName();
    if (!withoutAmpersands(caption).isEmpty())
        name += QStringLiteral(" \"%1\"").arg(withoutAmpersands(caption));
    return name;
}

QList<AccessKey> accessKeysOf(QWidget* window)
{
    QList<AccessKey> keys;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->isVisibleTo(window))
            for (const QAction* action : bar->actions())
                addKey(keys, action->text(), QStringLiteral("menu"));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            addKey(keys, button->text(), buttonKind(button));
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(window))
            addKey(keys, label->text(), QStringLiteral("caption"));
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        if (group->isVisibleTo(window))
            addKey(keys, group->title(), QStringLiteral("group"));
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisibleTo(window))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    addKey(keys, bar->tabText(i), QStringLiteral("page"));
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        const QKeyCombination key = shortcut->key().isEmpty() ? QKeyCombination() : shortcut->key()[0];
        if (shortcut->isEnabled() && key.keyboardModifiers() == Qt::AltModifier && key.key() < 0x10000)
            keys.append({QChar(key.key()).toUpper(), QStringLiteral("shortcut ") + shortcut->objectName()});
    }
    return keys;
}

QStringList accessKeyClashes(QWidget* window)
{
    const QString where = windowLabel(window);
    QStringList found = clashesAmong(accessKeysOf(window), where);
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (const QAction* action : bar->actions())
            if (action->menu())
                menuClashes(action->menu(), where + QStringLiteral(" > menu ") + withoutAmpersands(action->text()), found);
    return found;
}

QList<QWidget*> inputControlsOf(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesInput(w) && !qobject_cast<QMenuBar*>(w) && w->isEnabled() && inSight(w, window) &&
            !partOfAnother(w, window) && w->window() == window)
            found << w;
    return found;
}

namespace {

// The input controls and, besides them, those the focus reaches all the same by Tab or a click (a
// read-only box, a scroll area, a surface of its own): a reader is told of each that takes it. Those
// disabled for now are among them: a reader reads them as they stand, and the focus reaches them
// once the window enables them (a box beside an option not chosen).
QList<QWidget*> focusTakersOf(QWidget* window)
{
    QList<QWidget*> found = inputControlsOf(window);
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((takesInput(w) || (w->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus))) && !found.contains(w) &&
            !qobject_cast<QTabWidget*>(w) && !qobject_cast<QMenuBar*>(w) && inSight(w, window) &&
            !partOfAnother(w, window) && w->window() == window)
            found << w;
    return found;
}

} // namespace

namespace {

// The grid's first (last) cell made current: where a walk by Tab leaves it backwards (forwards).
void toGridEnd(platform::DataGrid* grid, bool last)
{
    QList<int> shown;
    for (int c = 0; c < grid->columns().count(); ++c)
        if (grid->columns()[c].isVisible())
            shown << c;
    if (shown.isEmpty() || grid->rows() == 0)
        return;
    if (last ? grid->moveLast() : grid->moveFirst())
        grid->setCol(last ? shown.last() : shown.first());
}

// From every stop of the cycle, the focus given to the part the walk entered: Tab reaches the stop
// after it and Shift+Tab the one before, a grid left by Tab from its last cell and by Shift+Tab from
// its first (Ctrl+Tab, from any cell, is the walk's). The grid's place is put back.
QStringList fromEveryStop(QWidget* window, const Walk& walked)
{
    QStringList faults;
    const QList<QWidget*>& cycle = walked.stops;
    const qsizetype count = cycle.size();
    for (qsizetype i = 0; i < count; ++i) {
        QWidget* stop = cycle[i];
        if (!walked.entries.value(i))
            continue;
        for (const bool forward : {true, false}) {
            QWidget* expected = cycle[(i + (forward ? 1 : count - 1)) % count];
            auto* grid = qobject_cast<platform::DataGrid*>(stop);
            const platform::DataGrid::Bookmark row = grid ? grid->bookmark() : 0;
            const int column = grid ? grid->col() : -1;
            walked.entries[i]->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            if (grid)
                toGridEnd(grid, forward);
            const QWidget* from = QApplication::focusWidget();
            if (!from || controlHolding(const_cast<QWidget*>(from), window) != stop)
                continue; // the stop takes no focus given it (told by the walk)
            // a control may hold stops of its own (a tab bar's scroll arrows), as in the walk
            QWidget* reached = stop;
            for (int inner = 0; inner < 3 && reached == stop && QApplication::focusWidget(); ++inner) {
                QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                forward ? Qt::NoModifier : Qt::ShiftModifier);
                reached = focusedControl(window);
            }
            if (grid && row != 0) {
                grid->setBookmark(row);
                grid->setCol(column);
            }
            if (reached != expected)
                faults << QStringLiteral("%1 from %2%3 reaches %4, not %5")
                              .arg(forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"), controlName(stop),
                                   grid ? (forward ? QStringLiteral("'s last cell") : QStringLiteral("'s first cell")) : QString(),
                                   controlName(reached), controlName(expected));
        }
    }
    return faults;
}

} // namespace

QStringList tabChainFaults(QWidget* window)
{
    const QList<QWidget*> controls = inputControlsOf(window);
    // nothing to reach (a help page's Tab goes through its links), or one control holding the focus
    if (controls.isEmpty() || (controls.size() == 1 && focusedControl(window) == controls.first()))
        return {};
    // The walk starts at a Tab stop: the focus may rest on a control Tab does not stop at.
    if (QWidget* focus = focusedControl(window); !focus || !(focus->focusPolicy() & Qt::TabFocus) || !inSight(focus, window))
        QTest::keyClick(focus ? QApplication::focusWidget() : window, Qt::Key_Tab);
    if (!focusedControl(window))
        return controls.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1: no control takes the focus").arg(windowLabel(window))};
    const int limit = 2 * int(window->findChildren<QWidget*>().size()) + 4;
    // A first round lets controls that show once another has been visited (a list's row
    // controls) show; the second is the one judged, and the way back is compared with it.
    walk(window, true, limit);
    const Walk forward = walk(window, true, limit);
    QStringList faults = forward.faults;
    for (QWidget* control : controls) {
        QList<QWidget*> group{control};
        if (auto* radio = qobject_cast<QRadioButton*>(control))
            group = radioGroupOf(radio);
        if (std::none_of(group.begin(), group.end(), [&](QWidget* w) { return forward.stops.contains(w); }))
            faults << QStringLiteral("%1 is not reached by Tab").arg(controlName(control));
    }
    for (QWidget* stop : forward.stops) {
        if (!inSight(stop, window))
            faults << QStringLiteral("Tab stops on %1, which is out of sight").arg(controlName(stop));
        else if (!takesInput(stop))
            faults << QStringLiteral("Tab stops on %1, which takes no input").arg(controlName(stop));
    }
    if (forward.faults.isEmpty()) {
        const Walk backward = walk(window, false, limit);
        faults << backward.faults;
        QList<QWidget*> expected = forward.stops.mid(1);
        std::reverse(expected.begin(), expected.end());
        expected.prepend(forward.stops.first());
        if (backward.faults.isEmpty() && backward.stops != expected)
            faults << QStringLiteral("Shift+Tab goes %1; Tab came %2")
                          .arg(names(backward.stops).join(QStringLiteral(", ")), names(expected).join(QStringLiteral(", ")));
        else if (backward.faults.isEmpty() && forward.stops.size() > 1)
            faults << fromEveryStop(window, forward);
    }
    for (QString& line : faults)
        line.prepend(windowLabel(window) + QStringLiteral(": "));
    return faults;
}

namespace {

// The fault in the name a reader hears for the control (the part holding the focus for it), if any.
QString nameFault(QWidget* control, QWidget* heard)
{
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(heard);
    if (!reader)
        return {};
    const QString name = reader->text(QAccessible::Name);
    const bool captioned = !reader->relations(QAccessible::Label).isEmpty() || !heard->accessibleName().isEmpty();
    const bool readAsItem = qobject_cast<QComboBox*>(control) != nullptr;
    if (readAsItem ? !captioned : std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        return QStringLiteral("has no name a reader can say");
    if (!readAsItem && isUnitOnly(name))
        return QStringLiteral("is named by a unit alone");
    return {};
}

// The cell editors of a grid the user types into, opened as the keys open them (the focus in the
// grid on a cell it edits), one of each kind on the current row: a cell of one line and one of
// several. The grid's column and the window's focus are put back; nothing is typed.
QList<QWidget*> cellEditorsOf(platform::DataGrid* grid)
{
    QList<QWidget*> editors;
    if (!grid->allowUpdate() || grid->absolutePosition() < 0)
        return editors;
    QPointer<QWidget> focus = QApplication::focusWidget();
    const int column = grid->col();
    grid->setFocus(Qt::OtherFocusReason);
    QSet<const QMetaObject*> kinds;
    for (int c = 0; c < grid->columns().count(); ++c) {
        if (!grid->columns()[c].isVisible())
            continue;
        grid->setCol(c);
        QWidget* editor = grid->cellEditor();
        if (editor && editor->hasFocus() && !kinds.contains(editor->metaObject())) {
            kinds.insert(editor->metaObject());
            editors << editor;
        }
    }
    grid->setCol(column);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return editors;
}

} // namespace

QStringList namelessControls(QWidget* window)
{
    QStringList found;
    for (QWidget* control : focusTakersOf(window)) {
        // a control made of parts is read where the focus goes
        QWidget* heard = control->focusProxy() ? control->focusProxy() : control;
        if (const QString fault = nameFault(control, heard); !fault.isEmpty())
            found << QStringLiteral("%1: %2 %3").arg(windowLabel(window), controlName(control), fault);
        auto* grid = qobject_cast<platform::DataGrid*>(control);
        for (QWidget* editor : grid ? cellEditorsOf(grid) : QList<QWidget*>()) {
            if (const QString fault = nameFault(editor, editor); !fault.isEmpty())
                found << QStringLiteral("%1: the cell editor (%2) of %3 %4")
                             .arg(windowLabel(window), QString::fromLatin1(editor->metaObject()->className()), controlName(control), fault);
        }
    }
    return found;
}

namespace {

// What is wrong with the keys standing on the control (the window's control holding them), if
// anything: on nothing, on a control no one sees or that takes no input, or on one a reader
// cannot name.
QString keysPlaceFault(QWidget* focus, QWidget* window)
{
    if (!focus)
        return QStringLiteral("the keys on nothing");
    if (!inputControlsOf(window).contains(focus) && !(qobject_cast<QRadioButton*>(focus) && inSight(focus, window)))
        return QStringLiteral("the keys on %1, which %2")
            .arg(controlName(focus), inSight(focus, window) ? QStringLiteral("takes no input") : QStringLiteral("no one sees"));
    if (const QString unnamed = nameFault(focus, focus->focusProxy() ? focus->focusProxy() : focus); !unnamed.isEmpty())
        return QStringLiteral("the keys on %1, which %2").arg(controlName(focus), unnamed);
    return {};
}

} // namespace

QStringList openingFocusFaults(QWidget* window)
{
    if (inputControlsOf(window).isEmpty())
        return {};
    const QString fault = keysPlaceFault(focusedControl(window), window);
    return fault.isEmpty() ? QStringList() : QStringList{windowLabel(window) + QStringLiteral(": opens with ") + fault};
}

namespace {

// The place of the box's choice among its items, and how many there are.
std::pair<int, int> choicePlace(QWidget* box)
{
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return {combo->currentIndex(), combo->count()};
    if (auto* list = qobject_cast<platform::DataCombo*>(box))
        return {list->list().rowOfValue(list->value()), list->rowCount()};
    return {-1, 0};
}

// The doors by which the keys choose in a list box: Down or Up on the closed box (a combo box's
// own), and the box's list opened by Alt+Down, moved by Down or Up and taken by Return.
const QStringList& choiceDoors(QWidget* box)
{
    static const QStringList both{QStringLiteral("Down"), QStringLiteral("its list")};
    static const QStringList listOnly{QStringLiteral("its list")};
    return qobject_cast<QComboBox*>(box) ? both : listOnly;
}

// The item after the box's choice (before it, backwards) chosen through the door by the keys, the
// waiting events run. Whether a choice was made (a box that goes back from a separator made one);
// told receives the control a reader was told of in place of the one given the keys, if any.
bool chooseByKeys(QWidget* box, const QString& door, bool forward, QWidget** told)
{
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QSignalSpy chosen(box, qobject_cast<QComboBox*>(box) ? SIGNAL(activated(int)) : SIGNAL(valueChanged()));
    const FocusMoves moves;
    const Qt::Key key = forward ? Qt::Key_Down : Qt::Key_Up;
    if (door == QLatin1String("Down")) {
        QTest::keyClick(QApplication::focusWidget(), key);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return false;
        QWidget* list = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(list, key);
        QTest::keyClick(list, Qt::Key_Return);
    }
    QApplication::processEvents();
    // The list closed gives the keys back to the window, to the control it holds them for, as a
    // window manager does (offscreen, Qt leaves its list the active window).
    if (QWidget* window = box->window(); QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    if (told)
        *told = moves.passedOver();
    return !chosen.isEmpty();
}

} // namespace

QStringList choiceFaults(QWidget* window, QWidget* box)
{
    QStringList faults;
    const auto [place, count] = choicePlace(box);
    if (count < 2 || !box->isEnabled())
        return {QStringLiteral("%1: %2 offers no choice").arg(windowLabel(window), controlName(box))};
    QPointer<QWidget> before = QApplication::focusWidget();
    // onwards from any item but the last, which goes back
    const bool forward = place < count - 1;
    for (const QString& door : choiceDoors(box)) {
        const QString choice = QStringLiteral("a choice in %1 by %2").arg(controlName(box), door);
        QWidget* told = nullptr;
        if (!chooseByKeys(box, door, forward, &told)) {
            faults << choice + QStringLiteral(" is not made");
            continue;
        }
        QWidget* holder = focusedControl(window);
        if (const QString fault = keysPlaceFault(holder, window); !fault.isEmpty())
            faults << choice + QStringLiteral(" leaves ") + fault;
        if (told && told->window() == window && controlHolding(told, window) != holder)
            faults << choice + QStringLiteral(": a reader is told %1 while the keys go to %2")
                                   .arg(controlName(controlHolding(told, window)), controlName(holder));
        // Tab from where the choice left the keys goes where Tab from the box goes, the window as
        // the choice left it.
        QWidget* reached = nullptr;
        if (QWidget* focus = QApplication::focusWidget(); holder && focus) {
            pressTab(focus, holder, true);
            reached = focusedControl(window);
        }
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (QWidget* focus = QApplication::focusWidget())
            pressTab(focus, box, true);
        if (QWidget* fromBox = focusedControl(window); reached != fromBox)
            faults << QStringLiteral("Tab after %1 reaches %2, not %3 as from the box")
                          .arg(choice, controlName(reached), controlName(fromBox));
        // the choice put back as it stood
        if (choicePlace(box).first != place)
            chooseByKeys(box, door, !forward, nullptr);
    }
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (QString& line : faults)
        line.prepend(windowLabel(window) + QStringLiteral(": "));
    return faults;
}

namespace {

// The cell of the grid a reader is told of as current: (row, column), its text and its caption.
struct HeardCell {
    int row = -1;
    int column = -1;
    QString text;
    QString caption;
    bool operator==(const HeardCell& other) const { return row == other.row && column == other.column; }
};

HeardCell heardCell(platform::DataGrid* grid)
{
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface* cell = reader ? reader->focusChild() : nullptr;
    if (!cell || !cell->tableCellInterface())
        return {};
    const int column = cell->tableCellInterface()->columnIndex();
    return {cell->tableCellInterface()->rowIndex(), column, cell->text(QAccessible::Name),
            reader->tableInterface()->columnDescription(column)};
}

bool saysNothing(const QString& text) { return text.trimmed().isEmpty(); }

QStringList emptyColumnsOf(platform::DataGrid* grid)
{
    QStringList faults;
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    for (int column = 0; table && column < table->columnCount(); ++column) {
        bool empty = saysNothing(table->columnDescription(column));
        for (int row = 0; empty && row < table->rowCount(); ++row)
            empty = saysNothing(table->cellAt(row, column)->text(QAccessible::Name));
        if (empty)
            faults << QStringLiteral("column %1 of %2 is told to a reader with no caption and nothing in it")
                          .arg(column)
                          .arg(controlName(grid));
    }
    return faults;
}

// Tab along the grid's first row from its first shown column, until the keys leave the row.
QStringList firstRowStops(platform::DataGrid* grid)
{
    QStringList faults;
    int first = -1;
    for (int c = grid->columns().count() - 1; c >= 0; --c)
        if (grid->columns()[c].isVisible())
            first = c;
    grid->setFocus(Qt::OtherFocusReason);
    if (first < 0 || !grid->moveFirst())
        return faults;
    grid->setCol(first);
    QApplication::processEvents();
    HeardCell heard = heardCell(grid);
    for (int press = 0; press <= grid->columns().count() && heard.row == 0; ++press) {
        if (saysNothing(heard.text) && saysNothing(heard.caption))
            faults << QStringLiteral("%1 stops the keys at cell %2 of its first row, which a reader hears with nothing to say")
                          .arg(controlName(grid))
                          .arg(heard.column);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != grid && !grid->isAncestorOf(focus)))
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        const HeardCell next = heardCell(grid);
        const QWidget* now = QApplication::focusWidget();
        if (next == heard && now && (now == grid || grid->isAncestorOf(now)))
            faults << QStringLiteral("Tab from cell %1 of %2's first row stops where a reader hears the same cell")
                          .arg(heard.column)
                          .arg(controlName(grid));
        if (next == heard)
            break;
        heard = next;
    }
    return faults;
}

} // namespace

QStringList gridCellFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* control : inputControlsOf(window)) {
        auto* grid = qobject_cast<platform::DataGrid*>(control);
        if (!grid || grid->rows() == 0)
            continue;
        QPointer<QWidget> focus = QApplication::focusWidget();
        const platform::DataGrid::Bookmark row = grid->bookmark();
        const int column = grid->col();
        faults << emptyColumnsOf(grid) << firstRowStops(grid);
        if (row != 0)
            grid->setBookmark(row);
        grid->setCol(column);
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    for (QString& line : faults)
        line.prepend(windowLabel(window) + QStringLiteral(": "));
    return faults;
}

namespace {

// An "&" before a character other than "&" or a space: an access key's mark, which no reader says.
bool holdsAccessMark(QString text)
{
    text.remove(QStringLiteral("&&"));
    static const QRegularExpression mark(QStringLiteral("&[^\\s]"));
    return text.contains(mark);
}

void judgeHeard(QAccessibleInterface* reader, const QString& where, QStringList& found)
{
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
        const QString heard = reader->text(kind);
        if (holdsAccessMark(heard))
            found << QStringLiteral("%1 is heard as \"%2\"").arg(where, heard.left(120));
    }
}

} // namespace

QStringList misheardTexts(QWidget* window)
{
    QStringList found;
    QList<QWidget*> shown{window};
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisibleTo(window))
            shown << widget;
    for (QWidget* widget : shown) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
        if (!reader)
            continue;
        const QString where = windowLabel(window) + QStringLiteral(": ") + controlName(widget);
        judgeHeard(reader, where, found);
        // a grid's cells are the user's data, which may hold any "&"
        const int parts = qobject_cast<platform::DataGrid*>(widget) ? 0 : reader->childCount();
        for (int i = 0; i < parts; ++i) {
            QAccessibleInterface* part = reader->child(i);
            if (part && !part->object())
                judgeHeard(part, where + QStringLiteral(" part %1").arg(i), found);
        }
    }
    return found;
}

QStringList entrySelectionFaults(QWidget* window, QStringList* judged)
{
    QStringList faults;
    for (QWidget* control : inputControlsOf(window)) {
        auto* box = qobject_cast<QLineEdit*>(control);
        if (!box || !(box->focusPolicy() & Qt::ClickFocus))
            continue;
        if (judged && !judged->contains(controlName(box)))
            *judged << controlName(box);
        for (const QString& fault : doorFaults(box, window))
            faults << windowLabel(window) + QStringLiteral(": ") + fault;
    }
    return faults;
}

namespace {

// Takes the Escape that reaches the window itself, so that a dialog is not closed by it.
class EscapeTaker : public QObject {
public:
    explicit EscapeTaker(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~EscapeTaker() override { window_->removeEventFilter(this); }
    bool reached = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            reached = true;
            return true;
        }
        return false;
    }

private:
    QWidget* window_;
};

bool isListOrGrid(const QWidget* control)
{
    return qobject_cast<const platform::DataGrid*>(control) || qobject_cast<const QAbstractItemView*>(control) ||
           qobject_cast<const platform::DataCombo*>(control);
}

} // namespace

QStringList escapeFaults(QWidget* window)
{
    QStringList faults;
    if (!qobject_cast<QDialog*>(window))
        return faults;
    for (QWidget* control : inputControlsOf(window)) {
        if (!isListOrGrid(control))
            continue;
        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        if (!focus || controlHolding(focus, window) != control)
            continue;
        const EscapeTaker taker(window);
        QTest::keyClick(focus, Qt::Key_Escape);
        if (!taker.reached)
            faults << QStringLiteral("%1: Escape in %2 does not reach the window").arg(windowLabel(window), controlName(control));
    }
    return faults;
}

QStringList defaultButtonFaults(QWidget* window)
{
    static const QStringList answers{QStringLiteral("cmdOK"), QStringLiteral("cmdStart"), QStringLiteral("cmdNext")};
    QStringList found;
    if (!qobject_cast<QDialog*>(window))
        return found;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault() && button->window() == window && !answers.contains(button->objectName()))
            found << QStringLiteral("%1: a Return in its boxes presses %2, which does not answer it")
                         .arg(windowLabel(window), controlName(button));
    return found;
}

QStringList tabArrowStops(QWidget* window)
{
    QStringList faults;
    for (const QTabBar* bar : window->findChildren<QTabBar*>()) {
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (arrow->focusPolicy() & Qt::TabFocus)
                faults << QStringLiteral("%1: the tab bar's arrow %2 is a Tab stop").arg(windowLabel(window), arrow->objectName());
        }
    }
    return faults;
}

void onEveryPage(QWidget* window, const std::function<void()>& visit)
{
    visitPages(window, window->findChildren<QTabWidget*>(), 0, visit);
}

} // namespace tests
