#pragma once

#include <QString>

#include <functional>

// The write an add dialog's OK runs once its buffer is filled, so that a refused write keeps the
// dialog open with what was typed.
namespace entry {

// Writes the buffer; "" when the row is stored, else the reason.
using AddRecWriter = std::function<QString()>;

// Installs the writer the dialogs opened meanwhile run; the one before it comes back afterwards
// (the add-exercise dialog opens the add dialog for a new exercise).
class ScopedAddRecWriter {
public:
    explicit ScopedAddRecWriter(AddRecWriter writer);
    ~ScopedAddRecWriter();
    ScopedAddRecWriter(const ScopedAddRecWriter&) = delete;
    ScopedAddRecWriter& operator=(const ScopedAddRecWriter&) = delete;

private:
    AddRecWriter m_before;
};

// Runs the installed writer (with none there is nothing to write yet). A failure is shown in
// "Error Saving Data" with its reason; false then.
bool saveAddRecBuffer();

} // namespace entry
