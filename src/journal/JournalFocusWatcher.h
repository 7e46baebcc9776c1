#pragma once

#include <QObject>

namespace journal {

class JournalWindow;

// The focus events of a journal window's boxes that the engine answers: leaving the date box moves
// the window to the typed day; entering the note box puts the caret after the text.
class JournalFocusWatcher : public QObject {
    Q_OBJECT
public:
    JournalFocusWatcher(JournalWindow& frm, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    JournalWindow& frm_;
};

} // namespace journal
