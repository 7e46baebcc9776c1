#include "platform/HelpWindow.h"

#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/ReaderNames.h"
#include "units/Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

namespace platform {
namespace {

QPointer<HelpWindow>& theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

bool isWebLink(const QUrl& link)
{
    return link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https");
}

} // namespace

HelpWindow::HelpWindow() : txtHelp(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Trimlog Vexa Help"));
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    setReaderName(txtHelp, QStringLiteral("Help")); // the page has the focus, and no caption
    // Links are followed here: pages of the help in this window, web pages in the browser.
    txtHelp->setOpenLinks(false);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);
    resize(units::twipsToPx(9600, 7200));
}

HelpWindow* HelpWindow::showContents(const QString& helpFile)
{
    HelpWindow& window = open();
    window.showAt(helpFile, QString());
    return &window;
}

HelpWindow* HelpWindow::showContext(const QString& helpFile, int context)
{
    HelpWindow& window = open();
    window.showAt(helpFile, anchorFor(context));
    return &window;
}

HelpWindow* HelpWindow::instance() { return theWindow(); }

void HelpWindow::discard() { delete theWindow(); }

QString HelpWindow::anchorFor(int context) { return QStringLiteral("ctx%1").arg(context); }

HelpWindow& HelpWindow::open()
{
    QPointer<HelpWindow>& window = theWindow();
    if (!window) {
        window = new HelpWindow;
        connect(qApp, &QApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    window->standOverModal();
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

// Help asked for from a modal window, or from a box's Help button, must stay usable while that
// window waits: a window that stands over the modal one is not blocked by it.
void HelpWindow::standOverModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    winId();
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(modal && modal != this ? modal->windowHandle() : nullptr);
}

void HelpWindow::showAt(const QString& helpFile, const QString& anchor)
{
    if (!QFileInfo(helpFile).isFile()) {
        showMissing(helpFile);
        return;
    }
    QUrl source = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    if (!anchor.isEmpty())
        source.setFragment(anchor);
    txtHelp->setSource(source);
    // The browser keeps its last source; after the missing-file text it must read the file again.
    if (m_showsMissing)
        txtHelp->reload();
    m_showsMissing = false;
}

void HelpWindow::showMissing(const QString& helpFile)
{
    m_showsMissing = true;
    txtHelp->setPlainText(QStringLiteral("Help is not available: the help file was not found.\n\n%1").arg(helpFile));
}

void HelpWindow::followLink(const QUrl& link)
{
    if (isWebLink(link)) {
        const LaunchResult opened = OutsidePrograms::openWebAddress(link.toString());
        if (!opened.ok())
            Modal::messageBox(opened.message, Buttons::Ok, Icon::Exclamation, windowTitle());
        return;
    }
    if (link.scheme().isEmpty() || link.isLocalFile())
        txtHelp->setSource(txtHelp->source().resolved(link));
}

} // namespace platform
