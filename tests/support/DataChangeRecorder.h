/*
 * Appends each change signalled by the shared core::dataChanges() object to a list that tests
 * read.
 */
#pragma once

#include "core/DataChanges.h"

#include <QList>
#include <QObject>

namespace tests {

// The changes announced while it lives, in order.
class DataChangeRecorder {
public:
    DataChangeRecorder()
        : connection_(QObject::connect(&core::dataChanges(), &core::DataChanges::changed,
                                       [this](core::DataChange change) { changes << change; }))
    {
    }
    // The connection has no receiver object whose end would cut it, and its lambda captures this.
    ~DataChangeRecorder() { QObject::disconnect(connection_); }
    DataChangeRecorder(const DataChangeRecorder&) = delete;
    DataChangeRecorder& operator=(const DataChangeRecorder&) = delete;

    QList<core::DataChange> changes;

private:
    QMetaObject::Connection connection_;
};

} // namespace tests
