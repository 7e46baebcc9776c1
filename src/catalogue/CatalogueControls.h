#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

class QLineEdit;

// Small builders the catalogue windows share: every control carries its program name as its
// object name, array members as "name(index)".
namespace catalogue {

template <typename W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// "txtTarget(3)": the object name of one member of a control array.
QString arrayName(const char* name, int index);

// A caption that shows its text as typed (no mnemonics, no rich text).
QLabel* caption(const QString& text, const QString& name, QWidget* parent);
// A sunken panel with text, word-wrapped.
QLabel* panel(const QString& text, const QString& name, QWidget* parent);
QPushButton* button(const QString& text, const QString& name, const QString& toolTip, QWidget* parent);
// A number box: the shared input rules, an empty text as its default when cleaned.
QLineEdit* numberBox(const QString& name, QWidget* parent);

} // namespace catalogue
