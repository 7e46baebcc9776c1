#include "platform/ReaderNames.h"

#include "platform/AccessibleButton.h"
#include "platform/input/ReaderGate.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Mark names given here, so that a later tip or caption replaces them and a name set in code stays.
constexpr char NameFromTip[] = "readerNameFromTip";
constexpr char NameFromCaption[] = "readerNameFromCaption";
// How far a caption may stand from its box, in pixels.
constexpr int CaptionGap = 16;

// A caption of letters or digits names the button; "+", "..." and pictures do not.
bool captionSaysNothing(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void nameFromTip(QAbstractButton* button)
{
    if (!captionSaysNothing(button->text()) || button->toolTip().isEmpty())
        return;
    if (!button->accessibleName().isEmpty() && !button->property(NameFromTip).toBool())
        return;
    button->setAccessibleName(button->toolTip());
    button->setProperty(NameFromTip, true);
}

bool isBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const DataGrid*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const DataCombo*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

// The places where the box stands among captions, innermost first: the box itself, then a frame
// drawn around it alone or with its unit (a sunken panel, "[150] lbs."), which stands in its place
// among the captions outside.
QList<const QWidget*> placesOf(const QWidget* box)
{
    QList<const QWidget*> places{box};
    const QWidget* parent = box->parentWidget();
    if (!qobject_cast<const QFrame*>(parent) || !parent->parentWidget())
        return places;
    for (const QWidget* inside : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (inside != box && !qobject_cast<const QLabel*>(inside))
            return places;
    return places << parent;
}

QLabel* captionOf(const QWidget* box)
{
    for (const QWidget* place : placesOf(box))
        for (QLabel* label : place->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == box)
                return label;
    return nullptr;
}

bool showsCaption(const QWidget* widget)
{
    if (widget->isHidden())
        return false;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty() && !label->buddy() && label->textFormat() != Qt::RichText;
    // an option or check box whose caption leads to the box: "Use Another Age: [  ]"
    auto* button = qobject_cast<const QAbstractButton*>(widget);
    return (qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget)) &&
           !captionSaysNothing(button->text());
}

// Where the place stands in its parent: a caption just left of it on its line (a label, or an
// option or check box), or else a label just above its left edge.
QWidget* captionBeside(const QWidget* place)
{
    const QRect r = place->geometry();
    QWidget* above = nullptr;
    for (QWidget* caption : place->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (caption == place || !showsCaption(caption))
            continue;
        const QRect l = caption->geometry();
        // a caption may overlap its box by a pixel or two where twips were rounded
        if (std::abs(l.center().y() - r.center().y()) <= r.height() / 2 && l.left() < r.left() &&
            r.left() - l.right() <= CaptionGap && l.right() - r.left() <= 2)
            return caption;
        if (qobject_cast<QLabel*>(caption) && l.bottom() < r.top() && r.top() - l.bottom() <= CaptionGap / 2 &&
            std::abs(l.left() - r.left()) <= CaptionGap)
            above = caption;
    }
    return above;
}

// A box captioned by a separate label is read as the label's text, as it reads when the box shows;
// one beside an option or check box as the option's caption.
void nameFromCaption(QWidget* box)
{
    if (!box->parentWidget() || !box->isVisible())
        return;
    if (!box->accessibleName().isEmpty() && !box->property(NameFromCaption).toBool())
        return;
    QWidget* caption = captionOf(box);
    for (const QWidget* place : placesOf(box))
        if (!caption)
            caption = captionBeside(place);
    if (auto* label = qobject_cast<QLabel*>(caption))
        nameByCaption(label, box);
    else if (auto* option = qobject_cast<QAbstractButton*>(caption))
        setReaderName(box, withoutAccessKeys(option->text()).trimmed());
    else
        return;
    box->setProperty(NameFromCaption, true);
}

class ReaderNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::ToolTipChange) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                nameFromTip(button);
        } else if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && watched->isWidgetType()) {
            // windows that place their controls by code may do so after showing them
            if (auto* widget = static_cast<QWidget*>(watched); isBox(widget))
                nameFromCaption(widget);
        }
        return false;
    }
};

} // namespace

void installReaderNames(QApplication& app)
{
    app.installEventFilter(new ReaderNames(&app));
    AccessibleButton::install();
    installReaderGate();
}

void nameByCaption(QLabel* caption, QWidget* box)
{
    caption->setBuddy(box);
    setReaderName(box, withoutAccessKeys(caption->text()).trimmed());
}

QString withoutAccessKeys(const QString& text)
{
    static const QRegularExpression mark(QStringLiteral("&(.)"), QRegularExpression::DotMatchesEverythingOption);
    return QString(text).replace(mark, QStringLiteral("\\1"));
}

void setReaderName(QWidget* control, const QString& name)
{
    // a name set in code stays, whatever tip or caption named the control before
    for (QWidget* named : {control, control->focusProxy()}) {
        if (!named)
            continue;
        named->setAccessibleName(name);
        named->setProperty(NameFromTip, false);
        named->setProperty(NameFromCaption, false);
    }
}

} // namespace platform
