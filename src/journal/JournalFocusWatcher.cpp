#include "journal/JournalFocusWatcher.h"

#include "journal/GridEventHelpers.h"
#include "journal/JournalDate.h"
#include "journal/JournalWindow.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace journal {

JournalFocusWatcher::JournalFocusWatcher(JournalWindow& frm, QObject* parent) : QObject(parent), frm_(frm)
{
    if (frm_.txtDate && !frm_.isQuickJournal())
        frm_.txtDate->installEventFilter(this);
    if (frm_.txtNotes)
        frm_.txtNotes->installEventFilter(this);
}

// Leaving the date box for another control counts; another window or a pop-up taking the focus
// for a while does not.
bool JournalFocusWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frm_.txtDate && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A refused text keeps the box as it was: its own leaving would drop the selection.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !LeaveDateBox(frm_))
            return true;
    }
    else if (watched == frm_.txtNotes && event->type() == QEvent::FocusIn)
        NotesGotFocus(frm_);
    return QObject::eventFilter(watched, event);
}

} // namespace journal
