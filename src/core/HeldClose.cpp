/*
 * Puts a question between a close and the loss of edits that cannot be written. storeBeforeClose
 * runs an entry's store in a loop while a static pointer marks the attempt under way; a failing
 * write reports through noteFailureForClose, and whether anything was noted there decides if the
 * user is asked. heldIn builds an entry from data sources, and askBeforeDroppingBoundEdits makes
 * the two the data sources' close handler. The pointer has no lock, so a store and its failure
 * reports belong on one thread.
 */
#include "core/HeldClose.h"

#include "core/SaveError.h"
#include "core/UserSave.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"

#include <QObject>
#include <QWidget>

#include <utility>

namespace core {
namespace {

// The store of the innermost close asking, while it runs.
struct Storing {
    bool failed = false;
    QString reason;
};

Storing*& storing()
{
    // Null unless a store runs for a close; otherwise it points to a local of storeBeforeClose's
    // loop, so it must be put back before that local ends.
    static Storing* current = nullptr;
    return current;
}

QString sentenceStart(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

platform::Answer askAboutHeld(const QString& what, const QString& reason, const QString& closing)
{
    platform::MessageBoxRequest request;
    request.title = QObject::tr("Not Saved");
    // The two-argument arg() fills both places in one pass, so a "%2" inside a typed name stays as
    // it is. The order of the arguments is swapped in the later sentence.
    request.text = QObject::tr("%1 could not be saved, so %2 did not close.").arg(sentenceStart(what), closing)
                   + QStringLiteral("\r\n\r\n") + reason + QStringLiteral("\r\n\r\n")
                   + QObject::tr("Try Again: save it again.") + QStringLiteral("\r\n")
                   + QObject::tr("Close Without Saving: close %1 without %2; nothing else is lost.").arg(closing, what)
                   + QStringLiteral("\r\n") + QObject::tr("Stay: go back to it.");
    request.buttons = platform::Buttons::RetryDiscardCancel;
    request.captions = {QObject::tr("&Try Again"), QObject::tr("&Close Without Saving"), QObject::tr("&Stay")};
    request.icon = platform::Icon::Exclamation;
    return platform::Modal::messageBox(request);
}

// Runs the store with its write failures kept for the question.
bool storeNoting(const HeldEntry& entry, Storing& noted)
{
    // Putting the previous pointer back lets a close asked during another's store collect its own
    // reason without ending the outer one's collecting.
    Storing* outer = std::exchange(storing(), &noted);
    const bool stored = !entry.store || entry.store();
    storing() = outer;
    return stored;
}

} // namespace

bool storeBeforeClose(const HeldEntry& entry, const QString& closing)
{
    const AskedByUser asked;
    for (;;) {
        // A fresh record for each try, so that a reason from the last one cannot bring up the
        // question again.
        Storing noted;
        if (storeNoting(entry, noted))
            return true;
        if (!noted.failed)
            return false; // a refused text, told by its own message
        const QString what = entry.what ? entry.what() : QObject::tr("what you typed");
        countRefusalTold();
        switch (askAboutHeld(what, noted.reason, closing)) {
        case platform::Answer::Retry: continue;
        case platform::Answer::Discard:
            // The close goes on after this choice even when the entry has no way to drop.
            if (entry.drop)
                entry.drop();
            return true;
        default: return false;
        }
    }
}

bool storeBeforeRowsChange(const HeldEntry& entry)
{
    // No record is set up here, so outside a running close noteFailureForClose answers false and
    // the failure is told at once.
    const AskedByUser asked;
    return !entry.store || entry.store();
}

bool noteFailureForClose(const QString& reason)
{
    Storing* current = storing();
    if (!current)
        return false;
    // When one store fails several times, the question gives the first reason.
    if (!current->failed) {
        current->failed = true;
        current->reason = reason;
    }
    return true;
}

namespace {

// A window's way of naming what it holds, kept as its child.
class HeldNamer : public QObject {
public:
    HeldNamer(QWidget* window, std::function<QString()> name) : QObject(window), name(std::move(name)) {}
    std::function<QString()> name;
};

const HeldNamer* namerOf(const QWidget* window)
{
    // HeldNamer has no Q_OBJECT, so findChild could not tell it from other children; the
    // dynamic_cast can.
    for (const QObject* child : window ? window->children() : QObjectList()) {
        if (const auto* namer = dynamic_cast<const HeldNamer*>(child))
            return namer;
    }
    return nullptr;
}

} // namespace

void nameHeldEntries(QWidget* window, std::function<QString()> name)
{
    // The old namer must go first: namerOf returns the first match, which would be the older one.
    delete namerOf(window);
    new HeldNamer(window, std::move(name));
}

QString typedIn(const QWidget* window)
{
    if (const HeldNamer* namer = namerOf(window); namer && namer->name) {
        if (const QString named = namer->name(); !named.isEmpty())
            return named;
    }
    return QObject::tr("what you typed in %1").arg(window ? window->windowTitle() : QString());
}

HeldEntry heldIn(const QWidget* window, const QList<platform::DataSource*>& sources)
{
    // The lambdas copy the list but keep plain pointers, so the window and the sources must
    // outlive the entry.
    HeldEntry entry;
    entry.store = [sources] {
        // Stops at the first source that fails; a retry starts from the first source again.
        for (platform::DataSource* source : sources) {
            if (source && !source->writePendingEdits())
                return false;
        }
        return true;
    };
    entry.what = [window] { return typedIn(window); };
    entry.drop = [sources] {
        for (platform::DataSource* source : sources) {
            if (source)
                source->cancelUpdate();
        }
    };
    return entry;
}

void askBeforeDroppingBoundEdits()
{
    platform::DataSource::setCloseWrite([](QWidget* window, platform::DataSource& source) {
        return storeBeforeClose(heldIn(window, {&source}), window->windowTitle());
    });
}

} // namespace core
