#include "catalogue/CatalogueControls.h"

#include "core/InputRulesFilter.h"

#include <QFrame>
#include <QLineEdit>

namespace catalogue {

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* caption(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* panel(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* label = caption(text, name, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setWordWrap(true);
    label->setMargin(4);
    return label;
}

QPushButton* button(const QString& text, const QString& name, const QString& toolTip, QWidget* parent)
{
    auto* push = named(new QPushButton(text, parent), name);
    push->setToolTip(toolTip);
    push->setAutoDefault(false);
    return push;
}

QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    auto* box = named(new QLineEdit(parent), name);
    core::installInputRules(box, core::NumberBoxRules, QString());
    return box;
}

} // namespace catalogue
