#pragma once

#include <QDate>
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

} // namespace core
