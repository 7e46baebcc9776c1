#include "entry/EntryControls.h"

#include "units/Twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace entry {

QString arrayName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(units::twipsToPx(left, top, width, height));
}

QLabel* captionPanel(QWidget* parent, const QString& caption, double left, double top, double width,
                     const QString& name)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setIndent(2);
    place(label, left, top, width, FieldHeight);
    return label;
}

QLineEdit* boxInPanel(QWidget* parent, double left, double top, double width, const QString& name,
                      QFrame** panelOut, const QString& panelName)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(panelName);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    place(panel, left, top, width, FieldHeight);
    auto* box = new QLineEdit(panel);
    box->setObjectName(name);
    box->setFrame(false);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(box);
    if (panelOut)
        *panelOut = panel;
    return box;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& name, double left, double top,
                    double width, double height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
}

QPushButton* dateButton(QWidget* parent, const QString& name, double left, double top)
{
    QPushButton* b = button(parent, QString(), name, left, top, FieldHeight, FieldHeight);
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(QObject::tr("Click here to change the date"));
    return b;
}

QLabel* note(QWidget* parent, const QString& text, double left, double top, double width, double height,
             const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(label, left, top, width, height);
    return label;
}

bool leavesInsideProgram(const QEvent* focusEvent)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(focusEvent)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace entry
