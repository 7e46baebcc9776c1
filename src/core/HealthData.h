#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Database;
}

namespace core {

// The fields of a `people` row that the health calculations use, as stored (a NULL field is an
// invalid QVariant).
struct ProfileBody {
    QVariant GenderID;
    QVariant BirthDate;
    QVariant HeightFeet;
    QVariant HeightInches;
};

// The profile's row; nullopt when there is none or the read fails.
std::optional<ProfileBody> readProfileBody(platform::Database& db, const QString& personId);
// The weight of the profile's latest weighing on or before the day; nullopt when there is no
// such day, its weight is empty, or the read fails.
std::optional<double> readWeightOnOrBefore(platform::Database& db, const QString& personId, const QDate& day);

// The same for the current profile in the data file.
std::optional<ProfileBody> currentProfileBody();
std::optional<double> currentWeightOnOrBefore(const QDate& day);

// A profile's weighings over a range of days, read with one statement, answering for each day of
// the range what readWeightOnOrBefore answers: a chart or a month asks for every day.
class WeightHistory {
public:
    // False when the read fails; the history then knows no day.
    bool read(platform::Database& db, const QString& personId, const QDate& from, const QDate& to);
    bool covers(const QDate& day) const { return m_read && day >= m_from && day <= m_to; }
    std::optional<double> onOrBefore(const QDate& day) const;

private:
    bool m_read = false;
    QDate m_from;
    QDate m_to;
    QMap<QDate, std::optional<double>> m_weights;
};

} // namespace core
