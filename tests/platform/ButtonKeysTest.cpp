#include <gtest/gtest.h>

#include "platform/ButtonKeys.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A dialog as ours are built: OK its default, Cancel and Help not auto-default (a Return in the box
// must not press them), Other left as Qt makes it, an option and a box; and a plain window's button.
struct Windows {
    Windows()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* control : {static_cast<QWidget*>(option), static_cast<QWidget*>(box), static_cast<QWidget*>(ok),
                                 static_cast<QWidget*>(cancel), static_cast<QWidget*>(help),
                                 static_cast<QWidget*>(other)})
            layout->addWidget(control);
        ok->setDefault(true);
        cancel->setAutoDefault(false);
        help->setAutoDefault(false);
        for (QPushButton* button : {ok, cancel, help, other, plainButton})
            QObject::connect(button, &QPushButton::clicked, [this, button] { pressed << button->text(); });
        new QVBoxLayout(&plain);
        plain.layout()->addWidget(plainButton);
    }

    QDialog dialog;
    QRadioButton* option = new QRadioButton(QStringLiteral("Option"), &dialog);
    QLineEdit* box = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QPushButton* help = new QPushButton(QStringLiteral("Help"), &dialog);
    QPushButton* other = new QPushButton(QStringLiteral("Other"), &dialog);
    QWidget plain;
    QPushButton* plainButton = new QPushButton(QStringLiteral("Plain"), &plain);
    QStringList pressed;
};

struct Case {
    const char* name;
    QWidget* (*control)(Windows&);
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    QStringList pressed;
};

void press(QWidget* control, const Case& c)
{
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
    QApplication::sendEvent(control, &event);
}

} // namespace

// Return on a focused button presses that button, whatever its auto-default; elsewhere in a dialog
// it goes to the default button, as before; repeats of a held Return press nothing, and a Return
// with a modifier or on a window that is no dialog is left as Qt has it.
TEST(ButtonKeysTest, ReturnPressesTheFocusedButtonOfADialog)
{
    platform::pressFocusedButtonsOnReturn(*qApp);
    platform::pressFocusedButtonsOnReturn(*qApp); // once however often asked
    const Case cases[] = {
        {"Return on Cancel", [](Windows& w) -> QWidget* { return w.cancel; }, Qt::Key_Return, {}, false, {"Cancel"}},
        {"Enter on Help", [](Windows& w) -> QWidget* { return w.help; }, Qt::Key_Enter, Qt::KeypadModifier, false,
         {"Help"}},
        {"Return on OK", [](Windows& w) -> QWidget* { return w.ok; }, Qt::Key_Return, {}, false, {"OK"}},
        {"Return on an auto-default button", [](Windows& w) -> QWidget* { return w.other; }, Qt::Key_Return, {},
         false, {"Other"}},
        {"Return on an option", [](Windows& w) -> QWidget* { return w.option; }, Qt::Key_Return, {}, false, {"OK"}},
        {"Return in a box", [](Windows& w) -> QWidget* { return w.box; }, Qt::Key_Return, {}, false, {"OK"}},
        {"a held Return's repeat on Cancel", [](Windows& w) -> QWidget* { return w.cancel; }, Qt::Key_Return, {},
         true, {}},
        {"Ctrl+Return on Cancel", [](Windows& w) -> QWidget* { return w.cancel; }, Qt::Key_Return,
         Qt::ControlModifier, false, {}},
        {"Return on a plain window's button", [](Windows& w) -> QWidget* { return w.plainButton; }, Qt::Key_Return,
         {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto windows = std::make_unique<Windows>();
        QWidget* control = c.control(*windows);
        QWidget* window = control->window();
        window->show();
        QApplication::setActiveWindow(window);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        press(control, c);
        EXPECT_EQ(windows->pressed, c.pressed);
    }
}
