#include "BareWindow.h"

#include "platform/DataGrid.h"
#include "platform/GridColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace bench {
namespace {

using Kind = BareControl::Kind;

// Subclasses before their bases: a grid and a label are frames too.
Kind kindOf(const QWidget& widget)
{
    if (qobject_cast<const platform::DataGrid*>(&widget))
        return Kind::Grid;
    if (qobject_cast<const QPlainTextEdit*>(&widget))
        return Kind::PlainTextEdit;
    if (qobject_cast<const QLabel*>(&widget))
        return Kind::Label;
    if (qobject_cast<const QLineEdit*>(&widget))
        return Kind::LineEdit;
    if (qobject_cast<const QComboBox*>(&widget))
        return Kind::ComboBox;
    if (qobject_cast<const QTabWidget*>(&widget))
        return Kind::TabWidget;
    if (qobject_cast<const QPushButton*>(&widget))
        return Kind::PushButton;
    if (qobject_cast<const QToolButton*>(&widget))
        return Kind::ToolButton;
    if (qobject_cast<const QCheckBox*>(&widget))
        return Kind::CheckBox;
    if (qobject_cast<const QRadioButton*>(&widget))
        return Kind::RadioButton;
    if (qobject_cast<const QFrame*>(&widget))
        return Kind::Frame;
    return Kind::Widget;
}

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Widget: return "QWidget";
    case Kind::Frame: return "QFrame";
    case Kind::Label: return "QLabel";
    case Kind::LineEdit: return "QLineEdit";
    case Kind::PlainTextEdit: return "QPlainTextEdit";
    case Kind::PushButton: return "QPushButton";
    case Kind::ToolButton: return "QToolButton";
    case Kind::CheckBox: return "QCheckBox";
    case Kind::RadioButton: return "QRadioButton";
    case Kind::ComboBox: return "QComboBox";
    case Kind::TabWidget: return "QTabWidget";
    case Kind::TabPage: return "tab page";
    case Kind::Grid: return "DataGrid";
    }
    return "?";
}

BareControl describeControl(const QWidget& widget, Kind kind, int parent)
{
    BareControl control;
    control.kind = kind;
    control.parent = parent;
    control.geometry = widget.geometry();
    control.hidden = widget.isHidden();
    if (const auto* frame = qobject_cast<const QFrame*>(&widget))
        control.frameStyle = frame->frameStyle();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        control.text = label->text();
        control.picture = label->pixmap();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        control.text = line->text();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
        control.text = plain->toPlainText();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        control.text = button->text();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        for (int i = 0; i < combo->count(); ++i)
            control.items << combo->itemText(i);
    } else if (const auto* grid = qobject_cast<const platform::DataGrid*>(&widget)) {
        control.columns = grid->columns().props();
        control.splitterPos = grid->splitterPos();
    }
    return control;
}

void takeChildren(const QWidget& container, int index, QList<BareControl>& controls);

void takeControl(const QWidget& widget, int parent, QList<BareControl>& controls)
{
    const Kind kind = kindOf(widget);
    controls << describeControl(widget, kind, parent);
    const int index = int(controls.size()) - 1;
    if (kind == Kind::Widget || kind == Kind::Frame) {
        takeChildren(widget, index, controls);
        return;
    }
    const auto* tabs = qobject_cast<const QTabWidget*>(&widget);
    for (int page = 0; tabs && page < tabs->count(); ++page) {
        BareControl tab;
        tab.kind = Kind::TabPage;
        tab.parent = index;
        tab.text = tabs->tabText(page);
        controls << tab;
        takeChildren(*tabs->widget(page), int(controls.size()) - 1, controls);
    }
}

void takeChildren(const QWidget& container, int index, QList<BareControl>& controls)
{
    for (const QObject* child : container.children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow())
            takeControl(*widget, index, controls);
    }
}

QWidget* makeControl(const BareControl& control, QWidget* parent)
{
    switch (control.kind) {
    case Kind::Widget: return new QWidget(parent);
    case Kind::TabPage: {
        auto* page = new QWidget;
        static_cast<QTabWidget*>(parent)->addTab(page, control.text);
        return page;
    }
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(control.frameStyle);
        return frame;
    }
    case Kind::Label: {
        auto* label = new QLabel(control.text, parent);
        label->setFrameStyle(control.frameStyle);
        if (!control.picture.isNull())
            label->setPixmap(control.picture);
        return label;
    }
    case Kind::LineEdit: return new QLineEdit(control.text, parent);
    case Kind::PlainTextEdit: return new QPlainTextEdit(control.text, parent);
    case Kind::PushButton: return new QPushButton(control.text, parent);
    case Kind::ToolButton: {
        auto* button = new QToolButton(parent);
        button->setText(control.text);
        return button;
    }
    case Kind::CheckBox: return new QCheckBox(control.text, parent);
    case Kind::RadioButton: return new QRadioButton(control.text, parent);
    case Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->addItems(control.items);
        return combo;
    }
    case Kind::TabWidget: return new QTabWidget(parent);
    case Kind::Grid: {
        auto* grid = new platform::DataGrid(parent);
        grid->columns().assign(control.columns);
        grid->setSplitterPos(control.splitterPos);
        return grid;
    }
    }
    return new QWidget(parent);
}

} // namespace

BareWindow takeCensus(const QWidget& window)
{
    BareWindow census;
    census.title = window.windowTitle();
    census.font = window.font();
    census.size = window.size();
    census.fixedSize = window.minimumSize() == window.maximumSize();
    takeChildren(window, -1, census.controls);
    return census;
}

QString describeCensus(const BareWindow& census)
{
    QMap<QString, int> counts;
    for (const BareControl& control : census.controls)
        ++counts[QLatin1String(kindName(control.kind))];
    QStringList parts;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    return QStringLiteral("%1 controls: %2").arg(census.controls.size()).arg(parts.join(QStringLiteral(", ")));
}

void showBareWindow(const BareWindow& census)
{
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(census.title);
    window->setFont(census.font);
    if (census.fixedSize)
        window->setFixedSize(census.size);
    else
        window->resize(census.size);
    QList<QWidget*> made;
    made.reserve(census.controls.size());
    for (const BareControl& control : census.controls) {
        QWidget* widget = makeControl(control, control.parent < 0 ? window.get() : made[control.parent]);
        if (control.kind != Kind::TabPage)
            widget->setGeometry(control.geometry);
        if (control.hidden)
            widget->hide();
        made << widget;
    }
    window->show();
    QApplication::processEvents();
    window->hide();
}

} // namespace bench
