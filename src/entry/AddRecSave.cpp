/*
 * Swaps the writer held in the shared entry state for a scope and runs whichever is installed.
 * Guards must end in reverse order of creation, or an outdated writer is put back.
 */
#include "entry/AddRecSave.h"

#include "core/SaveError.h"
#include "entry/EntryState.h"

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
    core::ShowSaveError(reason);
    return false;
}

} // namespace entry
