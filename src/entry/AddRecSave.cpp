#include "entry/AddRecSave.h"

#include "entry/EntryState.h"
#include "platform/Modal.h"

#include <QObject>

namespace entry {

ScopedAddRecWriter::ScopedAddRecWriter(AddRecWriter writer) : m_before(std::move(entryState().AddRecWrite))
{
    entryState().AddRecWrite = std::move(writer);
}

ScopedAddRecWriter::~ScopedAddRecWriter() { entryState().AddRecWrite = std::move(m_before); }

bool saveAddRecBuffer()
{
    const AddRecWriter& write = entryState().AddRecWrite;
    if (!write)
        return true;
    const QString reason = write();
    if (reason.isEmpty())
        return true;
    showSaveError(reason);
    return false;
}

void showSaveError(const QString& reason)
{
    platform::Modal::messageBox(QObject::tr("An error occurred while saving your data.") + QStringLiteral("\r\n\r\n") +
                                    reason,
                                platform::Buttons::Ok, platform::Icon::Critical, QObject::tr("Error Saving Data"));
}

} // namespace entry
