#pragma once

#include <QString>

#include <optional>

namespace platform {

// The sort command's change of a record source: everything after "ORDER BY" (found without
// regard to case) gives way to one key. The text before it, and so every bound value, stays.
class SortRewrite {
public:
    // "… ORDER BY <prefix>.<column> ASC;" (DESC when not ascending); the prefix may be empty.
    // Column and prefix must be plain identifiers chosen by code. Nothing when the source has no
    // ORDER BY, or when a parameter stands after it (dropping it would unbind a value).
    static std::optional<QString> rewrite(const QString& source, const QString& tablePrefix, const QString& column,
                                          bool ascending);
};

} // namespace platform
