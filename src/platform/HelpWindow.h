#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace platform {

// The program's help: one window over the help file (trimlog.html in the shipped folder, given by
// the caller), opened at its contents or at the place of a context number. A context number n is
// the anchor named "ctx<n>" in the file (<a id="ctx14"> or <a name="ctx14">). The window is made
// once and reused; a missing file shows a plain explanation in the window instead.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static HelpWindow* showContents(const QString& helpFile);
    static HelpWindow* showContext(const QString& helpFile, int context);
    // The window when it has been opened, else nullptr.
    static HelpWindow* instance();
    // Closes and deletes the window (tests, and the end of the program).
    static void discard();
    static QString anchorFor(int context);

    QTextBrowser* txtHelp;

private:
    HelpWindow();
    static HelpWindow& open();
    void standOverModal();
    void showAt(const QString& helpFile, const QString& anchor);
    void showMissing(const QString& helpFile);
    void followLink(const QUrl& link);

    bool m_showsMissing = false;
};

} // namespace platform
