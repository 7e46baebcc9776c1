#pragma once

#include <QString>

#include <stdexcept>

namespace dbtool {

// A build that cannot go on. The message names the file and line at fault where there is one.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    static BuildError at(const QString& file, int line, const QString& message)
    {
        return BuildError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message));
    }

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace dbtool
