#include "platform/ButtonKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {
namespace {

bool isPlainReturn(const QKeyEvent& key)
{
    const bool returnKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return returnKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A button Qt presses on Return itself: an auto-default one, or the dialog's default.
bool pressedByQt(const QPushButton& button) { return button.autoDefault() || button.isDefault(); }

// Watches the push buttons themselves, so that it sees a key only after the application's filters
// (the holds of the input road) have let it through.
class ReturnOnButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!button || !isPlainReturn(*key) || pressedByQt(*button) || !qobject_cast<QDialog*>(button->window()))
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true; // never on to the dialog, whose default button is another one
    }
};

// Gives each push button the watch when it is first polished, before it is ever shown.
class ButtonWatch : public QObject {
public:
    explicit ButtonWatch(QObject* parent) : QObject(parent), onButton_(new ReturnOnButton(this)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->installEventFilter(onButton_);
        return false;
    }

private:
    ReturnOnButton* onButton_;
};

} // namespace

void pressFocusedButtonsOnReturn(QApplication& app)
{
    const QString name = QStringLiteral("pressFocusedButtonsOnReturn");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new ButtonWatch(&app);
    watch->setObjectName(name);
    app.installEventFilter(watch);
}

} // namespace platform
