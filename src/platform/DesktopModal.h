#pragma once

#include "platform/Modal.h"

namespace platform {

// The real boxes and choosers, over the window the user is working in.
class DesktopModal : public ModalHandler {
public:
    Answer messageBox(const MessageBoxRequest& request) override;
    InputResult inputBox(const InputBoxRequest& request) override;
    QString chooseFile(FileDialogKind kind, const FileRequest& request) override;
    QString chooseFolder(const FolderRequest& request) override;
    int showModal(QDialog& dialog, QWidget* owner) override;

private:
    // The window a box stands over: the open modal window, else the active one.
    static QWidget* activeWindow();
};

} // namespace platform
