/*
 * Answers screen readers for the colour box and its pop-up. colorBoxFactory hands Qt one interface
 * class for the box and one for the pop-up, and the pop-up's interface makes one per cell on
 * demand. They keep no copy of colours or names but read the live widgets at each query, and the
 * pop-up counts as the box's child, with cells of its own, only while it is open. Presses are put
 * off to the event loop, and the free functions report changes in the other direction, from widget
 * to reader.
 */
#include "colorbox/OpalAccessible.h"

#include <QPointer>
#include <QTimer>

#include "colorbox/OpalColorBox.h"
#include "colorbox/OpalLibColor.h"
#include "colorbox/OpalPopup.h"

namespace {

// Right and Bottom lie just outside the rectangle, so the size is the plain difference: Left 4 and
// Right 20 give 16 pixels. Building a QRect from two corner points would add one each way.
QRect toScreen(const QWidget* widget, const OpalRect& r)
{
    return QRect(widget->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Right - r.Left, r.Bottom - r.Top));
}

// One cell of an open pop-up; it asks the pop-up for its cell each time, so a shade ramp rebuilt
// under the pointer is read as it now is.
class OpalCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    OpalCellAccessible(OpalPopup* popup, int index) : m_popup(popup), m_index(index) {}

    // The index can outlive its cell when the pop-up shows fewer cells than before, and the pop-up
    // itself can be gone. The other queries test this before cell(), whose at() must not get an
    // index out of range.
    bool isValid() const override { return m_popup && m_index < m_popup->shownCells().size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_popup ? m_popup->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_popup.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        const PaletteCell c = cell();
        if (type == QAccessible::Name)
            return c.Name;
        if (type == QAccessible::Description)
            return OpalAccessible::describe(c.Color);
        return {};
    }

    QRect rect() const override { return isValid() && m_popup->isVisible() ? toScreen(m_popup, cell().Bounds) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !m_popup->isVisible();
        s.selectable = true;
        // Compared by colour, so two cells of the same colour both read as selected.
        s.selected = cell().Color == m_popup->box()->SelectedColor();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && m_popup->isVisible() ? QStringList{pressAction()} : QStringList();
    }

    // As a press and release on the cell: it becomes the active, then the selected colour, and the
    // pop-up closes. After the reader has its answer: the host's Click may show a box of its own.
    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !isValid() || !m_popup->isVisible())
            return;
        // The cell is copied now, so a ramp rebuilt before the timer fires cannot change what is
        // picked. The pop-up is the timer's context, which drops the call if it is destroyed, and
        // it is tested again because it may have closed meanwhile.
        QTimer::singleShot(0, m_popup, [popup = m_popup, picked = cell()] {
            if (popup && popup->isVisible())
                popup->pickCell(picked);
        });
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PaletteCell cell() const { return m_popup->shownCells().at(m_index); }

    QPointer<OpalPopup> m_popup;
    int m_index;
};

QAccessibleInterface* colorBoxFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<OpalColorBox*>(object))
        return new OpalBoxAccessible(box);
    if (auto* popup = qobject_cast<OpalPopup*>(object))
        return new OpalPopupAccessible(popup);
    return nullptr;
}

} // namespace

namespace OpalAccessible {

void install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(colorBoxFactory);
    installed = true;
}

QString describe(qint32 color)
{
    return QStringLiteral("Red %1, Green %2, Blue %3")
        .arg(OpalLibColor::RedPart(color))
        .arg(OpalLibColor::GreenPart(color))
        .arg(OpalLibColor::BluePart(color));
}

// Call it after the selected cell has changed, as SetSelectedCell does, because the event takes
// its value from box->Text(). The description goes out too, since it is made from the same colour
// unless the box has its own.
void selectionChanged(OpalColorBox* box)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent value(box, box->Text());
    QAccessible::updateAccessibility(&value);
    QAccessibleEvent description(box, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

// The pop-up is a child of its box only while it shows: readers hear it come and go.
void popupShown(OpalPopup* popup)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent added(popup, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&added);
}

void popupHidden(OpalPopup* popup)
{
    if (!QAccessible::isActive())
        return;
    // The widget is only hidden and serves the next opening too; to a reader the child is gone,
    // which matches childCount falling to 0.
    QAccessibleEvent removed(popup, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&removed);
}

} // namespace OpalAccessible

// ---- the box ----

OpalBoxAccessible::OpalBoxAccessible(OpalColorBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

OpalColorBox* OpalBoxAccessible::box() const { return static_cast<OpalColorBox*>(widget()); }

// The four child queries below go through this one test, so count, index and hit test agree on
// whether the pop-up is there.
QWidget* OpalBoxAccessible::openPopup() const { return box()->isPopupOpen() ? box()->picPopup : nullptr; }

void* OpalBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State OpalBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = box()->PopupEnabled();
    s.expandable = box()->PopupEnabled();
    s.expanded = box()->isPopupOpen();
    s.readOnly = true; // the text is the colour's name, not typed
    return s;
}

QString OpalBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return box()->Text();
    if (type == QAccessible::Description) {
        // A description set on the widget wins; the colour's parts fill in when there is none.
        const QString own = QAccessibleWidget::text(type);
        return own.isEmpty() ? OpalAccessible::describe(box()->SelectedColor()) : own;
    }
    return QAccessibleWidget::text(type);
}

int OpalBoxAccessible::childCount() const { return openPopup() ? 1 : 0; }

QAccessibleInterface* OpalBoxAccessible::child(int index) const
{
    QWidget* popup = openPopup();
    return popup && index == 0 ? QAccessible::queryAccessibleInterface(popup) : nullptr;
}

int OpalBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QWidget* popup = openPopup();
    return popup && child && child->object() == popup ? 0 : -1;
}

QAccessibleInterface* OpalBoxAccessible::childAt(int x, int y) const
{
    QWidget* popup = openPopup();
    if (popup && QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size()).contains(x, y))
        return QAccessible::queryAccessibleInterface(popup);
    return nullptr;
}

QStringList OpalBoxAccessible::actionNames() const
{
    QStringList names;
    if (box()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

// As a click on the face: the focus, then the pop-up opened or closed (or Popup raised when the
// box has no pop-up), once the reader has its answer.
void OpalBoxAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!box()->isEnabled())
        return;
    // The box may be deleted or disabled before this runs, hence the guarded pointer and the
    // second test. Focus comes before clickFace, as with a mouse click, and only if the box takes
    // focus by clicking.
    QTimer::singleShot(0, box(), [box = QPointer<OpalColorBox>(box())] {
        if (!box || !box->isEnabled())
            return;
        if (box->focusPolicy() & Qt::ClickFocus)
            box->setFocus(Qt::MouseFocusReason);
        box->clickFace();
    });
}

QStringList OpalBoxAccessible::keyBindingsForAction(const QString& actionName) const
{
    // Space reaches the same clickFace through OpalColorBox::keyPressEvent, so the two must change
    // together.
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

QString OpalBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString name = box()->Text();
    // The start is clamped first so that it can serve as the lower bound for the end. For "Red",
    // offsets 1 and -1 give "ed", 2 and 1 give an empty string, and 5 and 9 are both cut to 3,
    // also empty.
    startOffset = std::clamp(startOffset, 0, int(name.size()));
    endOffset = endOffset < 0 ? int(name.size()) : std::clamp(endOffset, startOffset, int(name.size()));
    return name.mid(startOffset, endOffset - startOffset);
}

int OpalBoxAccessible::characterCount() const { return int(box()->Text().size()); }

QString OpalBoxAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// ---- the pop-up ----

OpalPopupAccessible::OpalPopupAccessible(OpalPopup* popup) : QAccessibleWidget(popup, QAccessible::List) {}

OpalPopupAccessible::~OpalPopupAccessible()
{
    // The cell interfaces have no QObject whose end would remove them from Qt's registry, so they
    // are deleted here by id.
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

OpalPopup* OpalPopupAccessible::popup() const { return static_cast<OpalPopup*>(widget()); }

QAccessibleInterface* OpalPopupAccessible::parent() const { return QAccessible::queryAccessibleInterface(popup()->box()); }

QString OpalPopupAccessible::text(QAccessible::Text type) const
{
    // Named as its box, since it holds the box's choices.
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QAccessible::queryAccessibleInterface(popup()->box())->text(QAccessible::Name);
    return QAccessibleWidget::text(type);
}

int OpalPopupAccessible::childCount() const { return popup()->isVisible() ? int(popup()->shownCells().size()) : 0; }

QAccessibleInterface* OpalPopupAccessible::child(int index) const
{
    // childCount is 0 while hidden, so no cell is handed out then. A cell made once is kept under
    // its index and reused across openings, which keeps its id stable; it stays right because it
    // reads its colour from the pop-up each time.
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = m_cells.constFind(index); found != m_cells.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* cell = new OpalCellAccessible(popup(), index);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int OpalPopupAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        // A kept cell can lie beyond the current count when the pop-up now shows fewer cells; it
        // is then no child.
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key() < childCount() ? it.key() : -1;
    }
    return -1;
}

QAccessibleInterface* OpalPopupAccessible::childAt(int x, int y) const
{
    if (!popup()->isVisible())
        return nullptr;
    const QList<PaletteCell> cells = popup()->shownCells();
    for (int i = 0; i < cells.size(); ++i) {
        if (toScreen(popup(), cells.at(i).Bounds).contains(x, y))
            return child(i);
    }
    return nullptr;
}
