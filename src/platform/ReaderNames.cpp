#include "platform/ReaderNames.h"

#include "platform/AccessibleButton.h"
#include "platform/ReaderGate.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

// Where the box stands among its captions: a frame drawn around it alone (a sunken panel) stands
// in its place.
const QWidget* placeOf(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    if (qobject_cast<const QFrame*>(parent) && parent->parentWidget() &&
        parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly) == QList<QWidget*>{const_cast<QWidget*>(box)})
        return parent;
    return box;
}

QLabel* captionOf(const QWidget* box)
{
    const auto labels = placeOf(box)->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const auto found = std::find_if(labels.begin(), labels.end(), [box](const QLabel* l) { return l->buddy() == box; });
    return found == labels.end() ? nullptr : *found;
}

// The label just left of the box on its line, or else just above its left edge.
QLabel* captionBeside(const QWidget* box)
{
    const QRect r = placeOf(box)->geometry();
    QLabel* above = nullptr;
    for (QLabel* label : placeOf(box)->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry();
        if (label->isHidden() || label->text().isEmpty() || label->buddy() || label->textFormat() == Qt::RichText)
            continue;
        // a caption may overlap its box by a pixel or two where twips were rounded
        if (std::abs(l.center().y() - r.center().y()) <= r.height() / 2 && l.left() < r.left() &&
            r.left() - l.right() <= CaptionGap && l.right() - r.left() <= 2)
            return label;
        if (l.bottom() < r.top() && r.top() - l.bottom() <= CaptionGap / 2 &&
            std::abs(l.left() - r.left()) <= CaptionGap)
            above = label;
    }
    return above;
}

// A box captioned by a separate label is read as the label's text, as it reads when the box shows.
void nameFromCaption(QWidget* box)
{
    if (!box->parentWidget() || !box->isVisible())
        return;
    if (!box->accessibleName().isEmpty() && !box->property(NameFromCaption).toBool())
        return;
    QLabel* caption = captionOf(box);
    if (!caption)
        caption = captionBeside(box);
    if (caption) {
        nameByCaption(caption, box);
        box->setProperty(NameFromCaption, true);
    }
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
