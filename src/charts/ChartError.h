#pragma once

#include <QString>

#include <exception>

namespace charts {

// The failure that ends a drawing step at once. Its description is what goes into the error-log
// line, in the words the program's logs have always used.
class ChartError : public std::exception {
public:
    explicit ChartError(QString description) : m_description(std::move(description)) {}
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return "chart drawing failed"; }

private:
    QString m_description;
};

// The module names the charts' error-log lines carry.
inline const QString GraphModule = QStringLiteral("NRGraph");
inline const QString SeriesModule = QStringLiteral("basMain");

namespace ChartErrors {
inline const QString SubscriptOutOfRange = QStringLiteral("Subscript out of range");
inline const QString DivisionByZero = QStringLiteral("Division by zero");
inline const QString Overflow = QStringLiteral("Overflow");
inline const QString TypeMismatch = QStringLiteral("Type mismatch");
inline const QString InvalidPropertyValue = QStringLiteral("Invalid property value");
inline const QString InvalidArgument = QStringLiteral("Invalid procedure call or argument");
inline const QString NoCurrentRecord = QStringLiteral("No current record.");
inline const QString InvalidUseOfNull = QStringLiteral("Invalid use of Null");
} // namespace ChartErrors

// a / b, failing as the original's arithmetic did: 0 / 0 overflows, x / 0 divides by zero.
double checkedDivide(double a, double b);

} // namespace charts
